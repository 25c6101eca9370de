#pragma once

#include "gui/common/CategoryForms.h"

namespace zendrel {

class Store;
class WindowPositionStore;

// The category forms as the program opens them for other areas: modal to their caller, each freeing
// itself when it has closed.
class CategoryFormWindows : public CategoryForms
{
public:
    CategoryFormWindows(Store& store, WindowPositionStore& positions);

    void openPlainForm(FormAction action, const CategoryRecord& category, QWidget* caller,
                       CategoryFinished finished) override;

private:
    Store& m_store;
    WindowPositionStore& m_positions;
};

} // namespace zendrel
