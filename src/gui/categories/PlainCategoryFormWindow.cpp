#include "gui/categories/PlainCategoryFormWindow.h"
#include "store/ProcedureNames.h"

namespace zendrel {

PlainCategoryFormWindow::PlainCategoryFormWindow(Store& store, WindowPositionStore& positions,
                                                 Request request, QWidget* caller)
    : CategoryFormBase(store, positions, request, QString::fromLatin1(Procedure::UpdateCategoriesNoMDI),
                       caller)
{
}

} // namespace zendrel
