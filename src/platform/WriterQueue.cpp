#include "platform/WriterQueue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <chrono>
#include <thread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace zendrel {

WriterQueue::~WriterQueue()
{
    closeFile();
}

void WriterQueue::setFolder(const QString& folder)
{
    m_folder = folder;
}

#ifdef Q_OS_WIN

bool WriterQueue::ensureOpen(Opening opening)
{
    if (m_handle && m_openFolder == m_folder)
        return true;
    closeFile();
    if (m_folder.isEmpty() || m_folder == m_refusedFolder)
        return false;
    const QString path = QDir::toNativeSeparators(QDir(m_folder).filePath(QLatin1String(kFileName)));
    HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           opening == Opening::MakeIfMissing ? OPEN_ALWAYS : OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (opening == Opening::MakeIfMissing)
            m_refusedFolder = m_folder;
        return false;
    }
    m_handle = h;
    m_openFolder = m_folder;
    return true;
}

void WriterQueue::closeFile()
{
    if (m_handle)
        CloseHandle(static_cast<HANDLE>(m_handle));
    m_handle = nullptr;
}

bool WriterQueue::tryLock(LockKind kind)
{
    OVERLAPPED at{};
    const DWORD flags =
        LOCKFILE_FAIL_IMMEDIATELY | (kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : DWORD(0));
    return LockFileEx(static_cast<HANDLE>(m_handle), flags, 0, 1, 0, &at) != 0;
}

void WriterQueue::unlock()
{
    OVERLAPPED at{};
    UnlockFileEx(static_cast<HANDLE>(m_handle), 0, 1, 0, &at);
}

#else

bool WriterQueue::ensureOpen(Opening opening)
{
    if (m_fd >= 0 && m_openFolder == m_folder)
        return true;
    closeFile();
    if (m_folder.isEmpty() || m_folder == m_refusedFolder)
        return false;
    const QByteArray path = QFile::encodeName(QDir(m_folder).filePath(QLatin1String(kFileName)));
    m_fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | (opening == Opening::MakeIfMissing ? O_CREAT : 0),
                  0666);
    if (m_fd < 0)
        m_fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        if (opening == Opening::MakeIfMissing)
            m_refusedFolder = m_folder;
        return false;
    }
    m_openFolder = m_folder;
    return true;
}

void WriterQueue::closeFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool WriterQueue::tryLock(LockKind kind)
{
    return ::flock(m_fd, (kind == LockKind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
}

void WriterQueue::unlock()
{
    ::flock(m_fd, LOCK_UN);
}

#endif

void WriterQueue::sleepWaiting(int milliseconds)
{
    // Seen as waiting only while asleep: the holder's look after its commit finds the waiter here,
    // and the waiter's next try follows at once upon its leaving.
    const bool seen = ensureOpen(Opening::MakeIfMissing) && tryLock(LockKind::Shared);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    if (seen)
        unlock();
}

void WriterQueue::letWaitersIn(int maxMilliseconds)
{
    // Without the file, nobody has ever waited here.
    if (!ensureOpen(Opening::Existing))
        return;
    if (tryLock(LockKind::Exclusive)) {
        unlock();
        return;
    }
    // Someone sleeps as a waiter: once every waiter has woken (its shared lock gone), each has tried
    // the write lock, which this process no longer holds.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < maxMilliseconds) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        if (tryLock(LockKind::Exclusive)) {
            unlock();
            // The waiter that just woke gets a moment to take the lock before this one tries again.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return;
        }
    }
}

} // namespace zendrel
