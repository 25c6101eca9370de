#include "gui/categories/PlainCategoryFormWindow.h"

namespace zendrel {

PlainCategoryFormWindow::PlainCategoryFormWindow(Store& store, WindowPositionStore& positions,
                                                 Request request, QWidget* caller)
    : CategoryFormBase(store, positions, request, QStringLiteral("UpdateCategoriesNoMDI"), caller)
{
}

} // namespace zendrel
