#pragma once

#include <QString>
#include <QtGlobal>

namespace zendrel {

// An exclusive lock on a file, held by this process until unlock() or its end, however it ends: the
// system lets it go with the process, so a lock is never left behind by a killed one.
class FileLock
{
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Opens `path`, which must exist, and takes the lock without waiting; false when the file cannot be
    // opened or another process (or another lock of this one) holds it.
    bool tryLock(const QString& path);
    void unlock();
    bool isLocked() const { return m_handle != kNone; }

private:
    // A file descriptor, or on Windows a handle.
    static constexpr qintptr kNone = -1;
    qintptr m_handle = kNone;
};

} // namespace zendrel
