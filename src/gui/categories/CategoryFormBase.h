#pragma once

#include "engine/categories/CategoryEdit.h"
#include "gui/common/ModalWindow.h"

#include <optional>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zendrel {

class MemoBox;
class Store;
class WindowPositionStore;

// What the two category forms share: the name above a sheet whose "General" tab holds the
// description, with "&OK" and "Cancel" below. start() opens the form modal to its caller; for a
// delete it shows no window and deletes after question 9. The form answers through
// categoryFinished() (the category as saved or deleted, or no category) and then frees itself.
//
// The form is given the category as CategoryEdit takes it: for a change or a delete the caller has
// just read it through the file manager, so that the manager's current record is the one to write
// back.
class CategoryFormBase : public ModalWindow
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
    void categoryFinished(std::optional<zendrel::CategoryRecord> saved);

public slots:
    void accept() override;

protected:
    CategoryFormBase(Store& store, WindowPositionStore& positions, FormAction action,
                     const CategoryRecord& category, const QString& section, QWidget* caller);

    Store& store() const { return m_store; }
    WindowPositionStore& positions() const { return m_positions; }
    CategoryEdit& edit() { return m_edit; }
    // Takes what the fields hold into the edit, which the windows that the form opens are given.
    void takeFields();
    // Once the form is primed and before its window opens: a form with lists binds them here.
    virtual void bindLists() {}
    void answer() override;

private:
    void showValues();

    Store& m_store;
    WindowPositionStore& m_positions;
    CategoryEdit m_edit;
    std::optional<CategoryRecord> m_saved;

    QLineEdit* m_category = nullptr;
    QTabWidget* m_sheet = nullptr;
    MemoBox* m_description = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace zendrel
