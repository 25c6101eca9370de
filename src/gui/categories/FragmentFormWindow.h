#pragma once

#include "engine/categories/FragmentEdit.h"
#include "gui/common/ModalWindow.h"
#include "store/WindowProtocol.h"

#include <QList>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace zendrel {

class MemoBox;
class Store;
class WindowPositionStore;

// The fragment form: the kind of one HTML fragment as a choice of five, and its HTML text. The
// fragment's category is not shown: a new fragment belongs to the category in the Categories buffer,
// the category form's category. start() opens the form modal to its caller; for a delete it shows no
// window and deletes after question 9. The form answers through finished() and then frees itself.
class FragmentFormWindow : public ModalWindow
{
    Q_OBJECT

public:
    FragmentFormWindow(Store& store, WindowPositionStore& positions, Request request, QWidget* caller);
    ~FragmentFormWindow() override;

    void start();

    // The five choices, in the order of the kinds they store.
    const QList<QRadioButton*>& kindButtons() const { return m_kinds; }
    MemoBox* htmlBox() const { return m_html; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

public slots:
    void accept() override;

private:
    void showValues();
    QString chosenKind() const;

    Store& m_store;
    FragmentEdit m_edit;

    QButtonGroup* m_kindGroup = nullptr;
    QList<QRadioButton*> m_kinds;
    MemoBox* m_html = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace zendrel
