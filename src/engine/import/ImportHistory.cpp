/*
 * Lists, adds and prunes the import entries of the History file, which can hold entries of other
 * types too. Listing reads pages through a view of its own, while adding and deleting go through
 * the file manager and the shared HIS buffer, whose contents they replace. Pruning comes before
 * adding and removes at most one entry.
 */
#include "engine/import/ImportHistory.h"

#include "platform/KeyedView.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <deque>
#include <limits>

namespace zendrel {

namespace {

const QString kImportType = QStringLiteral("Import");
constexpr int kPageRecords = 100;

bool isImport(const QString& type)
{
    return type.compare(kImportType, Qt::CaseInsensitive) == 0;
}

} // namespace

ImportHistory::ImportHistory(Store& store) : m_store(store)
{
    m_store.history().open();
}

ImportHistory::~ImportHistory()
{
    m_store.history().close();
}

QStringList ImportHistory::names()
{
    FileManager& history = m_store.history().fileManager();
    QStringList out;
    if (!history.ensureOpen())
        return out;
    KeyedView view(*history.file());
    view.setFieldOrder(HisField::Type, false);
    view.setRange(HisField::Type, kImportType);
    std::deque<StoredRecord> page;
    ViewAnchor anchor;
    bool first = true;
    // A page shorter than asked for is the last one: 250 entries come as 100, 100 and 50, while
    // exactly 200 need a third, empty page. A failed read ends the loop with the names gathered so
    // far.
    do {
        page.clear();
        if (!view.page(first ? nullptr : &anchor, true, kPageRecords, &page).ok())
            break;
        for (const StoredRecord& stored : page) {
            HistoryRecord entry;
            entry.fromValues(stored.values);
            out << entry.FieldContents;
        }
        if (!page.empty())
            anchor = view.anchorOf(page.back());
        first = false;
    } while (page.size() == std::size_t(kPageRecords));
    return out;
}

void ImportHistory::record(const QString& fileName, const QDateTime& when)
{
    FileManager& history = m_store.history().fileManager();
    // Tested before the new entry goes in: 9 records grow to 10, and with 10 one import goes and
    // the new one makes 10 again.
    if (history.records() > kRecordsKept)
        deleteOldestImport();
    HistoryRecord& his = m_store.buffers().HIS;
    his.clear();
    his.Type = kImportType;
    his.FieldContents = fileName;
    his.Date = when.date().toJulianDay();
    // Hundredths counted from 1: midnight gives 1, one second later gives 101.
    his.Time = when.time().msecsSinceStartOfDay() / 10 + 1;
    history.insert(InsertMode::Quiet);
}

void ImportHistory::deleteOldestImport()
{
    // The key lists each type's entries newest first: the last import entry is the oldest.
    FileManager& history = m_store.history().fileManager();
    HistoryRecord& his = m_store.buffers().HIS;
    his.clear();
    his.Type = kImportType;
    his.Date = std::numeric_limits<qint32>::max();
    his.Time = std::numeric_limits<qint32>::max();
    history.setOrderFromBuffer(HisKey::KeyType);
    StoredRecord oldest;
    bool found = false;
    while (history.next() == Outcome::Done && isImport(his.Type)) {
        // A copy is kept because the walk goes on until it has left the import entries.
        oldest = history.current();
        found = true;
    }
    if (!found)
        return;
    history.setCurrent(oldest);
    history.remove();
}

} // namespace zendrel
