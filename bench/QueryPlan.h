#pragma once

#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace zendrel::bench {

// What SQLite plans for a statement, read with EXPLAIN QUERY PLAN on the statement's own connection.
struct QueryPlan
{
    QString sql;
    QStringList steps; // the plan's detail lines, indented by depth
    QString problem;   // empty when the statement reads through its index

    // Plans a statement. A read that continues an order after a position must seek to it (SEARCH), not
    // walk the index from its start (SCAN) for every batch; no ordered read may sort in a temporary
    // b-tree.
    static QueryPlan of(sqlite3* db, const QString& sql);
    // The ordered reads of `table` (fetches and batches in key order) that the connection has prepared so
    // far: the program's own statements, as it runs them.
    static QStringList preparedOrderedReads(sqlite3* db, const QString& table);
};

} // namespace zendrel::bench
