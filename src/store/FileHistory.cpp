/*
 * Reads and extends the list of file names that the History file keeps for one type. names() reads
 * the entries a page at a time through a view, while record() writes through the shared file
 * manager and first makes room when there are too many records.
 */
#include "store/FileHistory.h"

#include "database/KeyedView.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <deque>
#include <limits>

namespace zendrel {

namespace {

constexpr int kPageRecords = 100;

} // namespace

FileHistory::FileHistory(Store& store, const char* type) : m_store(store), m_type(QString::fromLatin1(type))
{
    m_store.history().open();
}

FileHistory::~FileHistory()
{
    m_store.history().close();
}

QStringList FileHistory::names()
{
    FileManager& history = m_store.history().fileManager();
    QStringList out;
    if (!history.ensureOpen())
        return out;
    // Ordered by the type, which within the range is one value, so the records come in stored order.
    KeyedView view(*history.file());
    view.setFieldOrder(HistoryField::Type, false);
    view.setRange(HistoryField::Type, m_type);
    std::deque<StoredRecord> page;
    ViewAnchor anchor;
    bool first = true;
    // A full page may have more behind it, a short one ends the list: 250 entries come as 100, 100
    // and 50. Exactly 100 entries need a second, empty page, which has no last record to anchor
    // on.
    do {
        page.clear();
        if (!view.page(first ? nullptr : &anchor, true, kPageRecords, &page).ok())
            break;
        for (const StoredRecord& stored : page) {
            HistoryRecord entry;
            entry.fromValues(stored.values);
            out << entry.fieldContents;
        }
        if (!page.empty())
            anchor = view.anchorOf(page.back());
        first = false;
    } while (page.size() == std::size_t(kPageRecords));
    return out;
}

void FileHistory::record(const QString& fileName, const QDateTime& when)
{
    FileManager& history = m_store.history().fileManager();
    // Counted before the insert: at 9 records nothing goes and the tenth is added; at 10 one goes
    // first.
    if (history.records() > kRecordsKept)
        deleteOldest();
    HistoryRecord his;
    his.type = m_type;
    his.fieldContents = fileName;
    his.date = dayNumber(when.date());
    his.time = timeOfDay(when.time());
    history.insert(his, InsertMode::Quiet);
}

void FileHistory::deleteOldest()
{
    // The key lists each type's entries newest first: the last entry of the type is the oldest.
    FileManager& history = m_store.history().fileManager();
    HistoryRecord his;
    his.type = m_type;
    // The largest date and time sort before every entry of the type, so reading starts at its
    // newest.
    his.date = std::numeric_limits<qint32>::max();
    his.time = std::numeric_limits<qint32>::max();
    history.setOrderFrom(HistoryKey::ByType, his);
    StoredRecord oldest;
    bool found = false;
    while (history.next(his) == Outcome::Done && his.type.compare(m_type, Qt::CaseInsensitive) == 0) {
        oldest = history.current();
        found = true;
    }
    if (!found)
        return;
    // The loop's last next() may have made another type's record current, and remove() deletes the
    // current one.
    history.setCurrent(oldest);
    history.remove();
}

} // namespace zendrel
