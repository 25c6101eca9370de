#pragma once

#include "gui/common/ModalWindow.h"
#include "store/ProcedureNames.h"
#include "store/WindowProtocol.h"

class QPushButton;

namespace zendrel {

class PagedListModel;
class PagedListView;
class Store;
class WindowPositionStore;

// The category picker: every category, the reserved ones included, by name. "&Select", Enter or a
// double click leave the highlighted category in the Categories buffer (and as its file's current
// record) and finish Completed; "Close", Escape or the close box finish Cancelled and leave the buffer
// as it was. start() opens the picker modal to its caller; it frees itself when it has finished.
class CategoryPicker : public ModalWindow
{
    Q_OBJECT

public:
    static constexpr const char* kProcedure = Procedure::SelectCategories;

    CategoryPicker(Store& store, WindowPositionStore& positions, QWidget* caller);
    ~CategoryPicker() override;

    void start();

    PagedListView* list() const { return m_list; }
    QPushButton* selectButton() const { return m_select; }
    QPushButton* closeButton() const { return m_close; }

protected:
    void release() override;

private:
    void choose();
    void updateButtons();

    Store& m_store;
    bool m_open = false;
    PagedListModel* m_records = nullptr;

    PagedListView* m_list = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace zendrel
