/*
 * Asks SQLite how it would run a statement and judges the answer by its wording. of() collects the
 * plan's lines and then looks through them for sorts and scans, and preparedOrderedReads()
 * supplies statements worth passing to it. The judgement rests on matching text, both in the plan
 * and in the SQL, so a change in either wording needs a change here.
 */
#include "QueryPlan.h"

#include <map>
#include <sqlite3.h>

namespace zendrel::bench {

QueryPlan QueryPlan::of(sqlite3* db, const QString& sql)
{
    QueryPlan plan;
    plan.sql = sql;
    const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        plan.problem = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        return plan;
    }
    // Rows are (id, parent, notused, detail); the depth comes from following the parents.
    std::map<int, int> depth{{0, 0}};
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int id = sqlite3_column_int(stmt, 0);
        const int parent = sqlite3_column_int(stmt, 1);
        // Relies on a parent's row coming before its children. A row with parent 0 gets depth 1
        // and no indent; a child of that row gets depth 2 and two spaces.
        depth[id] = depth[parent] + 1;
        const QString detail = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        plan.steps << QString(2 * (depth[id] - 1), QLatin1Char(' ')) + detail;
    }
    sqlite3_finalize(stmt);

    // A statement that continues after a position is recognised by a comparison whose left side
    // ends in "rowid)".
    const bool continues = sql.contains(QLatin1String("rowid) >")) || sql.contains(QLatin1String("rowid) <"));
    for (const QString& step : plan.steps) {
        const QString s = step.trimmed();
        // A later step overwrites the finding of an earlier one, so the last match is reported.
        if (s.contains(QLatin1String("TEMP B-TREE")))
            plan.problem = QStringLiteral("sorts in a temporary b-tree");
        else if (s.startsWith(QLatin1String("SCAN")) && !s.contains(QLatin1String("INDEX")))
            plan.problem = QStringLiteral("scans the table without an index");
        else if (continues && s.startsWith(QLatin1String("SCAN")))
            plan.problem = QStringLiteral("walks the index from its start on every batch");
    }
    return plan;
}

QStringList QueryPlan::preparedOrderedReads(sqlite3* db, const QString& table)
{
    QStringList out;
    for (sqlite3_stmt* stmt = sqlite3_next_stmt(db, nullptr); stmt; stmt = sqlite3_next_stmt(db, stmt)) {
        const QString sql = QString::fromUtf8(sqlite3_sql(stmt));
        if (sql.startsWith(QLatin1String("SELECT")) && sql.contains(QLatin1String(" FROM ") + table) &&
            sql.contains(QLatin1String(" ORDER BY ")))
            out << sql;
    }
    // Sorted, so that the result does not depend on the order in which the connection lists its
    // statements.
    out.sort();
    return out;
}

} // namespace zendrel::bench
