/*
 * Creates the plain category form for a caller and passes its answer to a callback.
 */
#include "gui/categories/CategoryFormWindows.h"

#include "gui/categories/PlainCategoryFormWindow.h"

namespace zendrel {

CategoryFormWindows::CategoryFormWindows(Store& store, WindowPositionStore& positions)
    : m_store(store), m_positions(positions)
{
}

void CategoryFormWindows::openPlainForm(Request request, QWidget* caller, Finished finished)
{
    auto* form = new PlainCategoryFormWindow(m_store, m_positions, request, caller);
    // With the caller as context, the callback is dropped if the caller is destroyed first.
    // Connected before start(), which can finish a delete at once.
    QObject::connect(form, &PlainCategoryFormWindow::finished, caller,
                     [finished](Response r) { finished(r); });
    form->start();
}

} // namespace zendrel
