#pragma once

#include "gui/common/LocationForms.h"

namespace zendrel {

class Store;
class WindowPositionStore;

// The location form (LocationFormWindow) and the category picker (CategoryPicker) as the program opens
// them: modal to their caller, each freeing itself when it has closed.
class LocationFormWindows : public LocationForms
{
public:
    LocationFormWindows(Store& store, WindowPositionStore& positions);

    void openForm(Request request, QWidget* caller, Finished finished) override;
    void pickCategory(QWidget* caller, Finished finished) override;
    void showCategoryLocations(QWidget* caller, Finished finished) override;

private:
    Store& m_store;
    WindowPositionStore& m_positions;
};

} // namespace zendrel
