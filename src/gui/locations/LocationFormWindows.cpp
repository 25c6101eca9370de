/*
 * Each method creates its window on the heap, passes the window's answer on to the caller's
 * callback, and starts it.
 */
#include "gui/locations/LocationFormWindows.h"

#include "gui/locations/CategoryLocationsWindow.h"
#include "gui/locations/CategoryPicker.h"
#include "gui/locations/LocationFormWindow.h"

namespace zendrel {

LocationFormWindows::LocationFormWindows(Store& store, WindowPositionStore& positions)
    : m_store(store), m_positions(positions)
{
}

void LocationFormWindows::openForm(Request request, QWidget* caller, Finished finished)
{
    auto* form = new LocationFormWindow(m_store, m_positions, request, caller);
    // The connection is made before start(), because a delete answers from inside start() and that
    // answer would otherwise be lost. With the caller as context object, the callback is no longer
    // run once the caller has been destroyed.
    QObject::connect(form, &LocationFormWindow::finished, caller, [finished](Response r) { finished(r); });
    form->start();
}

void LocationFormWindows::pickCategory(QWidget* caller, Finished finished)
{
    auto* picker = new CategoryPicker(m_store, m_positions, caller);
    QObject::connect(picker, &CategoryPicker::finished, caller, [finished](Response r) { finished(r); });
    picker->start();
}

void LocationFormWindows::showCategoryLocations(QWidget* caller, Finished finished)
{
    auto* browse = new CategoryLocationsWindow(m_store, m_positions, caller);
    QObject::connect(browse, &CategoryLocationsWindow::finished, caller,
                     [finished](Response r) { finished(r); });
    browse->start();
}

} // namespace zendrel
