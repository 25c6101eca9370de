#pragma once

#include "store/Records.h"

#include <QString>

#include <optional>

namespace zendrel {
class Store;
}

namespace zendrel::CommandLine {

// What the commands that add or change one location share.
namespace OneLocation {

enum class MissingCategory
{
    Refuse, // the field check's message, and how to go on
    Add     // --add-category: the category is added with the location, in one transaction
};

// The stored location whose address is `location` (letter case ignored), current in the locations
// file's manager; none, said on standard error, when there is no such location or it cannot be read.
// The locations file must be open.
std::optional<LocationRecord> find(Store& store, const QString& location);

// Whether the categories file holds the category `name` (a blank name is none).
bool categoryExists(Store& store, const QString& name);

// A rating as typed: a whole number from 0 to 10; none, with the range message shown, otherwise.
std::optional<qint64> rating(Store& store, const QString& typed);

// Tags as typed (--tags a,b) in their stored form; none when they would not all fit the field, for
// whole tags only would be stored and the command is refused rather than leave some out.
std::optional<QString> tags(const QString& typed);
// The usage error of tags that do not fit.
QString tagsTooLong();

// Adds `url`, or writes it over the record that find() made current, with its category added first where
// `missing` says so; all of it or nothing. A missing category is refused with the field check's
// message and a line on how to go on.
enum class Write
{
    Insert,
    Update
};
bool save(Store& store, LocationRecord& url, Write how, MissingCategory missing);

} // namespace OneLocation

} // namespace zendrel::CommandLine
