#pragma once

#include "gui/common/ModalWindow.h"
#include "store/ProcedureNames.h"
#include "store/Records.h"

#include <optional>

class QPushButton;

namespace zendrel {

class PagedListModel;
class PagedListView;
class Store;
class WindowPositionStore;

// The category picker: every category, the reserved ones included, by name. "&Select", Enter or a
// double click answer categoryFinished() with the highlighted category; "Close", Escape or the close
// box answer with no category. start() opens the picker modal to its caller; it frees itself when it
// has finished.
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

signals:
    void categoryFinished(std::optional<zendrel::CategoryRecord> chosen);

protected:
    void answer() override;
    void release() override;

private:
    void choose();
    void updateButtons();

    Store& m_store;
    bool m_open = false;
    PagedListModel* m_records = nullptr;
    std::optional<CategoryRecord> m_chosen;

    PagedListView* m_list = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace zendrel
