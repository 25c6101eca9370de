#pragma once

#include "engine/categories/FragmentEdit.h"
#include "gui/common/ModalWindow.h"

#include <QList>

#include <optional>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace zendrel {

class MemoBox;
class Store;
class WindowPositionStore;

// The fragment form: the kind of one HTML fragment as a choice of five, and its HTML text, given the
// fragment as FragmentEdit takes it. The fragment's category is not shown: a new fragment belongs to
// the category it is given, the category form's category. start() opens the form modal to its caller;
// for a delete it shows no window and deletes after question 9. The form answers through
// fragmentFinished() (the fragment as saved or deleted, or no fragment) and then frees itself.
class FragmentFormWindow : public ModalWindow
{
    Q_OBJECT

public:
    FragmentFormWindow(Store& store, WindowPositionStore& positions, FormAction action,
                       const FragmentRecord& fragment, QWidget* caller);
    ~FragmentFormWindow() override;

    void start();

    // The five choices, in the order of the kinds they store.
    const QList<QRadioButton*>& kindButtons() const { return m_kinds; }
    MemoBox* htmlBox() const { return m_html; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void fragmentFinished(std::optional<zendrel::FragmentRecord> saved);

public slots:
    void accept() override;

protected:
    void answer() override;

private:
    void showValues();
    QString chosenKind() const;

    Store& m_store;
    FragmentEdit m_edit;
    std::optional<FragmentRecord> m_saved;

    QButtonGroup* m_kindGroup = nullptr;
    QList<QRadioButton*> m_kinds;
    MemoBox* m_html = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace zendrel
