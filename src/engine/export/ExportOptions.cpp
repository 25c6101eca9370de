/*
 * Turns the texts and numbers of the options window into the typed options of a run, and answers
 * what the run asks about them. Texts are interpreted once, in fromSettings(); afterwards the run
 * works with enum values and flags. An unrecognised text causes no error but falls back to a fixed
 * value.
 */
#include "engine/export/ExportOptions.h"

#include "platform/TextField.h"

namespace zendrel {

namespace {

struct NamedType
{
    ExportType type;
    const char* name;
};

// The names must match letter for letter, as exportTypeNamed() compares them exactly.
// ExportType::Unknown has no row, because it stands for a name not found here.
constexpr NamedType kTypeNames[] = {
    {ExportType::HtmlTable, "HTML - Table"},
    {ExportType::HtmlSimple, "HTML - Simple"},
    {ExportType::HtmlFrame, "HTML - Frame"},
    {ExportType::Ascii, "ASCII"},
    {ExportType::CommaDelimited, "Comma-Delimited"},
    {ExportType::BookmarkFile, "Bookmark File"},
    {ExportType::Xbel, "XBEL"},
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

// Any type not in the table becomes Unknown, any categories text but "Selected" means all, and any
// order but "Description" means by location.
ExportOptions ExportOptions::fromSettings(const ExportSettings& settings, const QString& selectedCategory,
                                          FrameBodyTags frameBodyTags)
{
    ExportOptions o;
    o.fileName = settings.fileName.text();
    o.type = exportTypeNamed(settings.type.text()).value_or(ExportType::Unknown);
    o.categories = settings.categories.text() == QLatin1String("Selected") ? CategorySelection::Selected
                                                                           : CategorySelection::All;
    o.category = selectedCategory;
    o.order = settings.order.text() == QLatin1String("Description") ? ExportOrder::Description
                                                                    : ExportOrder::Location;
    o.siteInfo = settings.siteInfo != 0;
    o.ratings = settings.ratings != 0;
    o.frameBodyTags = frameBodyTags;
    return o;
}

bool ExportOptions::isHtml() const
{
    return type == ExportType::HtmlTable || type == ExportType::HtmlSimple || type == ExportType::HtmlFrame;
}

bool ExportOptions::hasHeadAndTail() const
{
    return isHtml() || isBookmarkCollection();
}

bool ExportOptions::isBookmarkCollection() const
{
    return type == ExportType::BookmarkFile || type == ExportType::Xbel;
}

// The chosen category is looked at only under Selected. Trailing blanks do not count either: "News
// " selects "NEWS".
bool ExportOptions::selects(const QString& locationCategory) const
{
    return categories == CategorySelection::All || capitals(locationCategory) == capitals(category);
}

} // namespace zendrel
