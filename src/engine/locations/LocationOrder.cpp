#include "engine/locations/LocationOrder.h"

#include "store/DataDictionary.h"

namespace zendrel {

int LocationOrder::columnField(int column)
{
    return LocationColumns::designed()[std::size_t(column)].field;
}

std::vector<ListColumn> LocationColumns::designed()
{
    return {{{QStringLiteral("Description"), 107, 0, 0}, LocationField::Description, 0},
            {{QStringLiteral("Location"), 89, 0, 0}, LocationField::Location, 0},
            {{QStringLiteral("Category"), 60, 0, 0}, LocationField::Category, 0},
            {{QStringLiteral("Rating"), 25, 0, 0}, LocationField::Rating, 0},
            {{QStringLiteral("Keyword"), 40, 1, 2}, LocationField::Keyword, 0}};
}

void LocationOrder::applyTo(PagedListModel& list, const QString& category) const
{
    list.setKeyOrder(key);
    if (field >= 0)
        list.setFieldOrder(field, direction);
    if (categoryRange)
        list.setRange(LocationField::Category, category);
    else
        list.clearRange();
}

LocationOrder LocationOrder::of(BrowseTab tab, const std::optional<ListSort>& heading)
{
    // Any other choice lists by description.
    LocationOrder order;
    order.key = LocationKey::ByDescription;
    order.locatorField = LocationField::Description;
    switch (tab) {
    case BrowseTab::Location:
        order.key = LocationKey::ByLocation;
        order.locatorField = LocationField::Location;
        break;
    case BrowseTab::Category:
        order.key = LocationKey::ByCategory;
        order.categoryRange = true;
        order.locatorField = LocationField::Description;
        break;
    case BrowseTab::Rating:
        order.key = LocationKey::ByRating;
        order.locatorField = LocationField::Rating;
        break;
    case BrowseTab::Keyword:
        order.key = LocationKey::ByKeyword;
        order.locatorField = LocationField::Keyword;
        break;
    case BrowseTab::Description:
        break;
    }
    if (heading) {
        order.field = columnField(heading->column);
        order.direction = heading->direction;
        order.locatorField = order.field;
    }
    return order;
}

} // namespace zendrel
