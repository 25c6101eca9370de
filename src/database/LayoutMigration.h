#pragma once

#include "database/FieldLayout.h"
#include "database/RecordEngine.h"

namespace zendrel {

// Brings a data file of an earlier stored layout to the current one when it opens. Each step takes a
// file of version n to n + 1 and is one function; migrate() runs every step the file needs, and the
// new version number, in one transaction, so a file is of its old version or the current one, never
// in between. Another process may migrate the same file meanwhile: the version is read again once the
// write lock is held.
namespace LayoutMigration {

// Runs the steps from the file's version to `layout.version`; waits `waitMs` for the write lock.
EngineStatus migrate(sqlite3* db, const QString& schema, const FileLayout& layout, int waitMs);

// Version 1 to 2: a number that a key orders descending gets its negated shadow column, filled from
// the number, and each key's index is defined on it instead of on the expression.
EngineStatus toVersion2(sqlite3* db, const QString& schema, const FileLayout& layout);

// Version 2 to 3: the full-text index, its table and triggers made and filled from the records.
EngineStatus toVersion3(sqlite3* db, const QString& schema, const FileLayout& layout);

// Version 3 to 4: the indexes of the orders by one field, made from the records.
EngineStatus toVersion4(sqlite3* db, const QString& schema, const FileLayout& layout);

// Version 4 to 5: the fields that arrived with version 5 (the locations' tags) added as columns,
// blank in every record, and the full-text index made again over the fields it now covers.
EngineStatus toVersion5(sqlite3* db, const QString& schema, const FileLayout& layout);

// Version 5 to 6: the layout's companion tables, made empty (a link check's outcomes).
EngineStatus toVersion6(sqlite3* db, const QString& schema, const FileLayout& layout);

} // namespace LayoutMigration

} // namespace zendrel
