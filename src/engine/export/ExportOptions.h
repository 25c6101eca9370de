#pragma once

#include "platform/FixedText.h"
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
    Xbel,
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

// Whether the frame set's category pages carry <body> and </body>: only Settings/BodyInFrame=1 in
// ZENDRL.INI, read when the program starts, leaves them out.
enum class FrameBodyTags
{
    With,
    Without
};

// The longest export file name.
inline constexpr int kExportFileNameWidth = 255;

// The export choices as section Export of ZENDRL.INI keeps them and the options window shows them:
// texts of fixed width as the window spells them ("HTML - Table", "Selected", "Description", ...),
// and the additional information as numbers.
struct ExportSettings
{
    FixedText<kExportFileNameWidth> fileName;
    FixedText<15> type;
    FixedText<20> categories;
    FixedText<14> order;
    quint8 siteInfo = 0;
    quint8 ratings = 0;
};

// What one export run does, handed to it by the options window (from its choices) or the command line.
struct ExportOptions
{
    QString fileName;
    ExportType type = ExportType::HtmlTable;
    CategorySelection categories = CategorySelection::All;
    QString category; // the one category exported under Selected
    ExportOrder order = ExportOrder::Location;
    bool siteInfo = false;
    bool ratings = false;
    FrameBodyTags frameBodyTags = FrameBodyTags::With;

    // The options window's choices, with the category selected for "Selected".
    static ExportOptions fromSettings(const ExportSettings& settings, const QString& selectedCategory,
                                      FrameBodyTags frameBodyTags);

    bool isHtml() const;
    // The HTML layouts, the bookmark file and XBEL: the run writes a head and a tail around the
    // locations.
    bool hasHeadAndTail() const;
    // The bookmark file and XBEL: a folder per category, for other programs to read; always in
    // category order, their lines never cut.
    bool isBookmarkCollection() const;
    // Whether a location of `locationCategory` is exported: under Selected only those of the chosen
    // category, compared in capitals.
    bool selects(const QString& locationCategory) const;
};

} // namespace zendrel
