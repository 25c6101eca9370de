/*
 * Deletes records from copies of the catalogue files, or puts them back, with plain SQLite
 * statements. record() turns a stored record into the cells to bind, and deleteAll() and
 * insertAll() hand their row loop to inOneTransaction(), which commits all of it or rolls it back.
 * The column order is a contract between insertStatement(), record() and insertRows(): position,
 * change counter, fields, shadow columns. digest() reads both tables back so that two copies can
 * be compared.
 */
#include "UndoFloor.h"

#include "database/Sqlite.h"
#include "database/StructureCheck.h"
#include "store/DataDictionary.h"

#include <memory>
#include <sqlite3.h>

namespace zendrel::bench {

namespace {

// The connection opens the locations file itself, which SQLite calls main; the categories file is
// attached beside it.
QString tableOf(CatalogueFile file)
{
    return file == CatalogueFile::Categories ? QStringLiteral("categories.data")
                                             : QStringLiteral("main.data");
}

const FileLayout& layoutOf(CatalogueFile file)
{
    return file == CatalogueFile::Categories ? categoriesLayout() : locationsLayout();
}

} // namespace

UndoFloor::UndoFloor(const QString& locationsPath, const QString& categoriesPath)
    : m_db(locationsPath, FloorDatabase::Tables::Existing)
{
    // Attaching is tried only once the locations file is open, so m_open is true only when both
    // files can be used.
    m_open = m_db.isOpen() && m_db.attachCategories(categoriesPath);
}

UndoFloor::Record UndoFloor::record(CatalogueFile file, const StoredRecord& stored) const
{
    Record r{file, stored.position, stored.change, {}};
    if (file == CatalogueFile::Categories) {
        CategoryRecord category;
        category.fromValues(stored.values);
        // The conversion works on lists of records, so a list of one goes in and its single row is
        // taken out.
        r.columns = m_db.categoryRows({category}).front();
    } else {
        LocationRecord location;
        location.fromValues(stored.values);
        r.columns = m_db.rows({location}).front();
    }
    return r;
}

QString UndoFloor::deleteStatement(CatalogueFile file) const
{
    return QStringLiteral("DELETE FROM ") + tableOf(file) + QStringLiteral(" WHERE rowid = ?");
}

QString UndoFloor::insertStatement(CatalogueFile file) const
{
    const FileLayout& layout = layoutOf(file);
    QStringList columns{QStringLiteral("rowid"), QStringLiteral("zchange")};
    for (const FieldDef& f : layout.fields)
        columns << sqlIdentifier(StructureCheck::columnName(f));
    // Shadow columns follow all the fields and do not stand beside their own. With three fields,
    // one of them shadowed, the list is rowid, zchange, the three fields and the shadow column,
    // which makes six marks.
    for (std::size_t i = 0; i < layout.fields.size(); ++i)
        if (StructureCheck::hasShadowColumn(layout, int(i)))
            columns << sqlIdentifier(StructureCheck::shadowColumnName(layout.fields[i]));
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + tableOf(file) + QLatin1Char('(') +
           columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES(") +
           marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

bool UndoFloor::deleteAll(const std::vector<Record>& records, int idleCacheKiB)
{
    return inOneTransaction(records, idleCacheKiB, &UndoFloor::deleteRows);
}

bool UndoFloor::insertAll(const std::vector<Record>& records, int idleCacheKiB)
{
    return inOneTransaction(records, idleCacheKiB, &UndoFloor::insertRows);
}

// `work` is the row loop to run, deleteRows or insertRows; it must leave the transaction open,
// since commit and rollback happen here.
bool UndoFloor::inOneTransaction(const std::vector<Record>& records, int idleCacheKiB, Work work)
{
    sqlite3* db = m_db.handle();
    // BEGIN IMMEDIATE takes the write lock at once, so another writer makes the start fail and not
    // a statement halfway through the records.
    if (!m_db.setCacheKiB(RecordEngine::kBulkCacheKiB) ||
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    if (!(this->*work)(records)) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK &&
           m_db.setCacheKiB(idleCacheKiB);
}

bool UndoFloor::deleteRows(const std::vector<Record>& records)
{
    sqlite3* db = m_db.handle();
    // Both statements are prepared once and reused for every record, so the loop does not pay for
    // parsing, and records of the two files may be mixed in any order.
    const Statement locations = prepare(db, deleteStatement(CatalogueFile::Locations));
    const Statement categories = prepare(db, deleteStatement(CatalogueFile::Categories));
    if (!locations || !categories)
        return false;
    for (const Record& r : records) {
        sqlite3_stmt* stmt = r.file == CatalogueFile::Categories ? categories.get() : locations.get();
        sqlite3_bind_int64(stmt, 1, r.position);
        const int rc = sqlite3_step(stmt);
        // A DELETE that finds no row also ends with SQLITE_DONE, so the change count is what shows
        // that the position existed. Rows changed by triggers are not part of that count.
        const bool done = rc == SQLITE_DONE && sqlite3_changes64(db) == 1;
        sqlite3_reset(stmt);
        if (!done)
            return false;
    }
    return true;
}

bool UndoFloor::insertRows(const std::vector<Record>& records)
{
    sqlite3* db = m_db.handle();
    const Statement locations = prepare(db, insertStatement(CatalogueFile::Locations));
    const Statement categories = prepare(db, insertStatement(CatalogueFile::Categories));
    if (!locations || !categories)
        return false;
    // Each record must bring a cell for every column after the first two. Resetting a statement
    // does not clear its bindings, so a missing cell would take the value of the record before it.
    for (const Record& r : records) {
        sqlite3_stmt* stmt = r.file == CatalogueFile::Categories ? categories.get() : locations.get();
        sqlite3_bind_int64(stmt, 1, r.position);
        sqlite3_bind_int64(stmt, 2, r.change);
        for (std::size_t c = 0; c < r.columns.size(); ++c) {
            const FloorDatabase::Cell& cell = r.columns[c];
            // Cell 0 goes to parameter 3, after the position and the change counter. SQLITE_STATIC
            // makes SQLite use the text in place without copying it, which holds because the
            // records outlive the step.
            if (cell.isText)
                sqlite3_bind_text(stmt, int(c) + 3, cell.text.constData(), int(cell.text.size()),
                                  SQLITE_STATIC);
            else
                sqlite3_bind_int64(stmt, int(c) + 3, cell.number);
        }
        const bool done = sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_reset(stmt);
        if (!done)
            return false;
    }
    return true;
}

quint64 UndoFloor::digest()
{
    // The inner call runs first: the locations are folded starting from 0, and their result is the
    // starting value for the categories.
    return tableDigest(m_db.handle(), tableOf(CatalogueFile::Categories),
                       tableDigest(m_db.handle(), tableOf(CatalogueFile::Locations), 0));
}

quint64 tableDigest(sqlite3* db, const QString& table, quint64 digest)
{
    const Statement stmt =
        prepare(db, QStringLiteral("SELECT rowid, * FROM ") + table + QStringLiteral(" ORDER BY rowid"));
    // A statement that cannot be prepared gives 0 and drops the digest passed in, whereas an empty
    // table returns that digest unchanged.
    if (!stmt)
        return 0;
    const int columns = sqlite3_column_count(stmt.get());
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            // The text is requested before its length, so that the byte count belongs to the UTF-8
            // form. A NULL has a null pointer and a length of 0, so the loop below never touches
            // it.
            const auto* text = sqlite3_column_text(stmt.get(), c);
            const int bytes = sqlite3_column_bytes(stmt.get(), c);
            for (int i = 0; i < bytes; ++i)
                digest = (digest ^ text[i]) * 0x100000001b3ULL;
            // Ends each column with a byte that UTF-8 text never contains, so that "ab" followed
            // by "c" folds differently from "a" followed by "bc".
            digest = (digest ^ 0xff) * 0x100000001b3ULL;
        }
    }
    return digest;
}

} // namespace zendrel::bench
