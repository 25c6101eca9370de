#pragma once

#include "database/KeyedFile.h"
#include "engine/lists/FormAction.h"
#include "gui/common/ModalWindow.h"
#include "store/ProcedureNames.h"
#include "store/Records.h"

#include <optional>

class QPushButton;

namespace zendrel {

struct CatalogueChange;
class PagedListModel;
class PagedListView;
class Store;
class WindowPositionStore;

// The locations of one category, by description. "&Insert", "&Change" and "&Delete" (and the list's
// Insert, Enter and Delete keys) open the location form on the highlighted location, read as it is
// stored now; the list is read again when the form has finished, and follows every change to the
// locations (the category renamed, under its new name). start() opens the window modal to its caller;
// "Cl&ose", Escape or the close box finish it (Cancelled), and it then frees itself.
class CategoryLocationsWindow : public ModalWindow
{
    Q_OBJECT

public:
    static constexpr const char* kProcedure = Procedure::CategoryLocations;

    CategoryLocationsWindow(Store& store, WindowPositionStore& positions, const QString& category,
                            QWidget* caller);
    ~CategoryLocationsWindow() override;

    void start();

    PagedListView* list() const { return m_list; }
    QPushButton* insertButton() const { return m_insert; }
    QPushButton* changeButton() const { return m_change; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* closeButton() const { return m_close; }

protected:
    void release() override;

private:
    void ask(FormAction action);
    void formFinished(const std::optional<LocationRecord>& saved);
    void updateButtons();
    void followChange(const CatalogueChange& change);

    Store& m_store;
    WindowPositionStore& m_positions;
    QString m_category;
    bool m_open = false;
    PagedListModel* m_records = nullptr;
    // The location highlighted when the form was asked for, to find the place in the list again.
    std::optional<StoredRecord> m_asked;
    FormAction m_action = FormAction::Insert;

    PagedListView* m_list = nullptr;
    QPushButton* m_insert = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace zendrel
