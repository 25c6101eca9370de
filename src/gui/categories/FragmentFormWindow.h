#pragma once

#include "engine/categories/FragmentEdit.h"
#include "store/WindowProtocol.h"

#include <QDialog>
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
// window and deletes after question 9. The form answers through formFinished and then frees itself.
class FragmentFormWindow : public QDialog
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

signals:
    void formFinished(zendrel::Response response);

public slots:
    void accept() override;
    void reject() override;

private:
    void showValues();
    QString chosenKind() const;
    void finish(Response response);

    Store& m_store;
    WindowPositionStore& m_positions;
    FragmentEdit m_edit;
    bool m_opened = false;
    bool m_finished = false;

    QButtonGroup* m_kindGroup = nullptr;
    QList<QRadioButton*> m_kinds;
    MemoBox* m_html = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace zendrel
