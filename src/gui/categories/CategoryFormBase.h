#pragma once

#include "engine/categories/CategoryEdit.h"
#include "store/WindowProtocol.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zendrel {

class MemoBox;
class Store;
class WindowPositionStore;

// What the two category forms share: the name above a sheet whose "General" tab holds the
// description, with "&OK" and "Cancel" below. start() opens the form modal to its caller; for a
// delete it shows no window and deletes after question 9. The form answers through formFinished
// (completed when the category was saved or deleted) and then frees itself.
//
// The record travels in the Categories buffer: for a change or a delete the caller has read it there
// through the file manager, so that the manager's current record is the one to write back.
class CategoryFormBase : public QDialog
{
    Q_OBJECT

public:
    ~CategoryFormBase() override;

    void start();

    QLineEdit* categoryEntry() const { return m_category; }
    MemoBox* descriptionBox() const { return m_description; }
    QTabWidget* sheet() const { return m_sheet; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void formFinished(zendrel::Response response);

public slots:
    void accept() override;
    void reject() override;

protected:
    CategoryFormBase(Store& store, WindowPositionStore& positions, Request request, const QString& section,
                     QWidget* caller);

    Store& store() const { return m_store; }
    WindowPositionStore& positions() const { return m_positions; }
    CategoryEdit& edit() { return m_edit; }
    // Takes what the fields hold into the edit and the Categories buffer, where the windows that the
    // form opens find the form's category.
    void takeFields();
    // Once the form is primed and before its window opens: a form with lists binds them here.
    virtual void bindLists() {}

private:
    void showValues();
    void finish(Response response);

    Store& m_store;
    WindowPositionStore& m_positions;
    QString m_section;
    CategoryEdit m_edit;
    bool m_opened = false;
    bool m_finished = false;

    QLineEdit* m_category = nullptr;
    QTabWidget* m_sheet = nullptr;
    MemoBox* m_description = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace zendrel
