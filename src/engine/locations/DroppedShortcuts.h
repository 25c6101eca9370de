#pragma once

#include "platform/FavoritesFolder.h"
#include "store/Store.h"

#include <QString>
#include <QStringList>

namespace zendrel {

// Internet shortcut files dropped on the locations list become locations. Each dropped file whose
// path holds ".url" (any letter case), or that is a desktop link (".desktop" of Type=Link, described
// by its title), is read; a shortcut with a location is filed under the
// sub-folder of the favourites folder it lies in ("Internet Explorer" in the folder itself), or, when
// it lies outside that folder, under the first part of its path. The description is the rest of the
// path, file name included. A missing category is added first; duplicates are skipped silently, and
// the keyword stays blank and the rating 0.
//
// Opens the locations and categories files for the time of the drop. The
// list is not re-read: the new locations show the next time it is.
class DroppedShortcuts
{
public:
    static constexpr const char* kDefaultCategory = "Internet Explorer";

    DroppedShortcuts(Store& store, const FavoritesFolder& favorites);

    // `files`: the full paths of the dropped files, in the order the desktop gives them.
    void add(const QStringList& files);

private:
    void addOne(const QString& file, const QString& favoritesFolder);
    void addCategory(const QString& category);

    Store& m_store;
    const FavoritesFolder& m_favorites;
};

} // namespace zendrel
