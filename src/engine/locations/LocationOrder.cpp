/*
 * Turns a browse tab, a clicked heading or a bare key into the settings that order a list. of()
 * and ofKey() fill in a LocationOrder, and applyTo() hands it to a list model or a view. The key
 * is set in either case; a field of 0 or more then adds an order by that field.
 */
#include "engine/locations/LocationOrder.h"

#include "store/DataDictionary.h"

namespace zendrel {

// `column` must be a valid index from 0 to 4, as the access is unchecked.
int LocationOrder::columnField(int column)
{
    return LocationColumns::designed()[std::size_t(column)].field;
}

// The entries must stand in the sequence of the LocationColumns enumerators, because columnField()
// looks them up by position.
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
    // A list that is used again may still hold the range of an earlier order, so it is cleared
    // explicitly.
    if (categoryRange)
        list.setRange(LocationField::Category, category);
    else
        list.clearRange();
}

// Sets the order only; a category range is not passed on to the view.
void LocationOrder::applyTo(KeyedView& view) const
{
    view.setKeyOrder(key);
    if (field >= 0)
        view.setFieldOrder(field, direction == SortDirection::Descending);
}

LocationOrder LocationOrder::ofKey(int key, BlankRecords blanks)
{
    LocationOrder order;
    order.key = key;
    const KeyDef& k = locationsLayout().keys[std::size_t(key)];
    order.locatorField = k.components.front().field;
    // The field's own order lists the blank records too, first, as a key that kept them would.
    if (blanks == BlankRecords::Listed && k.blankExcluded && k.components.size() == 1)
        order.field = k.components.front().field;
    return order;
}

LocationOrder LocationOrder::of(BrowseTab tab, const std::optional<ListSort>& heading, BlankRecords blanks)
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
    // The heading replaces the field and the locator but not the key or the range. Sorting the
    // Category tab by Rating keeps ByCategory and its range, while typed characters are looked up
    // in Rating.
    if (heading) {
        order.field = columnField(heading->column);
        order.direction = heading->direction;
        order.locatorField = order.field;
    } else if (blanks == BlankRecords::Listed) {
        // Only the field is taken from ofKey(), so the tab's own locator and range survive.
        order.field = ofKey(order.key, blanks).field;
    }
    return order;
}

} // namespace zendrel
