#pragma once

#include "engine/locations/DropContents.h"
#include "platform/FavoritesFolder.h"
#include "store/Store.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zendrel {

// Internet shortcut files dropped on the locations list become locations. Each dropped file whose
// path holds ".url" (any letter case), or that is a desktop link (".desktop" of Type=Link, described
// by its title), is read; a shortcut with a location is filed under the
// sub-folder of the favourites folder it lies in ("Internet Explorer" in the folder itself), or, when
// it lies outside that folder, under the first part of its path. The description is the rest of the
// path, file name included. A missing category is added first; duplicates are skipped silently, and
// the keyword stays blank and the rating 0. A link dragged from a web browser is filed under
// "Internet Explorer", described by its title (else its address), and given the keyword the location
// form would propose.
//
// Opens the locations and categories files for the time of the drop, which is one step of the undo
// history. The list is not re-read here: the caller is given what was added, to show it.
class DroppedShortcuts
{
public:
    static constexpr const char* kDefaultCategory = "Internet Explorer";

    DroppedShortcuts(Store& store, const FavoritesFolder& favorites);

    // The dropped files (their full paths) and links, in the order the drag gives them. Answers with
    // the locations added, as stored, in that order.
    std::vector<StoredRecord> add(const DropContents& drop);

private:
    // The location a dropped file holds; none when it is no shortcut or holds no address.
    std::optional<LocationRecord> fromFile(const QString& file, const QString& favoritesFolder) const;
    static LocationRecord fromLink(const DroppedLink& link);
    void addCategory(const QString& category);

    Store& m_store;
    const FavoritesFolder& m_favorites;
};

} // namespace zendrel
