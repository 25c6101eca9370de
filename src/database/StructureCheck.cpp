/*
 * Defines how a FileLayout becomes SQLite tables, columns and indexes, and tests whether a file
 * has just that structure. The same functions produce the SQL that createLayout() and
 * rebuildKeys() run and the text that check() compares with sqlite_master, so the two sides cannot
 * drift apart. check() goes from the layout row to columns, indexes, companion tables and the
 * full-text index, and stops at the first difference. Changes run through runAtomically(), which
 * leaves either all of a list of statements in effect or none.
 */
#include "database/StructureCheck.h"

#include "database/FullTextIndex.h"

#include <algorithm>
#include <map>
#include <set>
#include <sqlite3.h>

namespace zendrel::StructureCheck {

namespace {

const QString kDataTable = QStringLiteral("data");
const QString kLayoutTable = QStringLiteral("zendrel_layout");

// Reads the connection's last error, so it must be called before anything else runs on db.
EngineStatus errorOf(sqlite3* db)
{
    return EngineStatus::fromSqlite(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

// For a file that this layout cannot read at all, unlike KeysDamaged, which marks structures that
// rebuildKeys() makes again.
EngineStatus foreign(const QString& why)
{
    return EngineStatus::failure(EngineResult::NotADatabase, SQLITE_NOTADB, why);
}

QString qualified(const QString& schema, const QString& name)
{
    return sqlIdentifier(schema) + QLatin1Char('.') + sqlIdentifier(name);
}

// Stops at the first failure and leaves the earlier statements in effect; runAtomically() supplies
// the savepoint that undoes them.
int execAll(sqlite3* db, const QStringList& statements)
{
    for (const QString& sql : statements) {
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

QStringList createIndexStatements(const QString& schema, const FileLayout& layout)
{
    QStringList out;
    for (const KeyDef& key : layout.keys)
        out << indexDefinition(layout, key, schema);
    for (const auto& [name, sql] : orderIndexes(layout, schema))
        out << sql;
    return out;
}

// The key whose components are `fields`, ascending; null when there is none.
const KeyDef* keyOver(const FileLayout& layout, const std::vector<int>& fields)
{
    for (const KeyDef& key : layout.keys) {
        // Sizes are compared first, which keeps the loop within the components. For fields {2, 5}
        // a key over 2 then 5 matches, but not one over 5 then 2, nor one over 2, 5 and 7.
        bool same = key.components.size() == fields.size();
        for (std::size_t i = 0; same && i < fields.size(); ++i)
            same = key.components[i].field == fields[i] && !key.components[i].descending;
        if (same)
            return &key;
    }
    return nullptr;
}

const KeyDef* soleKey(const FileLayout& layout, int field)
{
    return keyOver(layout, {field});
}

} // namespace

QString columnName(const FieldDef& field)
{
    return field.name;
}

// A text field city gets "city_k" and a number amount gets "amount_d". These names are part of the
// stored file, so a change here makes existing files fail the column check.
QString shadowColumnName(const FieldDef& field)
{
    return field.name + (field.type == FieldType::Text ? QStringLiteral("_k") : QStringLiteral("_d"));
}

// A text field has a shadow column when some key holds it, a number only when some key holds it
// descending, and a memo has none. expectedColumns() relies on this to create the columns that
// keyTerms() names.
bool hasShadowColumn(const FileLayout& layout, int field)
{
    const FieldType type = layout.fields[std::size_t(field)].type;
    if (type == FieldType::Memo)
        return false;
    for (const KeyDef& key : layout.keys)
        for (const KeyComponent& c : key.components)
            if (c.field == field && (type == FieldType::Text || c.descending))
                return true;
    return false;
}

// Gives the columns of the key's index in component order. A key over text city and descending
// number amount gives "city_k", "amount_d", both read ascending.
QStringList keyTerms(const FileLayout& layout, const KeyDef& key)
{
    QStringList terms;
    for (const KeyComponent& c : key.components) {
        const FieldDef& f = layout.fields[std::size_t(c.field)];
        // Descending text keys do not occur in the layouts; a descending number has a negated column, so
        // that a reading position compares plain columns and seeks the index.
        if (f.type == FieldType::Text || c.descending)
            terms << sqlIdentifier(shadowColumnName(f));
        else
            terms << sqlIdentifier(columnName(f));
    }
    return terms;
}

// The terms are joined with OR, so a row is left out only when all components are blank. For city
// and amount the filter is ("city_k" <> '' OR "amount" <> 0): a row with no city and amount 5
// stays in. A number is tested on its plain column even when descending, since a negated zero is
// still zero.
QString blankFilter(const FileLayout& layout, const KeyDef& key)
{
    if (!key.blankExcluded)
        return QString();
    QStringList parts;
    for (const KeyComponent& c : key.components) {
        const FieldDef& f = layout.fields[std::size_t(c.field)];
        parts << (f.type == FieldType::Text ? sqlIdentifier(shadowColumnName(f)) + QStringLiteral(" <> ''")
                                            : sqlIdentifier(columnName(f)) + QStringLiteral(" <> 0"));
    }
    return QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString indexName(const FileLayout& layout, const KeyDef& key)
{
    Q_UNUSED(layout);
    return QStringLiteral("key_") + key.name;
}

// check() compares this text character by character with the stored one, so even a change of
// spacing or quoting makes the indexes of existing files count as damaged.
QString indexDefinition(const FileLayout& layout, const KeyDef& key, const QString& schema)
{
    // Without a schema, the text is the one SQLite keeps in sqlite_master for the index.
    const QString name =
        schema.isEmpty() ? sqlIdentifier(indexName(layout, key)) : qualified(schema, indexName(layout, key));
    // SQLite takes the schema on the index name only and looks for the table in that same schema,
    // which is why the table name stands unqualified.
    QString sql = key.unique ? QStringLiteral("CREATE UNIQUE INDEX ") : QStringLiteral("CREATE INDEX ");
    sql += name + QStringLiteral(" ON ") + sqlIdentifier(kDataTable) + QLatin1Char('(') +
           keyTerms(layout, key).join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString filter = blankFilter(layout, key);
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter;
    return sql;
}

// A text field is ordered by its shadow column, which exists only where some key holds the field.
// A text field listed in orderFields must therefore belong to a key.
QString orderTerm(const FileLayout& layout, int field)
{
    const FieldDef& f = layout.fields[std::size_t(field)];
    return sqlIdentifier(f.isText() ? shadowColumnName(f) : columnName(f));
}

// True when the field's own key leaves blanks out and the field is also used for ordering. The
// key's index then holds the non-blank rows and the "blanks_" index from orderIndexes() the
// others, and the two together cover the table.
bool readsInTwoRanges(const FileLayout& layout, int field)
{
    const KeyDef* key = soleKey(layout, field);
    return key && key->blankExcluded &&
           std::find(layout.orderFields.begin(), layout.orderFields.end(), field) != layout.orderFields.end();
}

// For a text field city this gives "city_k" = '' or "city_k" <> ''. The wording follows the WHERE
// clauses of the partial indexes, because SQLite uses such an index only when the query's own
// condition implies the index's.
QString blankCondition(const FileLayout& layout, int field, bool blank)
{
    const QString empty =
        layout.fields[std::size_t(field)].isText() ? QStringLiteral("''") : QStringLiteral("0");
    return orderTerm(layout, field) + (blank ? QStringLiteral(" = ") : QStringLiteral(" <> ")) + empty;
}

// Adds the indexes that ordering needs beyond the keys: one per order field, then one per pair of
// range field and order field.
std::vector<std::pair<QString, QString>> orderIndexes(const FileLayout& layout, const QString& schema)
{
    std::vector<std::pair<QString, QString>> out;
    for (int field : layout.orderFields) {
        const KeyDef* key = soleKey(layout, field);
        // A key over this field alone that holds blanks too already lists all rows in order, so
        // another index would only repeat it.
        if (key && !key->blankExcluded)
            continue;
        // A field with a key that excludes blanks gets "blanks_" and its name, limited to the
        // blank rows below; a field without a key of its own gets a full "order_" index.
        const QString name = (key ? QStringLiteral("blanks_") : QStringLiteral("order_")) +
                             layout.fields[std::size_t(field)].name;
        QString sql = QStringLiteral("CREATE INDEX ") +
                      (schema.isEmpty() ? sqlIdentifier(name) : qualified(schema, name)) +
                      QStringLiteral(" ON ") + sqlIdentifier(kDataTable) + QLatin1Char('(') +
                      orderTerm(layout, field) + QLatin1Char(')');
        if (key)
            sql += QStringLiteral(" WHERE ") + blankCondition(layout, field, true);
        out.push_back({name, sql});
    }
    for (int range : layout.orderRangeFields) {
        for (int field : layout.orderFields) {
            // With range field 1 and order fields 1 and 4, only the pair (1, 4) is left, and it
            // too is skipped when an ascending key over exactly 1 and 4 exists.
            if (field == range || keyOver(layout, {range, field}))
                continue;
            const QString name = QStringLiteral("order_") + layout.fields[std::size_t(range)].name +
                                 QLatin1Char('_') + layout.fields[std::size_t(field)].name;
            out.push_back({name, QStringLiteral("CREATE INDEX ") +
                                     (schema.isEmpty() ? sqlIdentifier(name) : qualified(schema, name)) +
                                     QStringLiteral(" ON ") + sqlIdentifier(kDataTable) + QLatin1Char('(') +
                                     orderTerm(layout, range) + QStringLiteral(", ") +
                                     orderTerm(layout, field) + QLatin1Char(')')});
        }
    }
    return out;
}

// Identifies the file from its table names and its layout row, and sets *version only on success.
EngineStatus storedVersion(sqlite3* db, const QString& schema, const FileLayout& layout, int* version)
{
    std::set<QString> tables;
    {
        SqliteStatement stmt(db, QStringLiteral("SELECT name FROM ") +
                                     qualified(schema, QStringLiteral("sqlite_master")) +
                                     QStringLiteral(" WHERE type = 'table'"));
        if (!stmt.isValid())
            return errorOf(db);
        int rc;
        while ((rc = stmt.step()) == SQLITE_ROW)
            tables.insert(stmt.columnText(0));
        if (rc != SQLITE_DONE)
            return errorOf(db);
    }
    // A database without tables, such as a zero-length file, is reported apart from a foreign one
    // so that a caller can tell the two cases.
    if (tables.empty())
        return EngineStatus::failure(EngineResult::NoRecord, 0, QStringLiteral("Empty database"));
    if (!tables.count(kLayoutTable) || !tables.count(kDataTable))
        return foreign(QStringLiteral("The file holds another program's data"));

    SqliteStatement row(db, QStringLiteral("SELECT record, version, signature FROM ") +
                                qualified(schema, kLayoutTable));
    // Another program may use the same table names, so a query that does not compile, for instance
    // for want of a column, is taken as a foreign file.
    if (!row.isValid())
        return foreign(QStringLiteral("The file's layout row is not ours: ") +
                       QString::fromUtf8(sqlite3_errmsg(db)));
    const int rc = row.step();
    if (rc != SQLITE_ROW)
        return rc == SQLITE_DONE ? foreign(QStringLiteral("The file names no layout")) : errorOf(db);
    if (row.columnText(0) != layout.recordName)
        return foreign(
            QStringLiteral("The file holds %1 records, not %2").arg(row.columnText(0), layout.recordName));
    // This test comes before atVersion(), which is thus asked only for versions up to the
    // program's own. With the program at 5, a file at 3 is compared with the signature of version
    // 3 and passes; check() then reports it as older.
    if (row.columnInt(1) > layout.version)
        return foreign(
            QStringLiteral("The file was written by a newer version (layout %1)").arg(row.columnInt(1)));
    // The fields and keys as the file's own version stored them.
    if (row.columnText(2) != layout.atVersion(int(row.columnInt(1))).signature())
        return foreign(QStringLiteral("The file's record layout differs from this program's"));
    *version = int(row.columnInt(1));
    return EngineStatus::success();
}

// A shadow column follows its field, and zchange comes last. The defaults are written as SQL text,
// '' with its quotes, because that is how SQLite reports them to storedColumns().
std::vector<StoredColumn> expectedColumns(const FileLayout& layout)
{
    std::vector<StoredColumn> columns;
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        const FieldDef& f = layout.fields[i];
        const QString type = f.isText() ? QStringLiteral("TEXT") : QStringLiteral("INTEGER");
        const QString blank = f.isText() ? QStringLiteral("''") : QStringLiteral("0");
        columns.push_back({columnName(f), type, blank});
        if (hasShadowColumn(layout, int(i)))
            columns.push_back({shadowColumnName(f), type, blank});
    }
    columns.push_back({QStringLiteral("zchange"), QStringLiteral("INTEGER"), QStringLiteral("0")});
    return columns;
}

QString columnDefinition(const StoredColumn& column)
{
    return sqlIdentifier(column.name) + QLatin1Char(' ') + column.type +
           QStringLiteral(" NOT NULL DEFAULT ") + column.defaultValue;
}

// Built without a schema to match the stored text, and keyed by name so that comparing with
// storedIndexes() does not depend on order.
std::map<QString, QString> expectedIndexes(const FileLayout& layout)
{
    std::map<QString, QString> out;
    for (const KeyDef& key : layout.keys)
        out[indexName(layout, key)] = indexDefinition(layout, key, QString());
    for (const auto& [name, sql] : orderIndexes(layout, QString()))
        out[name] = sql;
    return out;
}

EngineStatus storedColumns(sqlite3* db, const QString& schema, std::vector<StoredColumn>* columns)
{
    // table_xinfo also lists hidden and generated columns, which table_info omits, so an added one
    // shows up as a difference.
    SqliteStatement stmt(
        db, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_xinfo(") +
                sqlLiteral(kDataTable) + QStringLiteral(", ") + sqlLiteral(schema) + QLatin1Char(')'));
    if (!stmt.isValid())
        return errorOf(db);
    int rc;
    while ((rc = stmt.step()) == SQLITE_ROW) {
        // A column that may be null or is a key of its own is not one that this program made.
        const QString type =
            stmt.columnInt(2) && !stmt.columnInt(4) ? stmt.columnText(1).toUpper() : QStringLiteral("?");
        // The "?" equals neither TEXT nor INTEGER, so such a column makes the comparison in
        // check() fail. Rows are added to *columns without clearing it, so the caller passes an
        // empty vector.
        columns->push_back({stmt.columnText(0), type, stmt.columnText(3)});
    }
    return rc == SQLITE_DONE ? EngineStatus::success() : errorOf(db);
}

QString companionTableDefinition(const CompanionTableDef& table, const QString& schema)
{
    return QStringLiteral("CREATE TABLE ") +
           (schema.isEmpty() ? sqlIdentifier(table.name) : qualified(schema, table.name)) +
           QStringLiteral("(position INTEGER PRIMARY KEY, ") + table.columns + QLatin1Char(')');
}

// Each companion table as this program defines it: its rows are read by column name.
EngineStatus checkCompanionTables(sqlite3* db, const QString& schema, const FileLayout& layout)
{
    for (const CompanionTableDef& table : layout.companionTables) {
        SqliteStatement stmt(db, QStringLiteral("SELECT sql FROM ") +
                                     qualified(schema, QStringLiteral("sqlite_master")) +
                                     QStringLiteral(" WHERE type = 'table' AND name = ?"));
        if (!stmt.isValid())
            return errorOf(db);
        stmt.bind(1, table.name);
        const int rc = stmt.step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return errorOf(db);
        // SQLITE_DONE means that the table does not exist, which counts the same as a different
        // definition. It is tested first, as there is then no row to read.
        if (rc == SQLITE_DONE || stmt.columnText(0) != companionTableDefinition(table, QString()))
            return EngineStatus::failure(
                EngineResult::KeysDamaged, SQLITE_CORRUPT_INDEX,
                QStringLiteral("The table %1 does not match the layout").arg(table.name));
    }
    return EngineStatus::success();
}

EngineStatus storedIndexes(sqlite3* db, const QString& schema, std::map<QString, QString>* indexes)
{
    // Indexes without SQL text are those SQLite makes itself for constraints; they belong to their
    // table and are neither compared nor dropped.
    SqliteStatement stmt(
        db, QStringLiteral("SELECT name, sql FROM ") + qualified(schema, QStringLiteral("sqlite_master")) +
                QStringLiteral(" WHERE type = 'index' AND tbl_name = 'data' AND sql IS NOT NULL"));
    if (!stmt.isValid())
        return errorOf(db);
    int rc;
    while ((rc = stmt.step()) == SQLITE_ROW)
        (*indexes)[stmt.columnText(0)] = stmt.columnText(1);
    return rc == SQLITE_DONE ? EngineStatus::success() : errorOf(db);
}

// The order of the tests decides the result when several things differ: a file that cannot be read
// is reported before one whose keys can be rebuilt.
EngineStatus check(sqlite3* db, const QString& schema, const FileLayout& layout)
{
    int version = 0;
    if (EngineStatus s = storedVersion(db, schema, layout, &version); !s.ok())
        return s;
    // An older file may rightly have other columns and indexes, so it is reported here, before
    // they are compared with the current layout.
    if (version < layout.version)
        return EngineStatus::failure(
            EngineResult::OlderLayout, SQLITE_SCHEMA,
            QStringLiteral("The file has layout %1 of %2").arg(version).arg(layout.version));

    // The columns, each with its type and default, in any order: a column missing or changed would
    // make statements fail or read wrong values.
    std::vector<StoredColumn> columns;
    if (EngineStatus s = storedColumns(db, schema, &columns); !s.ok())
        return s;
    // Comparing the vectors goes position by position, so both are sorted by name to make the
    // column order irrelevant.
    const auto byName = [](const StoredColumn& a, const StoredColumn& b) { return a.name < b.name; };
    std::vector<StoredColumn> expected = expectedColumns(layout);
    std::sort(columns.begin(), columns.end(), byName);
    std::sort(expected.begin(), expected.end(), byName);
    if (columns != expected)
        return foreign(QStringLiteral("The file's columns differ from this program's layout"));

    // Every index as this program defines it; anything else is rebuilt.
    std::map<QString, QString> indexes;
    if (EngineStatus s = storedIndexes(db, schema, &indexes); !s.ok())
        return s;
    if (indexes != expectedIndexes(layout))
        return EngineStatus::failure(EngineResult::KeysDamaged, SQLITE_CORRUPT_INDEX,
                                     QStringLiteral("The keys do not match the layout"));

    if (EngineStatus s = checkCompanionTables(db, schema, layout); !s.ok())
        return s;
    // The full-text index's table and its triggers.
    return FullTextIndex(layout, schema).check(db);
}

// Expects a schema without these tables: CREATE TABLE fails on an existing one, and the savepoint
// then undoes the whole list. Tables come before the indexes and full-text definitions that refer
// to them.
EngineStatus createLayout(sqlite3* db, const QString& schema, const FileLayout& layout)
{
    QStringList columns;
    for (const StoredColumn& c : expectedColumns(layout))
        columns << columnDefinition(c);

    QStringList statements;
    statements << QStringLiteral("CREATE TABLE ") + qualified(schema, kDataTable) + QLatin1Char('(') +
                      columns.join(QStringLiteral(", ")) + QLatin1Char(')');
    statements << QStringLiteral("CREATE TABLE ") + qualified(schema, kLayoutTable) +
                      QStringLiteral(
                          "(record TEXT NOT NULL, version INTEGER NOT NULL, signature TEXT NOT NULL)");
    // The layout row is our own text, quoted as a literal.
    statements << QStringLiteral("INSERT INTO ") + qualified(schema, kLayoutTable) +
                      QStringLiteral(" VALUES(") + sqlLiteral(layout.recordName) + QStringLiteral(", ") +
                      QString::number(layout.version) + QStringLiteral(", ") +
                      sqlLiteral(layout.signature()) + QLatin1Char(')');
    statements << createIndexStatements(schema, layout);
    statements << FullTextIndex(layout, schema).definitions();
    for (const CompanionTableDef& table : layout.companionTables)
        statements << companionTableDefinition(table, schema);
    statements << QStringLiteral("PRAGMA ") + sqlIdentifier(schema) + QStringLiteral(".application_id = ") +
                      QString::number(kApplicationId);
    return runAtomically(db, statements);
}

// Drops the indexes that storedIndexes() would list, known to the layout or not, and creates the
// expected ones. If records repeat the value of a unique key, creating its index fails and the
// rollback brings the old indexes back.
EngineStatus rebuildKeys(sqlite3* db, const QString& schema, const FileLayout& layout)
{
    QStringList statements;
    {
        // The names are gathered first and the statement is finalized at the end of this block,
        // since SQLite refuses to drop an index while a query is still running on the connection.
        SqliteStatement stmt(
            db, QStringLiteral("SELECT name FROM ") + qualified(schema, QStringLiteral("sqlite_master")) +
                    QStringLiteral(" WHERE type = 'index' AND tbl_name = 'data' AND sql IS NOT NULL"));
        if (!stmt.isValid())
            return errorOf(db);
        while (stmt.step() == SQLITE_ROW)
            statements << QStringLiteral("DROP INDEX ") + qualified(schema, stmt.columnText(0));
    }
    statements << createIndexStatements(schema, layout);
    // A companion table defined otherwise holds nothing the records need: it is made afresh.
    if (checkCompanionTables(db, schema, layout).result == EngineResult::KeysDamaged) {
        // One table that differs causes all companion tables to be remade empty. IF EXISTS covers
        // a table that is missing.
        for (const CompanionTableDef& table : layout.companionTables)
            statements << QStringLiteral("DROP TABLE IF EXISTS ") + qualified(schema, table.name)
                       << companionTableDefinition(table, schema);
    }
    if (EngineStatus s = runAtomically(db, statements); !s.ok())
        return s;
    // Runs after the savepoint has been released, so a failure here does not undo the rebuilt
    // keys.
    return FullTextIndex(layout, schema).build(db);
}

// A savepoint works both inside a caller's transaction and outside one, where BEGIN would fail in
// the first case.
EngineStatus runAtomically(sqlite3* db, const QStringList& statements)
{
    if (execAll(db, {QStringLiteral("SAVEPOINT zendrel_layout")}) != SQLITE_OK)
        return errorOf(db);
    if (execAll(db, statements) != SQLITE_OK) {
        // The status is taken before the rollback, whose own statements would replace the
        // connection's last error.
        const EngineStatus status = errorOf(db);
        // ROLLBACK TO undoes the changes but keeps the savepoint open, so RELEASE must follow to
        // remove it.
        execAll(db, {QStringLiteral("ROLLBACK TO zendrel_layout"), QStringLiteral("RELEASE zendrel_layout")});
        return status;
    }
    // Outside a transaction this release is the commit, so errors in writing the file can first
    // appear here.
    if (execAll(db, {QStringLiteral("RELEASE zendrel_layout")}) != SQLITE_OK)
        return errorOf(db);
    return EngineStatus::success();
}

} // namespace zendrel::StructureCheck
