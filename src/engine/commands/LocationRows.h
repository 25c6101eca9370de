#pragma once

#include "engine/commands/RowPrinter.h"

#include <QString>

#include <optional>

namespace zendrel::CommandLine {

// What list and search share: the orders that --order names, and the row a location is printed as
// (location, description, category, rating, keyword).
namespace LocationRows {

// The key of the locations file that an order name (description, location, category, rating,
// keyword) stands for; none for any other name.
std::optional<int> orderKey(const QString& orderName);

// The fields in UTF-8.
void print(RowPrinter& rows, QByteArrayView location, QByteArrayView description, QByteArrayView category,
           qint64 rating, QByteArrayView keyword);

} // namespace LocationRows

} // namespace zendrel::CommandLine
