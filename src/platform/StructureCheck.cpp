/*
 * Creates, verifies and repairs the tables and indexes that a FileLayout calls for in one schema
 * of an SQLite connection. createLayout() writes the data table, a one-row table describing the
 * layout, and the indexes; check() later compares a file with the same layout, and rebuildKeys()
 * replaces the indexes. All three take index names from indexName() or the statements built on it,
 * and the two that write go through runAtomically(), so a failure leaves the schema as it was.
 * FileStructureMaintenance, at the end, only records calls and answers from that record.
 */
#include "platform/StructureCheck.h"

#include <set>

namespace zendrel::StructureCheck {

namespace {

const QString kDataTable = QStringLiteral("data");
const QString kLayoutTable = QStringLiteral("zendrel_layout");

// SQLite keeps one last error per connection, so this must be called before anything else runs on
// `db`.
EngineStatus errorOf(sqlite3* db)
{
    return EngineStatus::fromSqlite(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

EngineStatus foreign(const QString& why)
{
    return EngineStatus::failure(EngineResult::NotADatabase, SQLITE_NOTADB, why);
}

QString qualified(const QString& schema, const QString& name)
{
    return sqlIdentifier(schema) + QLatin1Char('.') + sqlIdentifier(name);
}

// Stops at the first failing statement, which leaves its error on the connection for errorOf().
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
    for (const KeyDef& key : layout.keys) {
        QString sql = key.unique ? QStringLiteral("CREATE UNIQUE INDEX ") : QStringLiteral("CREATE INDEX ");
        // SQLite takes the schema on the index name only; the table after ON is looked up in that
        // same schema and must stand unqualified.
        sql += qualified(schema, indexName(layout, key)) + QStringLiteral(" ON ") + sqlIdentifier(kDataTable) +
               QLatin1Char('(') + keyTerms(layout, key).join(QStringLiteral(", ")) + QLatin1Char(')');
        const QString filter = blankFilter(layout, key);
        // Rows that fail the filter stay out of the index, so a unique key still admits many
        // records whose key is blank.
        if (!filter.isEmpty())
            sql += QStringLiteral(" WHERE ") + filter;
        out << sql;
    }
    return out;
}

// Runs `statements` as one unit: inside the caller's transaction as a savepoint, else on its own.
EngineStatus runAtomically(sqlite3* db, const QStringList& statements)
{
    // With no transaction open, SAVEPOINT starts one; inside the caller's it only nests, and the
    // caller still decides on the commit.
    if (execAll(db, {QStringLiteral("SAVEPOINT zendrel_layout")}) != SQLITE_OK)
        return errorOf(db);
    if (execAll(db, statements) != SQLITE_OK) {
        // Read before the rollback, whose own statements would overwrite the error.
        const EngineStatus status = errorOf(db);
        // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes it.
        execAll(db, {QStringLiteral("ROLLBACK TO zendrel_layout"), QStringLiteral("RELEASE zendrel_layout")});
        return status;
    }
    // Releasing an outermost savepoint commits, so this step can fail on its own.
    if (execAll(db, {QStringLiteral("RELEASE zendrel_layout")}) != SQLITE_OK)
        return errorOf(db);
    return EngineStatus::success();
}

} // namespace

QString columnName(const FieldDef& field)
{
    return field.name;
}

QString shadowColumnName(const FieldDef& field)
{
    return field.name + (field.type == FieldType::Text ? QStringLiteral("_k") : QStringLiteral("_d"));
}

// A text field has a shadow column as soon as one key uses it, a number only when some key takes
// it descending. The table and the key terms must agree on this, or an index would name a column
// that does not exist.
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

// A record is left out only when every component is blank: a text A and a number B give (A_k <> ''
// OR B <> 0), so an empty A with B = 5 is still indexed. A descending number is tested in its
// plain column, as zero negated is still zero.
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
    // check() compares these names with those in the file, so another prefix would make existing
    // files report damaged keys.
    return QStringLiteral("key_") + key.name;
}

// Runs from the coarsest test to the finest, and the kind of failure tells the caller what to do
// next: NoRecord for a database without tables, NotADatabase for contents that are not this
// layout's, KeysDamaged when only the indexes differ.
EngineStatus check(sqlite3* db, const QString& schema, const FileLayout& layout)
{
    std::set<QString> tables;
    std::set<QString> indexes;
    {
        SqliteStatement stmt(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM ") +
                                     qualified(schema, QStringLiteral("sqlite_master")));
        if (!stmt.isValid())
            return errorOf(db);
        int rc;
        while ((rc = stmt.step()) == SQLITE_ROW) {
            const QString type = stmt.columnText(0);
            if (type == QLatin1String("table"))
                tables.insert(stmt.columnText(1));
            else if (type == QLatin1String("index") && stmt.columnText(2) == kDataTable &&
                     !stmt.columnText(3).isEmpty())
                indexes.insert(stmt.columnText(1));
        }
        if (rc != SQLITE_DONE)
            return errorOf(db);
    }
    if (tables.empty())
        return EngineStatus::failure(EngineResult::NoRecord, 0, QStringLiteral("Empty database"));
    if (!tables.count(kLayoutTable) || !tables.count(kDataTable))
        return foreign(QStringLiteral("The file holds another program's data"));

    SqliteStatement row(db, QStringLiteral("SELECT record, version, signature FROM ") +
                                qualified(schema, kLayoutTable));
    if (!row.isValid())
        return errorOf(db);
    const int rc = row.step();
    if (rc != SQLITE_ROW)
        return rc == SQLITE_DONE ? foreign(QStringLiteral("The file names no layout")) : errorOf(db);
    if (row.columnText(0) != layout.recordName)
        return foreign(QStringLiteral("The file holds %1 records, not %2").arg(row.columnText(0), layout.recordName));
    // Tested before the signature, so that a newer file is reported as newer and not merely as
    // different. With layout version 3, a file of version 4 stops here; one of version 2 goes on
    // and passes if its signature is equal.
    if (row.columnInt(1) > layout.version)
        return foreign(QStringLiteral("The file was written by a newer version (layout %1)").arg(row.columnInt(1)));
    if (row.columnText(2) != layout.signature())
        return foreign(QStringLiteral("The file's record layout differs from this program's"));

    std::set<QString> expected;
    for (const KeyDef& key : layout.keys)
        expected.insert(indexName(layout, key));
    // The sets must be equal, so a missing index and a surplus one both count as damage. The
    // comparison is by name.
    if (indexes != expected)
        return EngineStatus::failure(EngineResult::KeysDamaged, SQLITE_CORRUPT_INDEX,
                                     QStringLiteral("The keys do not match the layout"));
    return EngineStatus::success();
}

// Expects a schema without these two tables, since CREATE TABLE fails on an existing one and the
// whole creation is then undone.
EngineStatus createLayout(sqlite3* db, const QString& schema, const FileLayout& layout)
{
    QStringList columns;
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        const FieldDef& f = layout.fields[i];
        if (f.isText()) {
            columns << sqlIdentifier(columnName(f)) + QStringLiteral(" TEXT NOT NULL DEFAULT ''");
            // Each shadow column follows directly after the field it belongs to and has the same
            // type.
            if (hasShadowColumn(layout, int(i)))
                columns << sqlIdentifier(shadowColumnName(f)) + QStringLiteral(" TEXT NOT NULL DEFAULT ''");
        } else {
            columns << sqlIdentifier(columnName(f)) + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
            if (hasShadowColumn(layout, int(i)))
                columns << sqlIdentifier(shadowColumnName(f)) + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
        }
    }
    columns << QStringLiteral("zchange INTEGER NOT NULL DEFAULT 0");

    QStringList statements;
    statements << QStringLiteral("CREATE TABLE ") + qualified(schema, kDataTable) + QLatin1Char('(') +
                      columns.join(QStringLiteral(", ")) + QLatin1Char(')');
    statements << QStringLiteral("CREATE TABLE ") + qualified(schema, kLayoutTable) +
                      QStringLiteral("(record TEXT NOT NULL, version INTEGER NOT NULL, signature TEXT NOT NULL)");
    // The layout row is our own text, quoted as a literal.
    statements << QStringLiteral("INSERT INTO ") + qualified(schema, kLayoutTable) + QStringLiteral(" VALUES(") +
                      sqlLiteral(layout.recordName) + QStringLiteral(", ") + QString::number(layout.version) +
                      QStringLiteral(", ") + sqlLiteral(layout.signature()) + QLatin1Char(')');
    // The indexes come after the data table because they name its columns.
    statements << createIndexStatements(schema, layout);
    // The id is stored in the database header and is written under the same savepoint, so a
    // rollback takes it back too.
    statements << QStringLiteral("PRAGMA ") + sqlIdentifier(schema) + QStringLiteral(".application_id = ") +
                      QString::number(kApplicationId);
    return runAtomically(db, statements);
}

// Drops every index on the data table that has SQL text and creates the layout's again. If a
// unique key meets duplicate records, creating it fails and the rollback brings the former indexes
// back.
EngineStatus rebuildKeys(sqlite3* db, const QString& schema, const FileLayout& layout)
{
    QStringList statements;
    {
        // The names come from the file, not from the layout, so surplus indexes go as well. The
        // inner block ends this query's scope before the drops run.
        SqliteStatement stmt(db, QStringLiteral("SELECT name FROM ") + qualified(schema, QStringLiteral("sqlite_master")) +
                                     QStringLiteral(" WHERE type = 'index' AND tbl_name = 'data' AND sql IS NOT NULL"));
        if (!stmt.isValid())
            return errorOf(db);
        while (stmt.step() == SQLITE_ROW)
            statements << QStringLiteral("DROP INDEX ") + qualified(schema, stmt.columnText(0));
    }
    // The drops must stand first in the list, since the new indexes reuse the same names.
    statements << createIndexStatements(schema, layout);
    return runAtomically(db, statements);
}

} // namespace zendrel::StructureCheck

namespace zendrel {

// Only notes the call with its arguments as text; no file is touched. The same holds for the two
// methods below.
void FileStructureMaintenance::addDriver(const FileLayout& placeholder, const QString& driver)
{
    m_calls.push_back({QStringLiteral("ds_AddDriver"), {placeholder.label, driver}});
}

void FileStructureMaintenance::ignoreDriver(const QString& driver, int flag)
{
    m_calls.push_back({QStringLiteral("ds_IgnoreDriver"), {driver, QString::number(flag)}});
}

void FileStructureMaintenance::usingFile(const FileLayout& file, const QString& prefix, const QString& label, int flag)
{
    m_calls.push_back({QStringLiteral("ds_UsingFile"), {file.label, prefix, label, QString::number(flag)}});
}

bool FileStructureMaintenance::isAnnounced(const QString& label) const
{
    // Argument 2 is the label in the order that usingFile() stores: file label, prefix, label,
    // flag. The file's own label, argument 0, is not compared.
    for (const Call& c : m_calls)
        if (c.function == QLatin1String("ds_UsingFile") && c.arguments.value(2) == label)
            return true;
    return false;
}

} // namespace zendrel
