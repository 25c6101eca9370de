#pragma once

#include <QByteArray>
#include <QString>

namespace zendrel {

// Replaces a file's contents in one step: the bytes go to a temporary file beside it, every write,
// the flush and the sync to disk are checked, and only then does the new file take the old one's
// place. On any failure (a full disk, say) the old file is kept as it was and `error` says why.
// QSaveFile alone is not enough: on some Qt versions its commit() reports success after a buffered
// write failed.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error);
// Puts the file at `from` in the place of the one at `to` in one step: a process that opens `to`
// finds either file, whole, never neither. Both must be in one folder.
bool replaceFile(const QString& from, const QString& to, QString* error);

} // namespace zendrel
