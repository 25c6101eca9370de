#pragma once

#include <QtGlobal>

class QComboBox;

namespace zendrel {

class ChangeNotice;
class PagedListModel;
struct CatalogueChange;

// The records a list shows, which decide the change notices it reads its list again for.
enum class ListedRecords : quint8
{
    Locations,
    Categories,
    Fragments
};

// Whether `change` may alter what a list of `records` shows. A locations list also follows a category
// renamed or removed, as its locations are filed under the category's name.
bool touches(const CatalogueChange& change, ListedRecords records);

// Keeps a drop-down over `list` in step with the catalogue: each notice that touches its records reads
// the list again from its start, and the text in the drop-down's field stays as the user left it.
void followChanges(QComboBox& box, PagedListModel& list, ChangeNotice& notice, ListedRecords records);

} // namespace zendrel
