#pragma once

#include "database/KeyedFile.h"

#include <QString>

#include <optional>

namespace zendrel {
class Store;
}

namespace zendrel::CommandLine {

// What list and search share besides their LocationListing: the orders that --order names and the one
// state of the file they read.
namespace LocationRows {

// The key of the locations file that an order name (description, location, category, rating,
// keyword) stands for; none for any other name.
std::optional<int> orderKey(const QString& orderName);

// Opens the locations file (the caller keeps it in use) and takes one state of it for the read,
// whatever another process commits meanwhile; false when either was refused, with its message shown.
bool beginRead(Store& store, std::optional<ReadSnapshot>& snapshot);

} // namespace LocationRows

} // namespace zendrel::CommandLine
