#pragma once

#include <QString>

namespace zendrel {

// Asks the system to put what has been written to a file on the disk before the call returns, so
// that a file moved into place afterwards can never be found empty after a power loss. An empty
// text on success, else the system's words.
QString syncFileToDisk(const QString& path);
// Has the system start writing a file's data to the disk without waiting for it, so that a later
// syncFileToDisk() of many files waits for writes already under way rather than starting each in
// turn. A hint: nothing is reported, and where the system offers no such call it does nothing.
void startWritingToDisk(const QString& path);
// The same for a folder's list of names, after files were moved into it (nothing to do on Windows).
QString syncFolderToDisk(const QString& path);

} // namespace zendrel
