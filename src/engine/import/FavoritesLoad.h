#pragma once

#include "database/WriteBatch.h"
#include "store/UndoHistory.h"

#include <QString>

#include <vector>

namespace zendrel {

class Store;

// One file found below the favourites folder: its path relative to the folder (native separators),
// the address it holds (blank for a file that is not a shortcut) and, for a desktop link, its title.
struct FavoriteShortcut
{
    QString element;
    QString url;
    QString title;
};

// Every file below `folder`, sub-folders included (symbolic links to folders are not followed), with
// names relative to the folder, sorted by those names. Internet shortcuts are the files whose name
// ends in ".url" and desktop links (".desktop" entries of Type=Link), letter case ignored.
std::vector<FavoriteShortcut> listFavorites(const QString& folder);

// The location a shortcut becomes. The category is "Internet Explorer" at the top of the folder, else
// the first folder's name, followed by ": " and the next folder's name for as long as the category is
// shorter than 15 characters (cut to 30). The description is the file name without ".url" (or the
// desktop link's title, else its file name without ".desktop"); the site information is the
// relative path.
struct FavoriteLocation
{
    QString location;
    QString description;
    QString category;
    QString siteInfo;
};
FavoriteLocation favoriteLocation(const FavoriteShortcut& shortcut);

struct FavoritesSummary
{
    qint64 listed = 0;          // files found
    qint64 shortcuts = 0;       // of them, shortcuts with an address
    qint64 added = 0;           // locations added
    qint64 alreadyStored = 0;   // locations passed over as already stored
    qint64 refused = 0;         // locations refused for another reason
    qint64 categoriesAdded = 0; // categories that were missing
    QString failure;            // why the load stopped early, blank when it did not

    // One line: "3 shortcuts read: 2 locations added, 1 passed over as already stored, 0 refused,
    // 2 categories added."
    QString text() const;
};

// Adds the shortcuts as locations in batches by the rule of WriteBatch, each batch one transaction over
// the locations and the categories. A missing category is added first; a location already stored, or a
// category that exists, is passed over in silence. When the last batch is in, every open locations
// browse is told to read its list again (also when the load is given up before its end). Call step()
// until it returns false.
class FavoritesLoad
{
public:
    // A step adds at most so many shortcuts, and stops sooner when its time is up.
    static constexpr int kStepShortcuts = 500;
    // Longer than another process's batch (WriteBatch::kCommitMs) lasts.
    static constexpr int kTransactionWaitMs = 2000;

    FavoritesLoad(Store& store, std::vector<FavoriteShortcut> shortcuts);
    ~FavoritesLoad();
    FavoritesLoad(const FavoritesLoad&) = delete;
    FavoritesLoad& operator=(const FavoritesLoad&) = delete;

    // Adds the shortcuts of the next step; false once everything is in or the load has failed.
    bool step();
    bool finished() const { return m_next >= m_shortcuts.size() || !m_summary.failure.isEmpty(); }
    int percent() const;
    const std::vector<FavoriteShortcut>& shortcuts() const { return m_shortcuts; }
    const FavoritesSummary& summary() const { return m_summary; }

private:
    void addOne(const FavoriteShortcut& shortcut);
    // Commits the batch in hand; after a failure, rolls it back and counts what was stored before it.
    void endBatch();
    void finish();

    Store& m_store;
    std::vector<FavoriteShortcut> m_shortcuts;
    std::size_t m_next = 0;
    FavoritesSummary m_summary;
    FavoritesSummary m_atBatchStart; // what was stored before the batch in hand
    RunStep m_undoStep;
    WriteBatch m_batch;
    bool m_done = false;
};

} // namespace zendrel
