#pragma once

#include "engine/import/ImportText.h"

#include <optional>

namespace zendrel {

struct CommaDelimitedLine
{
    QString category; // the first field: the category guess for the location
    FoundLocation location;

    bool operator==(const CommaDelimitedLine&) const = default;
};

// Reads one line in the layout that the comma-delimited export writes: "category","location",
// "description", then optionally ,"site information" and optionally ,rating. Nothing inside a field
// is escaped, so a double quote ends its field. Each of the four forms the export writes reads back
// to the same values, the rating also where it follows the description directly.
//
// Nothing for a line without a double quote or with a category field only. A line whose location is
// not followed by the separator takes the location up to its closing quote. A rating that is not a
// plain whole number the rating field can hold (0 to 99) gives 0.
std::optional<CommaDelimitedLine> readCommaDelimitedLine(const QString& line);

} // namespace zendrel
