#pragma once

#include "engine/lists/ListLayout.h"
#include "engine/lists/PagedListModel.h"

#include <optional>

namespace zendrel {

// The tabs of the locations browse, numbered as the browse numbers them.
enum class BrowseTab
{
    Description = 1,
    Location,
    Category,
    Rating,
    Keyword
};

// The columns of the locations list, in their designed order.
struct LocationColumns
{
    enum : int
    {
        Description,
        Location,
        Category,
        Rating,
        Keyword,
        Count
    };

    // Headings, widths in dialog units and the fields they show.
    static std::vector<ListColumn> designed();
};

// Whether a list leaves out the records that its key does not list (a blank description in the
// Description order), or lists them as well: a search never hides a match.
enum class BlankRecords
{
    LeftOut,
    Listed
};

// The order in which the locations browse lists its records: a key of ZENDRL (the tab's), or one
// field compared without letter case when a click on a column heading has taken the order over. On
// the Category tab only the browse's own category is listed. The locator field is the one
// a typed character is looked up in.
struct LocationOrder
{
    int key = 0;
    int field = -1; // set when a column heading orders the list
    SortDirection direction = SortDirection::Ascending;
    bool categoryRange = false;
    int locatorField = 0;

    // The list's columns in their designed order, and the field each shows.
    static int columnField(int column);
    // The order of a tab, unless a heading sort has taken it over (which keeps the tab's range). With
    // the blank records listed, a key that leaves them out is read as an order by its one field.
    static LocationOrder of(BrowseTab tab, const std::optional<ListSort>& heading = std::nullopt,
                            BlankRecords blanks = BlankRecords::LeftOut);
    // The order of a key of ZENDRL, with the blank records listed or left out as that key has them.
    static LocationOrder ofKey(int key, BlankRecords blanks);

    // Gives `list` this order, with `category` as the range when the order has one.
    void applyTo(PagedListModel& list, const QString& category) const;
    void applyTo(KeyedView& view) const;
};

} // namespace zendrel
