/*
 * Reads a data file without going through the store: a single number by SQL over a connection of
 * its own, or the raw bytes.
 */
#include "support/DataFileProbe.h"

#include <QFile>

#include <sqlite3.h>

namespace zendrel::test {

qint64 queryNumber(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    // A failed open or prepare gives no row here either, so it ends as -1 too.
    const qint64 n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return n;
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace zendrel::test
