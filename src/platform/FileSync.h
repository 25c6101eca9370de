#pragma once

#include <QString>

namespace zendrel {

// Asks the system to put what has been written to a file on the disk before the call returns, so
// that a file moved into place afterwards can never be found empty after a power loss. An empty
// text on success, else the system's words.
QString syncFileToDisk(const QString& path);
// The same for a folder's list of names, after files were moved into it (nothing to do on Windows).
QString syncFolderToDisk(const QString& path);

} // namespace zendrel
