#pragma once

#include "gui/common/LocationForms.h"

namespace zendrel {

class Store;
class WindowPositionStore;

// The location form (LocationFormWindow), the category picker (CategoryPicker) and the locations of one
// category (CategoryLocationsWindow) as the program opens them: modal to their caller, each freeing
// itself when it has closed.
class LocationFormWindows : public LocationForms
{
public:
    LocationFormWindows(Store& store, WindowPositionStore& positions);

    void openForm(FormAction action, const LocationRecord& location, QWidget* caller,
                  LocationFinished finished) override;
    void pickCategory(QWidget* caller, CategoryFinished finished) override;
    void showCategoryLocations(const QString& category, QWidget* caller, Closed closed) override;

private:
    Store& m_store;
    WindowPositionStore& m_positions;
};

} // namespace zendrel
