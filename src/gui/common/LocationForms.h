#pragma once

#include "engine/lists/FormAction.h"
#include "store/Records.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zendrel {

// The windows of the locations that other windows call and wait for: the location form, the category
// picker and the locations of one category. Each opens modal to `caller` and calls its callback once
// it has closed.
class LocationForms
{
public:
    // The location as saved (or, after a delete, as it was deleted); no location when nothing was.
    using LocationFinished = std::function<void(std::optional<LocationRecord> saved)>;
    // The category chosen; no category when the picker was closed without a choice.
    using CategoryFinished = std::function<void(std::optional<CategoryRecord> chosen)>;
    using Closed = std::function<void()>;

    virtual ~LocationForms() = default;
    // Insert, change or delete `location`: for an insert the values the form starts from; for a
    // change or a delete the location as the caller has just read it through its file manager (whose
    // current record it then is).
    virtual void openForm(FormAction action, const LocationRecord& location, QWidget* caller,
                          LocationFinished finished) = 0;
    // Select a category.
    virtual void pickCategory(QWidget* caller, CategoryFinished finished) = 0;
    // List the locations filed under `category`.
    virtual void showCategoryLocations(const QString& category, QWidget* caller, Closed closed) = 0;
};

} // namespace zendrel
