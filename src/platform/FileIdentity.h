#pragma once

#include <QString>

#include <optional>

namespace zendrel {

// What tells one file from another whatever names reach it: on Unix its device and inode, elsewhere
// its canonical path. A file moved into a name's place has another identity than the one it replaced.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    QString canonicalPath;

    bool operator==(const FileIdentity&) const = default;
};

// Nothing when no file has the name.
std::optional<FileIdentity> fileIdentity(const QString& path);

// Whether the user may read the file, or list and enter the folder, at `path` (which exists). The
// owner's permission bits are honoured also for a user whom the system would let read anyway, as a
// hidden or locked attribute is honoured on other systems.
bool mayBeRead(const QString& path);

} // namespace zendrel
