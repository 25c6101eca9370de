#pragma once

#include "database/KeyedFile.h"
#include "database/KeyedView.h"
#include "engine/commands/RowPrinter.h"

#include <QString>

#include <optional>

namespace zendrel {
class Store;
}

namespace zendrel::CommandLine {

// What list and search share: the orders that --order names, the one state of the file they read, and
// the row a location is printed as (location, description, category, rating, keyword).
namespace LocationRows {

// The key of the locations file that an order name (description, location, category, rating,
// keyword) stands for; none for any other name.
std::optional<int> orderKey(const QString& orderName);

// Opens the locations file (the caller keeps it in use) and takes one state of it for the read,
// whatever another process commits meanwhile; false when either was refused, with its message shown.
bool beginRead(Store& store, std::optional<ReadSnapshot>& snapshot);

// The fields in UTF-8.
void print(RowPrinter& rows, QByteArrayView location, QByteArrayView description, QByteArrayView category,
           qint64 rating, QByteArrayView keyword);

// Prints every location of `view` in its order, from the stored bytes, or only those whose tags hold
// every one of `tags`; false when the read failed, with its message shown.
bool printView(Store& store, KeyedView& view, RowPrinter& rows, const QStringList& tags = {});

} // namespace LocationRows

} // namespace zendrel::CommandLine
