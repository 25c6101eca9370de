/*
 * Stores browser bookmarks as locations in short steps, so that the caller gets control back
 * between them. The constructor opens the categories and locations, step() adds bookmarks through
 * one bulk insert, and finish() completes that insert and ends the undo step; the destructor calls
 * it too, for a load given up early. The running counts are shadowed by a copy taken at the last
 * commit, to which they return when a batch is lost. A failure text in the summary is what stops
 * the load before its end.
 */
#include "engine/import/BrowserLoad.h"

#include "database/KeyedFile.h"
#include "engine/import/FolderCategory.h"
#include "engine/locations/ProposedKeyword.h"
#include "platform/TextField.h"
#include "store/BulkInsert.h"
#include "store/DataDictionary.h"
#include "store/LocationTags.h"
#include "store/Store.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <limits>

namespace zendrel {

namespace {

int widthOf(int field)
{
    return locationsLayout().fields[std::size_t(field)].width;
}

bool isSqliteFile(const QString& path)
{
    QFile file(path);
    // The length is given because the header's sixteenth byte is a null, which reading the literal
    // as a plain C string would drop. A file that cannot be opened gives false and so goes to the
    // Chromium reader, which reports the failure.
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace

BrowserReading readBookmarksFile(const QString& path)
{
    return isSqliteFile(path) ? readPlacesFile(path) : readChromiumBookmarks(path);
}

LocationRecord browserLocation(const BrowserBookmark& bookmark)
{
    LocationRecord url;
    url.location = cutToWidth(bookmark.url.trimmed(), widthOf(LocationField::Location));
    const QString title = bookmark.title.simplified();
    url.description = cutToWidth(title.isEmpty() ? url.location : title, widthOf(LocationField::Description));
    url.category = folderCategory(bookmark.root, bookmark.folders);
    const QString keyword = bookmark.keyword.trimmed();
    // A proposed keyword is derived from the address as already cut, so the location has to be
    // filled in before this.
    url.keyword = cutToWidth(keyword.isEmpty() ? proposedKeyword(url.location) : keyword,
                             widthOf(LocationField::Keyword));
    url.siteInfo = cutToWidth(folderPath(bookmark), widthOf(LocationField::SiteInfo));
    url.tags = LocationTags::joined(bookmark.tags);
    return url;
}

QString BrowserLoadSummary::text() const
{
    return QStringLiteral(
               "%1 bookmarks read: %2 locations added, %3 passed over as already stored, %4 refused, "
               "%5 categories added, %6 left out.")
        .arg(read)
        .arg(added)
        .arg(alreadyStored)
        .arg(refused)
        .arg(categoriesAdded)
        .arg(leftOut);
}

BrowserLoad::BrowserLoad(Store& store, BrowserReading reading)
    : m_store(store), m_bookmarks(std::move(reading.bookmarks)),
      m_undoStep(store.undo(), QStringLiteral("Load of browser bookmarks"))
{
    m_summary.read = qint64(m_bookmarks.size());
    m_summary.leftOut = reading.leftOut;
    m_summary.failure = reading.failure;
    // The starting point for a batch lost before any commit: the read and left-out counts survive,
    // the others return to zero.
    m_atLastCommit = m_summary;
    m_store.categories().open();
    m_store.locations().open();
}

BrowserLoad::~BrowserLoad()
{
    // Has to come before the closing below, as it may still have a bulk insert to complete.
    finish();
    m_store.locations().close();
    m_store.categories().close();
}

int BrowserLoad::percent() const
{
    return m_bookmarks.empty() ? 100 : int(m_next * 100 / m_bookmarks.size());
}

bool BrowserLoad::step()
{
    // Also true at the first call for an empty list or a reading that failed; then no bulk insert
    // is ever started.
    if (finished()) {
        finish();
        return false;
    }
    const RunStep::Scope recording(m_undoStep);
    if (!m_bulk) {
        m_bulk = std::make_unique<BulkInsert>(m_store.locations());
        if (!m_store.categories().fileManager().ensureOpen() || !m_bulk->start()) {
            m_summary.failure = QStringLiteral("The data files could not be opened");
            finish();
            return false;
        }
    }
    // Brought up to date before beginStep() can fail, since lostBatch() goes back to the last
    // commit noted.
    noteCommits();
    if (!m_bulk->beginStep()) {
        lostBatch(QStringLiteral("The batch could not be stored: ") + m_bulk->failure().errorText());
        finish();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    const std::size_t end = std::min(m_bookmarks.size(), m_next + kStepBookmarks);
    // The time is tested between bookmarks, so one that was begun is completed. With 1200
    // bookmarks and time to spare, the steps take 500, 500 and 200, and the third already returns
    // false.
    for (; m_next < end && m_summary.failure.isEmpty() && clock.elapsed() < WriteBatch::kStepMs; ++m_next) {
        addOne(m_bookmarks[m_next]);
        noteCommits();
    }
    if (finished()) {
        finish();
        return false;
    }
    m_bulk->hold();
    return true;
}

void BrowserLoad::noteCommits()
{
    // Without this test the counts of a batch still open would pass for stored ones. If 120
    // locations were added at the last noted commit and 150 when the batch fails, the summary goes
    // back to 120.
    if (m_bulk->commitPoints().size() == m_commitsSeen)
        return;
    m_commitsSeen = m_bulk->commitPoints().size();
    m_atLastCommit = m_summary;
}

void BrowserLoad::lostBatch(const QString& failure)
{
    // Nothing of the batch is stored: the counts say so.
    m_summary = m_atLastCommit;
    m_summary.failure = failure;
}

void BrowserLoad::addOne(const BrowserBookmark& bookmark)
{
    const LocationRecord l = browserLocation(bookmark);
    // Each category is made sure of once per load, not once per bookmark.
    if (!m_knownCategories.contains(l.category)) {
        CategoryRecord cat;
        cat.category = l.category;
        FileManager& categories = m_store.categories().fileManager();
        // One quiet insert both looks and adds: Done means the category was missing, Duplicate
        // that it was there. Either way it is remembered and not tried again.
        const Outcome added = categories.insert(cat, InsertMode::Quiet);
        if (added == Outcome::Done)
            ++m_summary.categoriesAdded;
        if (added == Outcome::Failed || added == Outcome::Busy || added == Outcome::NotOpen) {
            // The location must not be added after this, since its batch is already given up.
            lostBatch(QStringLiteral("The batch could not be stored: ") + categories.lastError().errorText());
            return;
        }
        if (added == Outcome::Done || added == Outcome::Duplicate)
            m_knownCategories.insert(l.category);
    }

    switch (m_bulk->add(l)) {
    case Outcome::Done:
        ++m_summary.added;
        break;
    case Outcome::Duplicate:
        ++m_summary.alreadyStored;
        break;
    case Outcome::Failed:
    case Outcome::Busy:
    case Outcome::NotOpen:
        lostBatch(QStringLiteral("The batch could not be stored: ") +
                  m_store.locations().fileManager().lastError().errorText());
        break;
    // Any other outcome concerns this location alone, so it is counted and the load goes on.
    default:
        ++m_summary.refused;
        break;
    }
}

void BrowserLoad::finish()
{
    // step() and the destructor both come here, and the work below must happen only once.
    if (m_done)
        return;
    m_done = true;
    if (m_bulk) {
        // Opened here as well because the destructor calls finish() outside step().
        const RunStep::Scope recording(m_undoStep);
        // After a failure the bulk insert is only destroyed, not finished. A failure in finishing
        // it takes the counts back to the last commit.
        if (m_summary.failure.isEmpty() && m_bulk->finish() != Outcome::Done)
            lostBatch(QStringLiteral("The batch could not be stored: ") + m_bulk->failure().errorText());
        m_bulk.reset();
    }
    m_undoStep.end();
}

} // namespace zendrel
