#pragma once

#include "database/FieldLayout.h"

namespace zendrel {

// Field and key numbers of each layout, in the layout's order. The keys' names as the data files
// know them (URL:K_Location, ...) are in the layouts.
namespace LocationField {
enum
{
    Location,
    Description,
    Category,
    Rating,
    Keyword,
    SiteInfo,
    Tags
};
}
namespace LocationKey {
enum
{
    ByLocation,
    ByDescription,
    ByCategory,
    ByCategoryLocation,
    ByRating,
    ByKeyword
};
}
namespace CategoryField {
enum
{
    Category,
    Flag,
    Description
};
}
namespace CategoryKey {
enum
{
    ByCategory
};
}
namespace FragmentField {
enum
{
    Category,
    TypeOfHtml,
    HtmlToAdd
};
}
namespace FragmentKey {
enum
{
    ByCategoryKind
};
}
namespace HistoryField {
enum
{
    Type,
    FieldContents,
    Date,
    Time
};
}
namespace HistoryKey {
enum
{
    ByType
};
}

// The layouts of the keyed-record files: fields, widths, keys and their display names.
const FileLayout& locationsLayout();         // ZENDRL, prefix URL, data file URL_L
const FileLayout& importedLocationsLayout(); // ImportZENDRL, prefix ILoc: the same layout, another database
const FileLayout& categoriesLayout();        // Categories, prefix CAT, data file URL_C
const FileLayout& fragmentsLayout();         // CatHTML, prefix HTM, data file URL_H
const FileLayout& historyLayout();           // History, prefix HIS, data file URL_Y

// Data file names, without the extension the engine adds.
inline constexpr const char* kLocationsFileName = "URL_L";
inline constexpr const char* kCategoriesFileName = "URL_C";
inline constexpr const char* kFragmentsFileName = "URL_H";
inline constexpr const char* kHistoryFileName = "URL_Y";
inline constexpr const char* kDataFileExtension = ".TPS";

// The locations file's companion table of link check outcomes, one row per location checked: the
// address it was checked at, when (seconds since 1970, UTC), the outcome (LinkOutcome), the last
// answer's status code, the address the redirects ended at, and whether every redirect was permanent.
// A row whose address is no longer its location's belongs to an address the location had before.
inline constexpr const char* kLinkCheckTable = "linkcheck";

// The width of the locations' tags field: every tag of a location, joined by commas.
inline constexpr int kTagsWidth = 255;

// The ratings a user gives, 0 to 10; the field itself holds up to 99, so a file written by other means
// may hold more, which is kept as it stands.
inline constexpr int kHighestRating = 10;

// The two categories with a fixed meaning in an HTML export.
inline constexpr const char* kBeforeAllCategory = "_Before All";
inline constexpr const char* kAfterAllCategory = "_After All";

// The five kinds of HTML fragment, in the order the fragment form offers them.
inline constexpr const char* kHtmlKinds[] = {"Replace Title", "Before Category", "Before Category Title",
                                             "After Category Title", "After Category"};

} // namespace zendrel
