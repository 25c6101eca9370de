/*
 * Builds bare locations and categories tables from their file layouts and runs inserts, ordered
 * reads and category renames on them with plain SQLite statements. A Table turns a layout into
 * column names, SQL and cells to bind, and the inserts rely on its column order. Records become
 * rows through rows() or categoryRows(), then go in by insert(), insertTogether() or the sequence
 * begin(), addTogether(), commitIndexed(). Writing categories needs a successful
 * attachCategories() first. The calls share one connection and its open transaction, so other
 * writing calls do not belong between begin() and commitIndexed().
 */
#include "FloorDatabase.h"

#include "database/FullTextIndex.h"
#include "database/RecordEngine.h"
#include "database/Sqlite.h"
#include "database/StructureCheck.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"

#include <algorithm>
#include <memory>
#include <sqlite3.h>
#include <utility>

namespace zendrel::bench {

// SQLite sets stmt to null when the text does not compile, so the result is then empty and callers
// test it before use. The reason stays readable through lastError() until another call on the
// connection replaces it.
Statement prepare(sqlite3* db, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr);
    return Statement(stmt);
}

namespace {

} // namespace

quint64 orderDigest(quint64 digest, qint64 position)
{
    // Multiplying after the exclusive or makes the order count: starting from 0, positions 1 then
    // 2 give another digest than 2 then 1. The product wraps modulo 2^64, which is defined for
    // unsigned numbers.
    return (digest ^ quint64(position)) * 0x100000001b3ULL;
}

// Plain columns come first in layout order, then the shadow columns. With three fields of which 0
// and 2 have shadows, fieldOf is 0, 1, 2, 0, 2, and an index of 3 or more means a shadow, which is
// how row() tells them apart. The layout is held by reference and must outlive the table.
FloorDatabase::Table::Table(QString schemaName, const FileLayout& fileLayout)
    : schema(std::move(schemaName)), layout(fileLayout)
{
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        columns << sqlIdentifier(StructureCheck::columnName(layout.fields[i]));
        fieldOf.push_back(int(i));
    }
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        if (StructureCheck::hasShadowColumn(layout, int(i))) {
            columns << sqlIdentifier(StructureCheck::shadowColumnName(layout.fields[i]));
            fieldOf.push_back(int(i));
        }
    }
}

// The statements are listed in the order they must run: the table has to exist before its indexes,
// and the full-text definitions come last.
QStringList FloorDatabase::Table::createStatements() const
{
    const QString prefix = sqlIdentifier(schema) + QLatin1Char('.');
    QStringList definitions;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const bool text = layout.fields[std::size_t(fieldOf[std::size_t(c)])].isText();
        definitions << columns[c] + (text ? QStringLiteral(" TEXT NOT NULL DEFAULT ''")
                                          : QStringLiteral(" INTEGER NOT NULL DEFAULT 0"));
    }
    // This column is not in `columns`, so inserts leave it at 0; the rename statements add 1 to
    // it.
    definitions << QStringLiteral("zchange INTEGER NOT NULL DEFAULT 0");
    QStringList statements{QStringLiteral("PRAGMA ") + prefix + QStringLiteral("journal_mode=DELETE"),
                           QStringLiteral("CREATE TABLE ") + prefix + QStringLiteral("data(") +
                               definitions.join(QStringLiteral(", ")) + QLatin1Char(')')};
    // SQLite takes the schema on the index name and not after ON, where the table is looked up in
    // the index's own schema. A blank filter makes the index partial, so rows outside the filter
    // have no entry in it.
    for (const KeyDef& key : layout.keys) {
        QString sql =
            (key.unique ? QStringLiteral("CREATE UNIQUE INDEX ") : QStringLiteral("CREATE INDEX ")) + prefix +
            StructureCheck::indexName(layout, key) + QStringLiteral(" ON data(") +
            StructureCheck::keyTerms(layout, key).join(QStringLiteral(", ")) + QLatin1Char(')');
        const QString filter = StructureCheck::blankFilter(layout, key);
        if (!filter.isEmpty())
            sql += QStringLiteral(" WHERE ") + filter;
        statements << sql;
    }
    // The indexes that the list's orders by one field read their pages from.
    for (const auto& [name, sql] : StructureCheck::orderIndexes(layout, schema))
        statements << sql;
    // The full-text index and the triggers that keep it on changes and deletes. Added rows are indexed
    // as the program's bulk path indexes them: in one statement per batch (indexBatch).
    QStringList fullText = FullTextIndex(layout, schema).definitions();
    // The definition is dropped by its place in the list, so this depends on the order in which
    // definitions() returns them. A change to that order must be matched here.
    if (!fullText.isEmpty())
        fullText.removeAt(1);
    return statements + fullText;
}

// One mark stands for each entry of `columns`, in the same order as the cells row() makes, so cell
// c belongs to parameter c + 1. SQLite assigns the rowid, as the statement does not name it.
QString FloorDatabase::Table::insertStatement() const
{
    QStringList marks;
    for (qsizetype c = 0; c < columns.size(); ++c)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + sqlIdentifier(schema) + QStringLiteral(".data(") +
           columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES(") +
           marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

FloorDatabase::Row FloorDatabase::Table::row(const FieldValues& stored) const
{
    // Normalising comes first so that the plain and shadow cells of a field derive from the same
    // stored value.
    const FieldValues values = layout.normalised(stored);
    Row out;
    out.reserve(std::size_t(columns.size()));
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const std::size_t field = std::size_t(fieldOf[std::size_t(c)]);
        Cell cell;
        cell.isText = layout.fields[field].isText();
        // A shadow column holds a text's letter-case-free form, or a descending number negated.
        const bool shadow = c >= qsizetype(layout.fields.size());
        // Negating lets an ascending index give descending order: 5 and 9 become -5 and -9, and -9
        // sorts first.
        if (!cell.isText)
            cell.number = shadow ? -values[field].toLongLong() : values[field].toLongLong();
        else
            cell.text = (shadow ? keyFold(values[field].toString()) : values[field].toString()).toUtf8();
        out.push_back(cell);
    }
    return out;
}

FloorDatabase::FloorDatabase(const QString& path, Tables tables)
    : m_layout(locationsLayout()), m_locations(QStringLiteral("main"), locationsLayout()),
      m_categories(QStringLiteral("categories"), categoriesLayout()), m_tables(tables)
{
    // SQLite can return a handle even when opening fails, so it is closed on that path too. The
    // null m_db left behind is what isOpen() and lastError() test. With Tables::Existing nothing
    // is created here, and the tables must already be in the file.
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK ||
        (m_tables == Tables::Create && !create(m_locations))) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

FloorDatabase::~FloorDatabase()
{
    // This runs before the members are destroyed, so inserts kept by begin() may still be alive.
    // sqlite3_close_v2 puts off the real close until they are finalized, where sqlite3_close would
    // refuse. A null handle is a no-op.
    sqlite3_close_v2(m_db);
}

QString FloorDatabase::lastError() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("the floor database did not open");
}

bool FloorDatabase::exec(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool FloorDatabase::create(const Table& table)
{
    // Stops at the first statement that fails, leaving lastError() to tell about that one.
    for (const QString& sql : table.createStatements()) {
        if (!exec(sql.toUtf8().constData()))
            return false;
    }
    return true;
}

// Output row i is record i. The rows own the UTF-8 text that the inserts later bind by pointer, so
// the caller must keep them alive until the insert call returns.
std::vector<FloorDatabase::Row> FloorDatabase::rows(const std::vector<LocationRecord>& records) const
{
    std::vector<Row> out;
    out.reserve(records.size());
    for (const LocationRecord& record : records)
        out.push_back(m_locations.row(record.toValues()));
    return out;
}

std::vector<FloorDatabase::Row> FloorDatabase::categoryRows(const std::vector<CategoryRecord>& records) const
{
    std::vector<Row> out;
    out.reserve(records.size());
    for (const CategoryRecord& record : records)
        out.push_back(m_categories.row(record.toValues()));
    return out;
}

// Inserts the half-open range from `from` up to but not including `to`; an empty range succeeds.
// It opens no transaction and rolls nothing back, which is left to the callers.
bool FloorDatabase::insertRows(sqlite3_stmt* stmt, const std::vector<Row>& rows, std::size_t from,
                               std::size_t to)
{
    for (std::size_t i = from; i < to; ++i) {
        const Row& row = rows[i];
        for (std::size_t c = 0; c < row.size(); ++c) {
            // SQLITE_STATIC binds without a copy, which holds because `rows` outlives the step. A
            // reset keeps old bindings, but every column is bound again before the next step.
            if (row[c].isText)
                sqlite3_bind_text(stmt, int(c) + 1, row[c].text.constData(), int(row[c].text.size()),
                                  SQLITE_STATIC);
            else
                sqlite3_bind_int64(stmt, int(c) + 1, row[c].number);
        }
        // The statement has to be reset before it can be bound again, and after a failure too, so
        // that it is not left active when the caller rolls back.
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            sqlite3_reset(stmt);
            return false;
        }
        sqlite3_reset(stmt);
    }
    return true;
}

bool FloorDatabase::insertLocations(sqlite3_stmt* stmt, const std::vector<Row>& rows, std::size_t from,
                                    std::size_t to)
{
    // The highest rowid must be read before the inserts, since afterwards it would already count
    // the new rows. With 500 rows numbered 1 to 500, the catch-up statement is bound to 500; on an
    // empty table coalesce gives 0.
    const Statement last = prepare(m_db, QStringLiteral("SELECT coalesce(max(rowid), 0) FROM main.data"));
    const Statement index = prepare(m_db, FullTextIndex(m_layout, m_locations.schema).catchUpStatement());
    if (!last || !index || sqlite3_step(last.get()) != SQLITE_ROW)
        return false;
    sqlite3_bind_int64(index.get(), 1, sqlite3_column_int64(last.get(), 0));
    // The full-text statement runs only once all rows are in, and inside the caller's transaction,
    // so a rollback takes back both.
    return insertRows(stmt, rows, from, to) && sqlite3_step(index.get()) == SQLITE_DONE;
}

bool FloorDatabase::insert(const std::vector<Row>& rows, std::size_t perTransaction)
{
    const Statement stmt = prepare(m_db, m_locations.insertStatement());
    if (!stmt)
        return false;
    // With 1200 rows and 500 per transaction the ranges are 0 to 500, 500 to 1000 and 1000 to
    // 1200. perTransaction must be at least 1, or `first` would not advance. Batches already
    // committed stay when a later one fails.
    for (std::size_t first = 0; first < rows.size(); first += perTransaction) {
        if (!exec("BEGIN IMMEDIATE"))
            return false;
        if (!insertLocations(stmt.get(), rows, first, std::min(rows.size(), first + perTransaction))) {
            exec("ROLLBACK");
            return false;
        }
        if (!exec("COMMIT"))
            return false;
    }
    return true;
}

bool FloorDatabase::insertAtOnce(const std::vector<Row>& rows)
{
    // The lower bound of 1 keeps insert()'s step valid for an empty list. The bulk cache size
    // stays set afterwards.
    return setCacheKiB(RecordEngine::kBulkCacheKiB) && insert(rows, std::max<std::size_t>(1, rows.size()));
}

bool FloorDatabase::attachCategories(const QString& path)
{
    // The path is a bound value, so quotes in it need no escaping; the schema name cannot be bound
    // and is written as an identifier.
    const Statement stmt =
        prepare(m_db, QStringLiteral("ATTACH ?1 AS ") + sqlIdentifier(m_categories.schema));
    if (!stmt)
        return false;
    const QByteArray name = path.toUtf8();
    sqlite3_bind_text(stmt.get(), 1, name.constData(), int(name.size()), SQLITE_STATIC);
    // The attach must come first, because the create statements name the new schema. The flag is
    // set only when both worked, and the calls that write categories check it.
    m_categoriesAttached =
        sqlite3_step(stmt.get()) == SQLITE_DONE && (m_tables == Tables::Existing || create(m_categories));
    return m_categoriesAttached;
}

bool FloorDatabase::insertTogether(const std::vector<Row>& categories, const std::vector<Row>& locations)
{
    if (!m_categoriesAttached)
        return false;
    // Both inserts are prepared before BEGIN, so a failure up to here leaves no transaction to
    // undo.
    const Statement category = prepare(m_db, m_categories.insertStatement());
    const Statement location = prepare(m_db, m_locations.insertStatement());
    if (!category || !location || !exec("BEGIN IMMEDIATE"))
        return false;
    if (!insertRows(category.get(), categories, 0, categories.size()) ||
        !insertLocations(location.get(), locations, 0, locations.size())) {
        exec("ROLLBACK");
        return false;
    }
    return exec("COMMIT");
}

bool FloorDatabase::begin()
{
    // The inserts are kept as members so that the batches reuse them without preparing again. When
    // this returns false no transaction has been started.
    m_categoryInsert = prepare(m_db, m_categories.insertStatement());
    m_locationInsert = prepare(m_db, m_locations.insertStatement());
    const Statement last = prepare(m_db, QStringLiteral("SELECT coalesce(max(rowid), 0) FROM main.data"));
    if (!m_categoriesAttached || !m_categoryInsert || !m_locationInsert || !last ||
        sqlite3_step(last.get()) != SQLITE_ROW)
        return false;
    // Remembered for the whole run: commitIndexed() hands it to the catch-up statement, so it must
    // be read before the first batch adds rows.
    m_indexedBefore = sqlite3_column_int64(last.get(), 0);
    return exec("BEGIN IMMEDIATE");
}

bool FloorDatabase::addTogether(const std::vector<Row>& categories, const std::vector<Row>& locations)
{
    if (insertRows(m_categoryInsert.get(), categories, 0, categories.size()) &&
        insertRows(m_locationInsert.get(), locations, 0, locations.size()))
        return true;
    // This undoes the whole run, earlier batches included. The caller must then go back to
    // begin(), as further inserts would run outside a transaction.
    exec("ROLLBACK");
    return false;
}

bool FloorDatabase::commitIndexed()
{
    const Statement index = prepare(m_db, FullTextIndex(m_layout, m_locations.schema).catchUpStatement());
    // The run's inserts are finalized whether the commit works or not, so another run needs a new
    // begin().
    m_categoryInsert.reset();
    m_locationInsert.reset();
    if (index) {
        sqlite3_bind_int64(index.get(), 1, m_indexedBefore);
        // The full-text entries are written before COMMIT, so the rows and their entries become
        // permanent together or not at all.
        if (sqlite3_step(index.get()) == SQLITE_DONE && exec("COMMIT"))
            return true;
    }
    exec("ROLLBACK");
    return false;
}

bool FloorDatabase::setCacheKiB(int kib)
{
    QStringList schemas{m_locations.schema};
    if (m_categoriesAttached)
        schemas << m_categories.schema;
    for (const QString& schema : schemas)
        if (!exec((QStringLiteral("PRAGMA ") + sqlIdentifier(schema) + QStringLiteral(".cache_size = ") +
                   QString::number(-kib))
                      .toUtf8()
                      .constData()))
            return false;
    return true;
}

QString FloorDatabase::orderedSelect(int key) const
{
    const KeyDef& k = m_layout.keys[std::size_t(key)];
    // The rowid comes first because readInOrder() takes column 0 for its digest.
    QStringList select{QStringLiteral("rowid"), QStringLiteral("zchange")};
    for (const FieldDef& f : m_layout.fields)
        select << sqlIdentifier(StructureCheck::columnName(f));
    QString sql =
        QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM data");
    // SQLite can use a partial index only when the query's condition implies the index's own, so
    // the filter is repeated. Rows it excludes are therefore not read or counted.
    const QString filter = StructureCheck::blankFilter(m_layout, k);
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter;
    // The rowid settles ties between equal keys, so the order is fully determined. Index entries
    // end in the rowid as well, so the index can supply this order without a sort.
    return sql + QStringLiteral(" ORDER BY ") +
           StructureCheck::keyTerms(m_layout, k).join(QStringLiteral(", ")) + QStringLiteral(", rowid");
}

qint64 FloorDatabase::readInOrder(int key, quint64* order)
{
    const Statement stmt = prepare(m_db, orderedSelect(key));
    if (!stmt)
        return -1;
    const int columns = sqlite3_column_count(stmt.get());
    qint64 rows = 0;
    qint64 bytes = 0;
    *order = 0;
    int rc;
    // The last return code is kept, because a loop that ends on an error must give -1 and not the
    // rows read so far.
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        ++rows;
        *order = orderDigest(*order, sqlite3_column_int64(stmt.get(), 0));
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt.get(), c) == SQLITE_TEXT) {
                // SQLite ends the text with a zero byte, so text[0] can be read for an empty value
                // too and then adds 0.
                const unsigned char* text = sqlite3_column_text(stmt.get(), c);
                bytes += sqlite3_column_bytes(stmt.get(), c) + (text[0] & 1);
            } else {
                bytes += sqlite3_column_int64(stmt.get(), c) & 1;
            }
        }
    }
    // The byte count keeps the column reads from being optimised away.
    return rc == SQLITE_DONE && bytes >= 0 ? rows : -1;
}

namespace {

// UPDATE of the text field that leads a key, and of its shadow column, from the old folded name to
// the new name, through the key's index (whose blank filter it repeats).
QString renameIn(const QString& table, const FileLayout& layout, int key)
{
    const KeyDef& k = layout.keys[std::size_t(key)];
    const FieldDef& field = layout.fields[std::size_t(k.components.front().field)];
    const QString shadow = sqlIdentifier(StructureCheck::shadowColumnName(field));
    const QString filter = StructureCheck::blankFilter(layout, k);
    // Rows are matched on the folded name, so spellings that differ only in letter case move
    // together. The plain and shadow columns are set in the same UPDATE to keep them in step.
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
           sqlIdentifier(StructureCheck::columnName(field)) + QStringLiteral(" = ?1, ") + shadow +
           QStringLiteral(" = ?2, zchange = zchange + 1 WHERE ") + shadow + QStringLiteral(" = ?3") +
           (filter.isEmpty() ? QString() : QStringLiteral(" AND ") + filter);
}

} // namespace

QString FloorDatabase::renameStatement() const
{
    // An unqualified name is looked up in main before attached files, so this reaches the
    // locations and not the categories table, which is also called data.
    return renameIn(QStringLiteral("data"), m_layout, LocationKey::ByCategory);
}

QString FloorDatabase::categoryRenameStatement() const
{
    return renameIn(sqlIdentifier(m_categories.schema) + QStringLiteral(".data"), m_categories.layout,
                    CategoryKey::ByCategory);
}

qint64 FloorDatabase::renameCategory(const QString& from, const QString& to, int cacheKiB, int idleCacheKiB)
{
    const Statement locations = prepare(m_db, renameStatement());
    const Statement category = prepare(m_db, categoryRenameStatement());
    if (!m_categoriesAttached || !locations || !category || !setCacheKiB(cacheKiB))
        return -1;
    const QByteArray name = to.toUtf8();
    const QByteArray folded = keyFold(to).toUtf8();
    const QByteArray old = keyFold(from).toUtf8();
    qint64 moved = -1;
    if (exec("BEGIN IMMEDIATE")) {
        bool ok = true;
        // The locations must come last: sqlite3_changes64 below reports only the latest UPDATE,
        // and the result is the number of locations moved. Once one step fails the next is
        // skipped. A name that matches no row is no error and gives 0.
        for (sqlite3_stmt* stmt : {category.get(), locations.get()}) {
            sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, folded.constData(), int(folded.size()), SQLITE_STATIC);
            sqlite3_bind_text(stmt, 3, old.constData(), int(old.size()), SQLITE_STATIC);
            ok = ok && sqlite3_step(stmt) == SQLITE_DONE;
        }
        const qint64 changed = sqlite3_changes64(m_db);
        if (ok && exec("COMMIT"))
            moved = changed;
        else
            exec("ROLLBACK");
    }
    // The idle cache size is put back after a commit and after a rollback alike.
    return setCacheKiB(idleCacheKiB) ? moved : -1;
}

QString FloorDatabase::pragma(const QString& name, const QString& schema) const
{
    const Statement stmt =
        prepare(m_db, QStringLiteral("PRAGMA ") + sqlIdentifier(schema) + QLatin1Char('.') + name);
    if (!stmt || sqlite3_step(stmt.get()) != SQLITE_ROW)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
}

} // namespace zendrel::bench
