/*
 * Rebuilds a data file by copying what SQLite can still read from a damaged one into a new one.
 * Rows go from a read-only connection to the target inside one transaction, and a failed write
 * rolls them all back. Two reads take turns: a scan in rising row id, and a probe for single
 * positions where the scan breaks off. Both pass through copyRows, which moves their shared last
 * position on. The keys and the checks follow after the commit.
 */
#include "database/FileRecovery.h"

#include "database/FullTextIndex.h"
#include "database/StructureCheck.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <sqlite3.h>

namespace zendrel {

namespace {

QString uriOf(const QString& path, const char* mode)
{
    // Full encoding keeps a ? or # in the file name from being read as the start of the URI's
    // query or fragment.
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=") + QLatin1String(mode);
}

EngineStatus errorOf(const SqliteConnection& db)
{
    return EngineStatus::fromSqlite(db.lastExtendedCode(), db.lastErrorText());
}

// Copies the rows that one statement reads (row id first, then the columns) into the new file; the
// row id of the last one copied is kept. SQLITE_DONE at the end, else the error that stopped it.
int copyRows(SqliteStatement& read, SqliteStatement& write, int columns, qint64* last, qint64* copied)
{
    int rc;
    while ((rc = read.step()) == SQLITE_ROW) {
        write.reset();
        // Runs to columns inclusive because column 0 is the row id: two fields fill parameters 1
        // to 3.
        for (int c = 0; c <= columns; ++c)
            write.bind(c + 1, read.column(c));
        // A failed write is reported as SQLITE_ABORT, which the caller treats as final, while
        // other errors send it probing. The position and the count move on only after the row is
        // in.
        if (write.step() != SQLITE_DONE)
            return SQLITE_ABORT;
        *last = read.columnInt(0);
        ++*copied;
    }
    return rc;
}

} // namespace

// The layout is kept by reference, so it must outlive this object.
FileRecovery::FileRecovery(const QString& damaged, const FileLayout& layout)
    : m_damaged(damaged), m_layout(layout)
{
}

EngineStatus FileRecovery::recoverInto(const QString& target)
{
    m_recovered = 0;
    m_counted = -1;
    SqliteConnection db;
    if (db.open(uriOf(target, "rwc")) != SQLITE_OK)
        return errorOf(db);
    registerSqlFunctions(db.handle());
    db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    if (EngineStatus made = StructureCheck::createLayout(db.handle(), QStringLiteral("main"), m_layout);
        !made.ok())
        return made;
    // Read on a connection of its own, so that what the damage does to a connection stays there.
    SqliteConnection source;
    if (source.open(uriOf(m_damaged, "ro"), SqliteConnection::OpenMode::ReadOnly) != SQLITE_OK)
        return errorOf(source);
    QStringList columns;
    for (const StructureCheck::StoredColumn& c : StructureCheck::expectedColumns(m_layout))
        columns << sqlIdentifier(c.name);
    const QString list = columns.join(QStringLiteral(", "));
    const int count = int(columns.size());
    QStringList places;
    for (int i = 0; i <= count; ++i)
        places << QStringLiteral("?");

    {
        SqliteStatement total(source.handle(), QStringLiteral("SELECT count(*) FROM data"));
        if (total.isValid() && total.step() == SQLITE_ROW)
            m_counted = total.columnInt(0);
    }
    // Stays -1 when the damage prevents the query; the probing is then bounded by kProbeLimit
    // instead.
    qint64 highest = -1;
    {
        SqliteStatement max(source.handle(), QStringLiteral("SELECT max(rowid) FROM data"));
        if (max.isValid() && max.step() == SQLITE_ROW)
            highest = max.columnInt(0);
    }

    if (db.exec(QStringLiteral("BEGIN")) != SQLITE_OK)
        return errorOf(db);
    // The full-text index is built afresh from the records once they are in.
    qint64 indexed = 0;
    const FullTextIndex index(m_layout, QStringLiteral("main"));
    // Deferring drops the insert trigger, so the copied rows are not indexed one by one.
    if (index.hasFields() && !index.defer(db.handle(), &indexed)) {
        // Read before the rollback, whose own outcome would replace the error on the connection.
        const EngineStatus failed = errorOf(db);
        db.exec(QStringLiteral("ROLLBACK"));
        return failed;
    }
    SqliteStatement write(db.handle(), QStringLiteral("INSERT INTO main.data(rowid, %1) VALUES(%2)")
                                           .arg(list, places.join(QStringLiteral(", "))));
    SqliteStatement scan(
        source.handle(),
        QStringLiteral("SELECT rowid, %1 FROM data WHERE rowid > ?1 ORDER BY rowid").arg(list));
    SqliteStatement probe(source.handle(),
                          QStringLiteral("SELECT rowid, %1 FROM data WHERE rowid = ?1").arg(list));
    if (!write.isValid() || !scan.isValid() || !probe.isValid()) {
        const EngineStatus failed = errorOf(db);
        db.exec(QStringLiteral("ROLLBACK"));
        return failed;
    }
    qint64 last = 0;
    for (;;) {
        scan.reset();
        scan.bindInt(1, last);
        const int rc = copyRows(scan, write, count, &last, &m_recovered);
        if (rc == SQLITE_DONE)
            break;
        if (rc == SQLITE_ABORT) {
            const EngineStatus failed = errorOf(db);
            db.exec(QStringLiteral("ROLLBACK"));
            return failed;
        }
        // A damaged page: the positions after the last record read are tried one at a time.
        scan.reset();
        bool found = false;
        // With last 40 and highest 100, positions 41 to 100 are tried; if 57 is the first that can
        // be read, last becomes 57 and the scan goes on from there. Without a highest position at
        // most 100000 are tried, counted anew at each break.
        for (qint64 at = last + 1, misses = 0; highest >= 0 ? at <= highest : misses < kProbeLimit;
             ++at, ++misses) {
            probe.reset();
            probe.bindInt(1, at);
            const qint64 before = m_recovered;
            const int hit = copyRows(probe, write, count, &last, &m_recovered);
            if (hit == SQLITE_ABORT) {
                const EngineStatus failed = errorOf(db);
                db.exec(QStringLiteral("ROLLBACK"));
                return failed;
            }
            // The count tells a hit, not the return code: a position without a record also ends in
            // SQLITE_DONE.
            if (m_recovered > before) {
                found = true;
                break;
            }
        }
        if (!found)
            break;
    }
    // SQLite does not fully close a connection that still has statements, so they go first.
    scan = SqliteStatement();
    probe = SqliteStatement();
    write = SqliteStatement();
    if (db.exec(QStringLiteral("COMMIT")) != SQLITE_OK) {
        const EngineStatus failed = errorOf(db);
        db.exec(QStringLiteral("ROLLBACK"));
        return failed;
    }
    source.close();
    // Must precede the checks, as a full-text index still lacks its insert trigger and the copied
    // rows.
    if (EngineStatus built = StructureCheck::rebuildKeys(db.handle(), QStringLiteral("main"), m_layout);
        !built.ok())
        return built;
    if (EngineStatus checked = StructureCheck::check(db.handle(), QStringLiteral("main"), m_layout);
        !checked.ok())
        return checked;
    if (const QString problem = FullTextIndex(m_layout, QStringLiteral("main")).problem(db.handle());
        !problem.isEmpty())
        return EngineStatus::failure(EngineResult::Damaged, SQLITE_CORRUPT, problem);
    // Closed first because the last check takes the path, not this connection.
    db.close();
    if (const QStringList problems = RecordEngine::integrityProblems(target); !problems.isEmpty())
        return EngineStatus::failure(EngineResult::Damaged, SQLITE_CORRUPT,
                                     problems.join(QStringLiteral("; ")));
    return EngineStatus::success();
}

} // namespace zendrel
