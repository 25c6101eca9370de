#pragma once

#include <QString>
#include <QtGlobal>

namespace zendrel {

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

// The new name of `category` when `change` renamed it (compared without case), else empty: a list of
// one category's locations goes on listing it under that name.
QString renamedCategory(const CatalogueChange& change, const QString& category);

} // namespace zendrel
