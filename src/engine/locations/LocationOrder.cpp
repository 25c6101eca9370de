/*
 * Turns the chosen tab, and a heading click if there was one, into a key, an optional field, a
 * range and a locator field, and hands them to a list. of() begins with the description order and
 * lets the tab replace parts of it; a heading comes last and overrides the field and locator only.
 */
#include "engine/locations/LocationOrder.h"

#include "store/DataDictionary.h"

namespace zendrel {

int LocationOrder::columnField(int column)
{
    // The column is not checked and must be within the designed ones. The rows of designed() must
    // keep the order of the column enums, which index them.
    return LocationColumns::designed()[std::size_t(column)].field;
}

std::vector<ListColumn> LocationColumns::designed()
{
    return {{{QStringLiteral("Description"), 107, 0, 0}, UrlField::Description, 0},
            {{QStringLiteral("Location"), 89, 0, 0}, UrlField::Location, 0},
            {{QStringLiteral("Category"), 60, 0, 0}, UrlField::Category, 0},
            {{QStringLiteral("Rating"), 25, 0, 0}, UrlField::Rating, 0},
            {{QStringLiteral("Keyword"), 40, 1, 2}, UrlField::Keyword, 0}};
}

void LocationOrder::applyTo(PagedListModel& list, const QString& category) const
{
    list.setKeyOrder(key);
    if (field >= 0)
        list.setFieldOrder(field, direction);
    // A range left from the Category tab would go on hiding the other categories, so the other
    // orders clear it.
    if (categoryRange)
        list.setRange(UrlField::Category, category);
    else
        list.clearRange();
}

LocationOrder LocationOrder::of(BrowseTab tab, const std::optional<ListSort>& heading)
{
    // Any other choice lists by description.
    LocationOrder order;
    order.key = UrlKey::K_Description;
    order.locatorField = UrlField::Description;
    switch (tab) {
    case BrowseTab::Location:
        order.key = UrlKey::K_Location;
        order.locatorField = UrlField::Location;
        break;
    case BrowseTab::Category:
        order.key = UrlKey::K_Category;
        order.categoryRange = true;
        // All rows share one category here, so typed characters are looked up in the description.
        order.locatorField = UrlField::Description;
        break;
    case BrowseTab::Rating:
        order.key = UrlKey::K_Rating;
        order.locatorField = UrlField::Rating;
        break;
    case BrowseTab::Keyword:
        order.key = UrlKey::K_Keyword;
        order.locatorField = UrlField::Keyword;
        break;
    case BrowseTab::Description:
        break;
    }
    // Key and range stay: the Category tab sorted by Rating still lists one category, now ordered
    // and searched by rating.
    if (heading) {
        order.field = columnField(heading->column);
        order.direction = heading->direction;
        order.locatorField = order.field;
    }
    return order;
}

} // namespace zendrel
