#pragma once

#include <QByteArray>
#include <QString>

namespace zendrel::test {

// What a test reads straight from a file, past the program.

// The first column of the first row `sql` gives on the SQLite file at `path`, opened read-only; -1 when
// there is no row.
qint64 queryNumber(const QString& path, const char* sql);
// The file's whole contents; empty when it cannot be read.
QByteArray bytesOf(const QString& path);

} // namespace zendrel::test
