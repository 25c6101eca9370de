#include "platform/FileLock.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <QDir>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace zendrel {

FileLock::~FileLock()
{
    unlock();
}

#ifdef Q_OS_WIN

bool FileLock::tryLock(const QString& path)
{
    unlock();
    HANDLE h =
        CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()),
                    GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    // One byte far past any data, so that the lock never stands in the way of another program's locks
    // on the contents (SQLite's).
    OVERLAPPED far{};
    far.Offset = 0xFFFFFFF0;
    far.OffsetHigh = 0x7FFFFFFF;
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &far)) {
        CloseHandle(h);
        return false;
    }
    m_handle = reinterpret_cast<qintptr>(h);
    return true;
}

void FileLock::unlock()
{
    if (m_handle == kNone)
        return;
    CloseHandle(reinterpret_cast<HANDLE>(m_handle)); // the lock goes with the handle
    m_handle = kNone;
}

#else

bool FileLock::tryLock(const QString& path)
{
    unlock();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    // flock() belongs to the open file, not to the process's other descriptors of it, and ends with it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_handle = fd;
    return true;
}

void FileLock::unlock()
{
    if (m_handle == kNone)
        return;
    ::close(int(m_handle)); // the lock goes with the descriptor
    m_handle = kNone;
}

#endif

} // namespace zendrel
