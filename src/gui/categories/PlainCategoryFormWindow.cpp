#include "gui/categories/PlainCategoryFormWindow.h"
#include "store/ProcedureNames.h"

namespace zendrel {

PlainCategoryFormWindow::PlainCategoryFormWindow(Store& store, WindowPositionStore& positions,
                                                 FormAction action, const CategoryRecord& category,
                                                 QWidget* caller)
    : CategoryFormBase(store, positions, action, category,
                       QString::fromLatin1(Procedure::UpdateCategoriesNoMDI), caller)
{
}

} // namespace zendrel
