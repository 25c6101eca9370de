/*
 * Hands its arguments to CategoryFormWindow under the name "UpdateCategoriesNoMDI" and adds no
 * behaviour of its own.
 */
#include "UpdateCategoriesNoMDI.h"

namespace zendrel {

UpdateCategoriesNoMDI::UpdateCategoriesNoMDI(Store& store, WindowPositionStore& positions, Request request,
                                             QWidget* caller)
    : CategoryFormWindow(store, positions, request, QStringLiteral("UpdateCategoriesNoMDI"), caller)
{
}

} // namespace zendrel
