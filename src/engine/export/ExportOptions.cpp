#include "engine/export/ExportOptions.h"

#include "platform/TextField.h"

namespace zendrel {

namespace {

struct NamedType
{
    ExportType type;
    const char* name;
};

constexpr NamedType kTypeNames[] = {
    {ExportType::HtmlTable, "HTML - Table"},         {ExportType::HtmlSimple, "HTML - Simple"},
    {ExportType::HtmlFrame, "HTML - Frame"},         {ExportType::Ascii, "ASCII"},
    {ExportType::CommaDelimited, "Comma-Delimited"}, {ExportType::BookmarkFile, "Bookmark File"},
};

QString capitals(const QString& text)
{
    return withoutTrailingBlanks(text).toUpper();
}

} // namespace

std::optional<ExportType> exportTypeNamed(const QString& name)
{
    for (const NamedType& t : kTypeNames)
        if (name == QLatin1String(t.name))
            return t.type;
    return std::nullopt;
}

ExportOptions ExportOptions::fromShared(const GlobalValues& globals, const QString& selectedCategory)
{
    ExportOptions o;
    o.fileName = globals.ExportFileName.text();
    o.type = exportTypeNamed(globals.ExportType.text()).value_or(ExportType::Unknown);
    o.categories = globals.ExportCategories.text() == QLatin1String("Selected") ? CategorySelection::Selected
                                                                                : CategorySelection::All;
    o.category = selectedCategory;
    o.order = globals.ExportOrder.text() == QLatin1String("Description") ? ExportOrder::Description
                                                                         : ExportOrder::Location;
    // A bookmark file is a folder per category: always in category order.
    if (o.type == ExportType::BookmarkFile)
        o.order = ExportOrder::Location;
    o.siteInfo = globals.ExportSiteInfo != 0;
    o.ratings = globals.ExportRatings != 0;
    o.frameBodyTags = globals.FrameBodyTags != 0;
    return o;
}

bool ExportOptions::isHtml() const
{
    return type == ExportType::HtmlTable || type == ExportType::HtmlSimple || type == ExportType::HtmlFrame;
}

bool ExportOptions::hasHeadAndTail() const
{
    return isHtml() || type == ExportType::BookmarkFile;
}

bool ExportOptions::selects(const QString& locationCategory) const
{
    return categories == CategorySelection::All || capitals(locationCategory) == capitals(category);
}

} // namespace zendrel
