#include "engine/import/BrowserLoad.h"

#include "database/KeyedFile.h"
#include "engine/import/FolderCategory.h"
#include "engine/locations/ProposedKeyword.h"
#include "platform/TextField.h"
#include "store/BulkInsert.h"
#include "store/DataDictionary.h"
#include "store/LocationTags.h"
#include "store/Store.h"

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
    m_store.categories().open();
    m_store.locations().open();
}

BrowserLoad::~BrowserLoad()
{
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
    if (finished()) {
        finish();
        return false;
    }
    // One batch is one bulk insert, committed before the next step: no transaction stays open while
    // the window waits for its timer.
    constexpr int kWholeBatch = std::numeric_limits<int>::max();
    const RunStep::Scope recording(m_undoStep);
    BulkInsert batch(m_store.locations(), BulkInsert::Limits{kWholeBatch, kWholeBatch});
    if (!m_store.categories().fileManager().ensureOpen() || !batch.start()) {
        m_summary.failure = QStringLiteral("The data files could not be opened");
        finish();
        return false;
    }
    const std::size_t end = std::min(m_bookmarks.size(), m_next + kBatch);
    const BrowserLoadSummary before = m_summary;
    for (; m_next < end && m_summary.failure.isEmpty(); ++m_next)
        addOne(m_bookmarks[m_next], batch);
    if (m_summary.failure.isEmpty() && batch.finish() != Outcome::Done)
        m_summary.failure =
            QStringLiteral("The batch could not be stored: ") + m_store.engine().lastError().errorText();
    if (!m_summary.failure.isEmpty()) {
        // Nothing of the batch is stored: the counts say so.
        const QString failure = m_summary.failure;
        m_summary = before;
        m_summary.failure = failure;
        finish();
        return false;
    }
    if (finished()) {
        finish();
        return false;
    }
    return true;
}

void BrowserLoad::addOne(const BrowserBookmark& bookmark, BulkInsert& batch)
{
    const LocationRecord l = browserLocation(bookmark);
    // Each category is made sure of once per load, not once per bookmark.
    if (!m_knownCategories.contains(l.category)) {
        CategoryRecord cat;
        cat.category = l.category;
        FileManager& categories = m_store.categories().fileManager();
        const Outcome added = categories.insert(cat, InsertMode::Quiet);
        if (added == Outcome::Done)
            ++m_summary.categoriesAdded;
        if (added == Outcome::Failed || added == Outcome::Busy || added == Outcome::NotOpen) {
            m_summary.failure =
                QStringLiteral("The batch could not be stored: ") + categories.lastError().errorText();
            return;
        }
        if (added == Outcome::Done || added == Outcome::Duplicate)
            m_knownCategories.insert(l.category);
    }

    switch (batch.add(l)) {
    case Outcome::Done:
        ++m_summary.added;
        break;
    case Outcome::Duplicate:
        ++m_summary.alreadyStored;
        break;
    case Outcome::Failed:
    case Outcome::Busy:
    case Outcome::NotOpen:
        m_summary.failure = QStringLiteral("The batch could not be stored: ") +
                            m_store.locations().fileManager().lastError().errorText();
        break;
    default:
        ++m_summary.refused;
        break;
    }
}

void BrowserLoad::finish()
{
    if (m_done)
        return;
    m_done = true;
    m_undoStep.end();
}

} // namespace zendrel
