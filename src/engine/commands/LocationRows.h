#pragma once

#include "database/KeyedFile.h"
#include "database/KeyedView.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zendrel {
class Store;
}

namespace zendrel::CommandLine {

class LocationListing;

// What list and search share besides their LocationListing: the orders that --order names, the one
// state of the file they read, and the printing of a view's locations.
namespace LocationRows {

// The key of the locations file that an order name (description, location, category, rating,
// keyword) stands for; none for any other name.
std::optional<int> orderKey(const QString& orderName);

// Opens the locations file (the caller keeps it in use) and takes one state of it for the read,
// whatever another process commits meanwhile; false when either was refused, with its message shown.
bool beginRead(Store& store, std::optional<ReadSnapshot>& snapshot);

// Hands every location of `view` in its order to `listing`, from the stored bytes, or only those whose
// tags hold every one of `tags`; false when the read failed, with its message shown.
bool printView(Store& store, KeyedView& view, LocationListing& listing, const QStringList& tags = {});

} // namespace LocationRows

} // namespace zendrel::CommandLine
