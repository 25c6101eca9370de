/*
 * Brings a data file stored at an earlier layout version up to the current one, inside a single
 * transaction. migrate takes the write lock, reads the stored version, runs one step function per
 * version in between, then rewrites the layout row and commits. The steps only change the schema
 * and data through the connection they are given, so they rely on migrate for the transaction and
 * for undoing a step that fails halfway.
 */
#include "database/LayoutMigration.h"

#include "database/FullTextIndex.h"
#include "database/StructureCheck.h"

#include <map>
#include <sqlite3.h>

namespace zendrel::LayoutMigration {

namespace {

// Reads the connection's latest error, so it has to be called before any other statement runs on
// that connection.
EngineStatus errorOf(sqlite3* db)
{
    return EngineStatus::fromSqlite(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

int exec(sqlite3* db, const QString& sql)
{
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

QString table(const QString& schema)
{
    return sqlIdentifier(schema) + QStringLiteral(".data");
}

// Drops and makes again every index whose stored definition is not the current one.
EngineStatus redefineIndexes(sqlite3* db, const QString& schema, const FileLayout& layout)
{
    std::map<QString, QString> stored;
    {
        // The block ends the statement's life with the read, so it is gone before indexes are
        // dropped below.
        SqliteStatement stmt(db,
                             QStringLiteral("SELECT name, sql FROM ") + sqlIdentifier(schema) +
                                 QStringLiteral(".sqlite_master WHERE type = 'index' AND tbl_name = 'data'"));
        if (!stmt.isValid())
            return errorOf(db);
        int rc;
        while ((rc = stmt.step()) == SQLITE_ROW)
            stored[stmt.columnText(0)] = stmt.columnText(1);
        if (rc != SQLITE_DONE)
            return errorOf(db);
    }
    for (const KeyDef& key : layout.keys) {
        const QString name = StructureCheck::indexName(layout, key);
        const auto it = stored.find(name);
        // SQLite stores the text of CREATE INDEX without the schema qualifier, so the comparison
        // passes no schema, while the definition executed below does.
        if (it != stored.end() && it->second == StructureCheck::indexDefinition(layout, key, QString()))
            continue;
        // An index that is missing is only created; one that differs is dropped first, because its
        // name is still taken.
        if (it != stored.end() && exec(db, QStringLiteral("DROP INDEX ") + sqlIdentifier(schema) +
                                               QLatin1Char('.') + sqlIdentifier(name)) != SQLITE_OK)
            return errorOf(db);
        if (exec(db, StructureCheck::indexDefinition(layout, key, schema)) != SQLITE_OK)
            return errorOf(db);
    }
    return EngineStatus::success();
}

using Step = EngineStatus (*)(sqlite3*, const QString&, const FileLayout&);

// steps[n - 1] takes version n to n + 1.
constexpr Step kSteps[] = {&toVersion2, &toVersion3, &toVersion4, &toVersion5, &toVersion6};
static_assert(std::size(kSteps) == kStoredLayoutVersion - 1, "one step per earlier version");

} // namespace

// Gives number fields that need a shadow column one holding the negated value, so ascending order
// on it runs from largest to smallest: 5 and 9 become -5 and -9, and 9 comes first.
EngineStatus toVersion2(sqlite3* db, const QString& schema, const FileLayout& layout)
{
    std::vector<StructureCheck::StoredColumn> columns;
    if (EngineStatus s = StructureCheck::storedColumns(db, schema, &columns); !s.ok())
        return s;
    const auto has = [&columns](const QString& name) {
        return std::any_of(columns.begin(), columns.end(), [&name](const auto& c) { return c.name == name; });
    };
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        const FieldDef& f = layout.fields[i];
        if (f.isText() || !StructureCheck::hasShadowColumn(layout, int(i)))
            continue;
        const QString shadow = StructureCheck::shadowColumnName(f);
        // Files written between the column's arrival and the version number already have it.
        if (has(shadow))
            continue;
        // The column has to exist before the UPDATE can fill it for the records already there; if
        // the ALTER fails, the UPDATE is not run.
        if (exec(db, QStringLiteral("ALTER TABLE ") + table(schema) + QStringLiteral(" ADD COLUMN ") +
                         StructureCheck::columnDefinition(
                             {shadow, QStringLiteral("INTEGER"), QStringLiteral("0")})) != SQLITE_OK ||
            exec(db, QStringLiteral("UPDATE ") + table(schema) + QStringLiteral(" SET ") +
                         sqlIdentifier(shadow) + QStringLiteral(" = -") +
                         sqlIdentifier(StructureCheck::columnName(f))) != SQLITE_OK)
            return errorOf(db);
    }
    // Comes after the columns are added, since an index can only be created over columns that
    // exist.
    return redefineIndexes(db, schema, layout);
}

EngineStatus toVersion3(sqlite3* db, const QString& schema, const FileLayout& layout)
{
    return FullTextIndex(layout, schema).build(db);
}

EngineStatus toVersion4(sqlite3* db, const QString& schema, const FileLayout& layout)
{
    for (const auto& [name, sql] : StructureCheck::orderIndexes(layout, schema))
        if (exec(db, sql) != SQLITE_OK)
            return errorOf(db);
    return EngineStatus::success();
}

// Adds the fields introduced in version 5, then rebuilds the full-text index. A file coming from
// version 2 therefore builds that index twice, first in toVersion3.
EngineStatus toVersion5(sqlite3* db, const QString& schema, const FileLayout& layout)
{
    for (const FieldDef& f : layout.fields) {
        if (f.since != 5)
            continue;
        // A new field is blank in every record that is already there.
        const QString type = f.isText() ? QStringLiteral("TEXT") : QStringLiteral("INTEGER");
        const QString blank = f.isText() ? QStringLiteral("''") : QStringLiteral("0");
        if (exec(db, QStringLiteral("ALTER TABLE ") + table(schema) + QStringLiteral(" ADD COLUMN ") +
                         StructureCheck::columnDefinition({StructureCheck::columnName(f), type, blank})) !=
            SQLITE_OK)
            return errorOf(db);
    }
    // The index and its triggers name the indexed columns, so both are made again.
    return FullTextIndex(layout, schema).build(db);
}

EngineStatus toVersion6(sqlite3* db, const QString& schema, const FileLayout& layout)
{
    for (const CompanionTableDef& table : layout.companionTables)
        if (exec(db, StructureCheck::companionTableDefinition(table, schema)) != SQLITE_OK)
            return errorOf(db);
    return EngineStatus::success();
}

EngineStatus migrate(sqlite3* db, const QString& schema, const FileLayout& layout, int waitMs)
{
    // SQLite does not nest BEGIN, and the rollback on failure would also undo the caller's own
    // work.
    if (sqlite3_get_autocommit(db) == 0)
        return EngineStatus::failure(
            EngineResult::Failed, SQLITE_MISUSE,
            QStringLiteral("A layout cannot be brought forward inside a transaction"));
    // The timeout stays set on the connection after this returns.
    sqlite3_busy_timeout(db, waitMs);
    if (exec(db, QStringLiteral("BEGIN IMMEDIATE")) != SQLITE_OK)
        return errorOf(db);
    // The status passed in is built before the ROLLBACK runs, so it keeps the original error
    // rather than the rollback's result.
    const auto fail = [db](const EngineStatus& s) {
        exec(db, QStringLiteral("ROLLBACK"));
        return s;
    };
    // Read under the write lock, so no other connection can migrate the file between this read and
    // the steps.
    int version = 0;
    if (EngineStatus s = StructureCheck::storedVersion(db, schema, layout, &version); !s.ok())
        return fail(s);
    // A file at version 3 with a layout at 6 runs kSteps[2], kSteps[3] and kSteps[4], that is
    // toVersion4 to toVersion6. A version below 1 has no step and would index before the array.
    for (; version < layout.version; ++version) {
        if (version < 1)
            return fail(
                EngineStatus::failure(EngineResult::NotADatabase, SQLITE_NOTADB,
                                      QStringLiteral("The file names layout version %1").arg(version)));
        // Each step sees the layout as the version it makes, not fields of a later one.
        if (EngineStatus s = kSteps[version - 1](db, schema, layout.atVersion(version + 1)); !s.ok())
            return fail(s);
    }
    // The layout row is our own text, quoted as a literal.
    if (exec(db, QStringLiteral("UPDATE ") + sqlIdentifier(schema) +
                     QStringLiteral(".zendrel_layout SET version = ") + QString::number(layout.version) +
                     QStringLiteral(", signature = ") + sqlLiteral(layout.signature())) != SQLITE_OK)
        return fail(errorOf(db));
    // A failed COMMIT can leave the transaction open, so it is rolled back as well.
    if (exec(db, QStringLiteral("COMMIT")) != SQLITE_OK)
        return fail(errorOf(db));
    return EngineStatus::success();
}

} // namespace zendrel::LayoutMigration
