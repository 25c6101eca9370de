/*
 * Opens the location windows for callers that know only this class, handing each result to a
 * callback. Each method creates the window, connects the callback and then starts it; the windows
 * free themselves.
 */
#include "gui/locations/LocationFormWindows.h"

#include "gui/locations/CategoryLocationsWindow.h"
#include "gui/locations/CategoryPicker.h"
#include "gui/locations/LocationFormWindow.h"

#include <utility>

namespace zendrel {

LocationFormWindows::LocationFormWindows(Store& store, WindowPositionStore& positions)
    : m_store(store), m_positions(positions)
{
}

void LocationFormWindows::openForm(FormAction action, const LocationRecord& location, QWidget* caller,
                                   LocationFinished finished)
{
    auto* form = new LocationFormWindow(m_store, m_positions, action, location, caller);
    // Connected before start(), which for a delete answers before it returns. With the caller as
    // context, the callback is dropped if the caller is destroyed first.
    QObject::connect(form, &LocationFormWindow::locationFinished, caller, std::move(finished));
    form->start();
}

void LocationFormWindows::pickCategory(QWidget* caller, CategoryFinished finished)
{
    auto* picker = new CategoryPicker(m_store, m_positions, caller);
    QObject::connect(picker, &CategoryPicker::categoryFinished, caller, std::move(finished));
    picker->start();
}

void LocationFormWindows::showCategoryLocations(const QString& category, QWidget* caller, Closed closed)
{
    auto* browse = new CategoryLocationsWindow(m_store, m_positions, category, caller);
    // The way the window ended is left out, since the callback takes no argument.
    QObject::connect(browse, &CategoryLocationsWindow::finished, caller,
                     [closed](ModalWindow::Ending) { closed(); });
    browse->start();
}

} // namespace zendrel
