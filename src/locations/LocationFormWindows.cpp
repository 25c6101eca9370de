/*
 * Opens the location form or the category picker for a calling widget and passes the window's
 * response to a callback.
 */
#include "LocationFormWindows.h"

#include "SelectCategories.h"
#include "UpdateZENDRL.h"

namespace zendrel {

LocationFormWindows::LocationFormWindows(Store& store, WindowPositionStore& positions)
    : m_store(store), m_positions(positions)
{
}

void LocationFormWindows::openForm(Request request, QWidget* caller, Finished finished)
{
    auto* form = new UpdateZENDRL(m_store, m_positions, request, caller);
    // Connected before start(), so an early response is not lost; with `caller` as context, the
    // callback is dropped once `caller` is destroyed.
    QObject::connect(form, &UpdateZENDRL::formFinished, caller, [finished](Response r) { finished(r); });
    form->start();
}

void LocationFormWindows::pickCategory(QWidget* caller, Finished finished)
{
    auto* picker = new SelectCategories(m_store, m_positions, caller);
    QObject::connect(picker, &SelectCategories::pickerFinished, caller, [finished](Response r) { finished(r); });
    picker->start();
}

} // namespace zendrel
