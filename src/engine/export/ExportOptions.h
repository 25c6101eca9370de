#pragma once

#include "store/Globals.h"
#include "store/Records.h"

#include <QString>

#include <optional>

namespace zendrel {

// The layouts an export can be written in, and `Unknown` for any other name (nothing is written
// for a record then).
enum class ExportType
{
    HtmlTable,
    HtmlSimple,
    HtmlFrame,
    Ascii,
    CommaDelimited,
    BookmarkFile,
    Unknown
};
enum class CategorySelection
{
    All,
    Selected
};
enum class ExportOrder
{
    Location,
    Description
};

// The layout named exactly as the options window and the settings file spell it ("HTML - Table", ...);
// nothing for any other text.
std::optional<ExportType> exportTypeNamed(const QString& name);

// What one export run does, read once from the shared values that the options window (or the command
// line) leaves for it.
struct ExportOptions
{
    QString fileName;
    ExportType type = ExportType::HtmlTable;
    CategorySelection categories = CategorySelection::All;
    QString category; // the one category exported under Selected
    ExportOrder order = ExportOrder::Location;
    bool siteInfo = false;
    bool ratings = false;
    bool frameBodyTags = true; // the frame set's category pages carry <body> and </body>

    // ExportFileName, ExportType, ExportCategories (with the category selected for it),
    // ExportOrder, ExportSiteInfo, ExportRatings and FrameBodyTags.
    static ExportOptions fromShared(const GlobalValues& globals, const QString& selectedCategory);

    bool isHtml() const;
    // The HTML layouts and the bookmark file: the run writes a head and a tail around the locations.
    bool hasHeadAndTail() const;
    // Whether a location of `locationCategory` is exported: under Selected only those of the chosen
    // category, compared in capitals.
    bool selects(const QString& locationCategory) const;
};

} // namespace zendrel
