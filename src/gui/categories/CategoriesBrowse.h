#pragma once

#include "engine/lists/FormAction.h"
#include "store/Records.h"

#include <QWidget>

#include <optional>

class QGroupBox;
class QPushButton;
class QTabWidget;

namespace zendrel {

class LocationForms;
class PagedListModel;
class PagedListView;
class Store;
class WindowPositionStore;
struct StoredRecord;

// The categories browse, a window of the frame: every category in alphabetical order with its
// description, a one-character locator on the name, insert, change and delete through the category
// form CategoryFormWindow, and "Locations for this Category", which lists the highlighted category's
// locations (CategoryLocationsWindow) and reads the list again when that closes.
class CategoriesBrowse : public QWidget
{
    Q_OBJECT

public:
    CategoriesBrowse(Store& store, WindowPositionStore& positions, LocationForms& forms,
                     QWidget* parent = nullptr);
    ~CategoriesBrowse() override;

    PagedListView* list() const { return m_list; }
    QGroupBox* tipBox() const { return m_tip; }
    QPushButton* insertButton() const { return m_insert; }
    QPushButton* changeButton() const { return m_change; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* locationsButton() const { return m_locationsButton; }
    QPushButton* closeButton() const { return m_close; }

protected:
    // Escape works "Cl&ose".
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateButtons();
    // The highlighted category as it is stored now, which becomes its file manager's current record,
    // with the row it was read from in `highlighted`; no category when there is none (any more).
    std::optional<CategoryRecord> readHighlighted(StoredRecord* highlighted);
    void openForm(FormAction action);
    void showLocations();

    Store& m_store;
    WindowPositionStore& m_positions;
    LocationForms& m_forms;
    PagedListModel* m_model = nullptr;

    QTabWidget* m_sheet = nullptr;
    PagedListView* m_list = nullptr;
    QGroupBox* m_tip = nullptr;
    QPushButton* m_insert = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_locationsButton = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace zendrel
