#pragma once

#include "store/WindowProtocol.h"

#include <functional>

class QWidget;

namespace zendrel {

// The windows of the locations that other windows call and wait for: the location form, the category
// picker and the locations of one category. Each opens modal to `caller` and calls `finished` with its
// response when it has closed.
class LocationForms
{
public:
    using Finished = std::function<void(Response response)>;

    virtual ~LocationForms() = default;
    // Insert, change or delete a location; for change and delete the location is in the ZENDRL buffer.
    virtual void openForm(Request request, QWidget* caller, Finished finished) = 0;
    // Select a category; the choice is left in the Categories buffer.
    virtual void pickCategory(QWidget* caller, Finished finished) = 0;
    // List the locations of the category in the Categories buffer.
    virtual void showCategoryLocations(QWidget* caller, Finished finished) = 0;
};

} // namespace zendrel
