#pragma once

#include "engine/import/BrowserBookmarks.h"
#include "store/Records.h"
#include "store/UndoHistory.h"

#include <QSet>
#include <QString>

namespace zendrel {

class BulkInsert;
class Store;

// The bookmarks file at `path`, read as places.sqlite when it is an SQLite database, else as a
// Chromium "Bookmarks" file.
BrowserReading readBookmarksFile(const QString& path);

// The location a bookmark becomes: its address; its title as the description (the address when it has
// none); the category after its folders, below the root's name; the browser's keyword, else the one
// derived from the address; the folder path as the site information. Each cut to its field.
LocationRecord browserLocation(const BrowserBookmark& bookmark);

struct BrowserLoadSummary
{
    qint64 read = 0;            // bookmarks read
    qint64 leftOut = 0;         // separators, queries, bookmarklets and data addresses
    qint64 added = 0;           // locations added
    qint64 alreadyStored = 0;   // passed over as already stored
    qint64 refused = 0;         // refused for another reason
    qint64 categoriesAdded = 0; // categories that were missing
    QString failure;            // why the load stopped early, blank when it did not

    // One line: "3 bookmarks read: 2 locations added, 1 passed over as already stored, 0 refused,
    // 2 categories added, 1 left out."
    QString text() const;
};

// Adds bookmarks as locations through one bulk insert of the store, in batches by the rule of WriteBatch
// (each one transaction over the locations and the categories), held open between the steps. A missing
// category is added first; a location already stored is passed over. What the load adds is one step of the
// undo history, which enters it once the load ends (also when it is given up early). Call step() until it
// returns false.
class BrowserLoad
{
public:
    // A step adds at most so many bookmarks, and stops sooner when its time is up.
    static constexpr int kStepBookmarks = 500;

    BrowserLoad(Store& store, BrowserReading reading);
    ~BrowserLoad();
    BrowserLoad(const BrowserLoad&) = delete;
    BrowserLoad& operator=(const BrowserLoad&) = delete;

    bool step();
    bool finished() const { return m_next >= m_bookmarks.size() || !m_summary.failure.isEmpty(); }
    int percent() const;
    const BrowserLoadSummary& summary() const { return m_summary; }

private:
    void addOne(const BrowserBookmark& bookmark);
    // The counts as far as committed are kept, for a batch that is then lost.
    void noteCommits();
    void lostBatch(const QString& failure);
    void finish();

    Store& m_store;
    std::vector<BrowserBookmark> m_bookmarks;
    std::size_t m_next = 0;
    QSet<QString> m_knownCategories; // stored, found or added by this load
    BrowserLoadSummary m_summary;
    BrowserLoadSummary m_atLastCommit; // what was stored when the bulk insert last committed
    std::size_t m_commitsSeen = 0;
    RunStep m_undoStep;
    std::unique_ptr<BulkInsert> m_bulk;
    bool m_done = false;
};

} // namespace zendrel
