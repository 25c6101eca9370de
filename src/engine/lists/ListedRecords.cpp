/*
 * Tests a catalogue change against the kind of records a list shows, and looks up a category's new
 * name in the same change.
 */
#include "engine/lists/ListedRecords.h"

#include "store/CatalogueChange.h"

namespace zendrel {

bool touches(const CatalogueChange& change, ListedRecords records)
{
    switch (records) {
    case ListedRecords::Locations:
        return change.touchesLocations() || !change.categoriesRenamed.empty() ||
               !change.categoriesRemoved.empty();
    case ListedRecords::Categories:
        return change.touchesCategories();
    case ListedRecords::Fragments:
        return change.touchesFragments();
    }
    return true;
}

QString renamedCategory(const CatalogueChange& change, const QString& category)
{
    // The first matching pair wins, and a chain of renames is not followed.
    for (const auto& [from, to] : change.categoriesRenamed)
        if (from.compare(category, Qt::CaseInsensitive) == 0)
            return to;
    return {};
}

} // namespace zendrel
