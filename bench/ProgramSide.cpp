#include "ProgramSide.h"

#include "FloorDatabase.h"

#include "database/KeyedFile.h"
#include "database/Sqlite.h"
#include "store/BulkInsert.h"
#include "store/DataDictionary.h"

#include <algorithm>
#include <sqlite3.h>

namespace zendrel::bench {

ProgramSide::ProgramSide(const QString& folder, MessageService& messages) : m_store(folder, messages)
{
    m_store.locations().open();
    m_store.categories().open();
}

ProgramSide::~ProgramSide()
{
    // Closed in the reverse order of opening, while m_store still exists; members are destroyed
    // only after this body has run.
    m_store.categories().close();
    m_store.locations().close();
}

// Always returns false, so that a step can record the reason and give its result in one
// expression, as in "return fail(...)" or "done || fail(...)".
bool ProgramSide::fail(const QString& why)
{
    m_failure = why;
    return false;
}

// Stops at the first name that is refused; the names added before it are not taken back here.
bool ProgramSide::addCategories(const QStringList& names)
{
    for (const QString& name : names) {
        CategoryRecord cat;
        cat.category = name;
        cat.description = QStringLiteral("Sites about ") + name.toLower();
        if (m_store.categories().fileManager().insert(cat, InsertMode::Quiet) != Outcome::Done)
            return fail(QStringLiteral("could not add the category ") + name);
    }
    // The locations file, and the fragments file that a rename reaches, are created before the clock
    // starts: the figures hold no file creation.
    return (locations().ensureOpen() && m_store.categories().openRelatedFiles()) ||
           fail(QStringLiteral("could not open the locations and fragments files"));
}

// perTransaction must be at least 1, because it is the step of the outer loop and 0 would never
// advance it. With 2500 records and 1000 per transaction the batches are 0 to 999, 1000 to 1999
// and 2000 to 2499. After a failure the batches already committed stay in the file.
bool ProgramSide::insert(const std::vector<LocationRecord>& records, std::size_t perTransaction)
{
    for (std::size_t first = 0; first < records.size(); first += perTransaction) {
        // Declared inside the loop, so each batch has a transaction of its own that ends before
        // the next begins.
        EngineTransaction transaction(m_store.engine(), RelationManager::kTransactionWaitMs);
        if (!transaction.status().ok())
            return fail(transaction.status().errorText());
        const std::size_t end = std::min(records.size(), first + perTransaction);
        for (std::size_t i = first; i < end; ++i) {
            if (locations().insert(records[i], InsertMode::Quiet) != Outcome::Done)
                return fail(QStringLiteral("could not insert ") + records[i].location + QStringLiteral(": ") +
                            locations().lastError().errorText());
        }
        if (const EngineStatus committed = transaction.commit(); !committed.ok())
            return fail(committed.errorText());
    }
    return true;
}

// commitPoints must not be null, and it is written only when everything succeeded.
bool ProgramSide::bulkInsert(const std::vector<LocationRecord>& records, std::vector<qint64>* commitPoints)
{
    BulkInsert bulk(m_store.locations());
    if (!bulk.start())
        return fail(QStringLiteral("the bulk insert did not start"));
    for (const LocationRecord& record : records) {
        if (bulk.add(record) != Outcome::Done)
            return fail(QStringLiteral("could not insert ") + record.location + QStringLiteral(": ") +
                        locations().lastError().errorText());
    }
    // Records added since the last commit are still pending when the loop ends; finish() commits
    // them, so its result counts as much as that of each add.
    if (bulk.finish() != Outcome::Done)
        return fail(QStringLiteral("the last batch was not committed"));
    *commitPoints = bulk.commitPoints();
    return true;
}

qint64 ProgramSide::readInOrder(int key, quint64* order)
{
    FileManager& fm = locations();
    // Taken before the first read and held until the return, so that all rows come from one state
    // of the file.
    const ReadSnapshot snapshot(m_store.engine());
    // The comma keeps the reason through fail() and then yields -1 as the row count.
    if (!snapshot.status().ok())
        return fail(snapshot.status().errorText()), -1;
    fm.setOrder(key);
    qint64 rows = 0;
    *order = 0;
    Outcome o;
    LocationRecord record; // each record read is taken into it, its texts reused
    while ((o = fm.next(record)) == Outcome::Done) {
        ++rows;
        *order = orderDigest(*order, fm.currentPosition());
    }
    // NoRecord is the normal end of the file; any other outcome means the read broke off. An empty
    // file gives 0 rows and a digest of 0, while a broken read leaves a partial digest behind.
    if (o != Outcome::NoRecord) {
        fail(QStringLiteral("reading in the order %1 stopped: ").arg(fm.keyDescription(key)) +
             fm.lastError().errorText());
        return -1;
    }
    return rows;
}

bool ProgramSide::renameCategory(const QString& from, const QString& to)
{
    CategoryRecord cat;
    cat.category = from;
    // Fetched by its old name before the name is changed, so the update starts from the stored
    // record and not from one with blank fields.
    if (m_store.categories().fileManager().fetch(CategoryKey::ByCategory, cat) != Outcome::Done)
        return fail(QStringLiteral("the category ") + from + QStringLiteral(" is not there"));
    cat.category = to;
    return m_store.categories().update(cat) == Outcome::Done ||
           fail(QStringLiteral("the rename of ") + from + QStringLiteral(" was refused"));
}

QString ProgramSide::locationsTable()
{
    // The locations file is reached through the schema name that the engine gives its label,
    // quoted as an identifier.
    return sqlIdentifier(m_store.engine().schema(locationsLayout().label)) + QStringLiteral(".data");
}

qint64 ProgramSide::countFiledUnder(const QString& category)
{
    SqliteStatement stmt(m_store.engine().handle(), QStringLiteral("SELECT count(*) FROM ") +
                                                        locationsTable() +
                                                        QStringLiteral(" WHERE Category = ?"));
    stmt.bindText(1, category);
    // count(*) yields a row even when nothing matches, so an unused category gives 0 and -1 means
    // that the statement did not deliver.
    return stmt.step() == SQLITE_ROW ? stmt.columnInt(0) : -1;
}

QString ProgramSide::pragma(const QString& name, const QString& alias)
{
    SqliteStatement stmt(m_store.engine().handle(), QStringLiteral("PRAGMA ") +
                                                        sqlIdentifier(m_store.engine().schema(alias)) +
                                                        QLatin1Char('.') + name);
    return stmt.step() == SQLITE_ROW ? stmt.columnText(0) : QString();
}

} // namespace zendrel::bench
