#pragma once

#include "database/FieldLayout.h"
#include "database/RecordEngine.h"

#include <QStringList>

namespace zendrel {

// The stored shape of a keyed-record file: one table "data" with a column per field, a shadow column
// for every text field used in a key (its letter-case-free form) and every number a key orders
// descending (the number negated), a change counter, one index per key, the indexes of the orders by
// one field, and a row in "zendrel_layout" naming the layout and its version. Checked on every open, so that
// a file of another layout is refused rather than written over.
namespace StructureCheck {

constexpr int kApplicationId = 0x5A4E444C; // "ZNDL"

QString columnName(const FieldDef& field);
QString shadowColumnName(const FieldDef& field);
bool hasShadowColumn(const FileLayout& layout, int field);
// The terms a key orders by, in order, as SQL expressions over the table's columns.
QStringList keyTerms(const FileLayout& layout, const KeyDef& key);
// The condition that leaves out records whose key components are all blank; empty when the key
// lists every record.
QString blankFilter(const FileLayout& layout, const KeyDef& key);
QString indexName(const FileLayout& layout, const KeyDef& key);
// The CREATE INDEX statement of a key; without a schema, as sqlite_master keeps it.
QString indexDefinition(const FileLayout& layout, const KeyDef& key, const QString& schema);

// An order by one field (the layout's order fields) is by the field's term, then by position, and
// reads its pages from an index in that order. A key over the field alone already is one; when that
// key leaves blanks out, the blank records get a small index of their own and the order is read as
// two ranges, the blanks and the rest. Any other order field gets an index of its own. Within one
// value of a range field, the order reads a key over the range field and the order field, or else
// an index of the two.
// The field's term: the letter-case-free column of a text, the number itself.
QString orderTerm(const FileLayout& layout, int field);
bool readsInTwoRanges(const FileLayout& layout, int field);
// The condition on the term that holds for the field's blank records, or (`blank` false) the others.
QString blankCondition(const FileLayout& layout, int field, bool blank);
// The indexes that the order fields need beside the keys': name and CREATE statement, without a
// schema as sqlite_master keeps it.
std::vector<std::pair<QString, QString>> orderIndexes(const FileLayout& layout, const QString& schema);

// One column of the data table as stored: its name, declared type and default.
struct StoredColumn
{
    QString name;
    QString type;
    QString defaultValue;
    bool operator==(const StoredColumn&) const = default;
};
std::vector<StoredColumn> expectedColumns(const FileLayout& layout);
QString columnDefinition(const StoredColumn& column);
EngineStatus storedColumns(sqlite3* db, const QString& schema, std::vector<StoredColumn>* columns);

// The version named by the file's layout row: NotADatabase when the file is not one of this layout
// or of a newer version, NoRecord when the database is empty.
EngineStatus storedVersion(sqlite3* db, const QString& schema, const FileLayout& layout, int* version);

// The CREATE TABLE statement of a companion table; without a schema, as sqlite_master keeps it.
QString companionTableDefinition(const CompanionTableDef& table, const QString& schema);

// Checks an attached file against the whole layout (columns with their types, every index's
// definition): Ok, NotADatabase (not ours, or not a database at all, or columns that differ),
// KeysDamaged (an index or a companion table missing or defined otherwise), OlderLayout, or NoRecord when the
// file is an empty database that can take the layout.
EngineStatus check(sqlite3* db, const QString& schema, const FileLayout& layout);
// Writes the table, keys and layout row into an empty attached database, in one transaction.
EngineStatus createLayout(sqlite3* db, const QString& schema, const FileLayout& layout);
// Makes every index afresh: the keys', the orders', and the full-text index; and a companion table
// that is missing.
EngineStatus rebuildKeys(sqlite3* db, const QString& schema, const FileLayout& layout);
// Runs `statements` as one unit: inside the caller's transaction as a savepoint, else on its own.
EngineStatus runAtomically(sqlite3* db, const QStringList& statements);

} // namespace StructureCheck

} // namespace zendrel
