#pragma once

#include "gui/categories/CategoryFormBase.h"

class QPushButton;

namespace zendrel {

class LocationForms;
class PagedListModel;
class PagedListView;
struct StoredRecord;

// The category form of the categories browse: the name, and a sheet with the tabs "General" (the
// description), "HTML" (the category's fragments, served by FragmentFormWindow) and "Locations" (the
// category's locations, served by LocationFormWindow). Both lists hold the records filed under the name
// as it stands in the form when the list is read: when the form opens, when the name is left, and
// when a form opened from a list closes.
class CategoryFormWindow : public CategoryFormBase
{
    Q_OBJECT

public:
    CategoryFormWindow(Store& store, WindowPositionStore& positions, LocationForms& forms, FormAction action,
                       const CategoryRecord& category, QWidget* caller);
    ~CategoryFormWindow() override;

    PagedListView* fragmentList() const { return m_fragments; }
    QPushButton* fragmentInsertButton() const { return m_fragmentInsert; }
    QPushButton* fragmentChangeButton() const { return m_fragmentChange; }
    QPushButton* fragmentDeleteButton() const { return m_fragmentDelete; }
    PagedListView* locationList() const { return m_locations; }
    QPushButton* locationInsertButton() const { return m_locationInsert; }

protected:
    void bindLists() override;
    void release() override;

private:
    LocationForms& m_forms;
    // The name was left: the lists follow it when it changed.
    void followName();
    void readLists();
    // Limits both lists to the name as it stands in the form.
    void limitLists();
    void updateButtons();
    void openFragmentForm(FormAction action);
    void openLocationForm(FormAction action);
    // A form opened from a list has closed: the list is read again around `at`, the record that was
    // saved, else where the highlighted one stood.
    void afterListForm(PagedListView* list, const StoredRecord& at);

    QString m_listed; // the name the lists were last limited to
    PagedListModel* m_fragmentModel = nullptr;
    PagedListModel* m_locationModel = nullptr;
    PagedListView* m_fragments = nullptr;
    PagedListView* m_locations = nullptr;
    QPushButton* m_fragmentInsert = nullptr;
    QPushButton* m_fragmentChange = nullptr;
    QPushButton* m_fragmentDelete = nullptr;
    QPushButton* m_locationInsert = nullptr;
    QPushButton* m_locationChange = nullptr;
    QPushButton* m_locationDelete = nullptr;
};

} // namespace zendrel
