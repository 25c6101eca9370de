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

// Adds bookmarks as locations, a batch at a time, each batch one bulk insert of the store (one
// transaction over the locations and the categories). A missing category is added first; a location already
// stored is passed over. What the load adds is one step of the undo history, which enters it once the load
// ends (also when it is given up early). Call step() until it returns false.
class BrowserLoad
{
public:
    static constexpr int kBatch = 500;

    BrowserLoad(Store& store, BrowserReading reading);
    ~BrowserLoad();
    BrowserLoad(const BrowserLoad&) = delete;
    BrowserLoad& operator=(const BrowserLoad&) = delete;

    bool step();
    bool finished() const { return m_next >= m_bookmarks.size() || !m_summary.failure.isEmpty(); }
    int percent() const;
    const BrowserLoadSummary& summary() const { return m_summary; }

private:
    void addOne(const BrowserBookmark& bookmark, BulkInsert& batch);
    void finish();

    Store& m_store;
    std::vector<BrowserBookmark> m_bookmarks;
    std::size_t m_next = 0;
    QSet<QString> m_knownCategories; // stored, found or added by this load
    BrowserLoadSummary m_summary;
    RunStep m_undoStep;
    bool m_done = false;
};

} // namespace zendrel
