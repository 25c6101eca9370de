#pragma once

#include "database/FieldLayout.h"

namespace zendrel {

// Field and key numbers of each layout, in the layout's order.
namespace UrlField {
enum
{
    Location,
    Description,
    Category,
    Rating,
    Keyword,
    SiteInfo
};
}
namespace UrlKey {
enum
{
    K_Location,
    K_Description,
    K_Category,
    K_CategoryLocation,
    K_Rating,
    K_Keyword
};
}
namespace CatField {
enum
{
    Category,
    Flag,
    Description
};
}
namespace CatKey {
enum
{
    K_Category
};
}
namespace HtmField {
enum
{
    Category,
    TypeOfHTML,
    HTMLToAdd
};
}
namespace HtmKey {
enum
{
    KeyCategoryHTML
};
}
namespace HisField {
enum
{
    Type,
    FieldContents,
    Date,
    Time
};
}
namespace HisKey {
enum
{
    KeyType
};
}

// The layouts of the keyed-record files: fields, widths, keys and their display names.
const FileLayout& zendrlLayout();       // ZENDRL, prefix URL, data file URL_L
const FileLayout& importZendrlLayout(); // ImportZENDRL, prefix ILoc: the same layout, another database
const FileLayout& categoriesLayout();   // Categories, prefix CAT, data file URL_C
const FileLayout& catHtmlLayout();      // CatHTML, prefix HTM, data file URL_H
const FileLayout& historyLayout();      // History, prefix HIS, data file URL_Y

// Data file names, without the extension the engine adds.
inline constexpr const char* kLocationsFileName = "URL_L";
inline constexpr const char* kCategoriesFileName = "URL_C";
inline constexpr const char* kCatHtmlFileName = "URL_H";
inline constexpr const char* kHistoryFileName = "URL_Y";
inline constexpr const char* kDataFileExtension = ".TPS";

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
