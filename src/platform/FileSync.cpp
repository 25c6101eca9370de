/*
 * Flushes files and folders with the system's own calls, in one set of functions for Windows and
 * another for other systems, where files and folders share syncPath().
 */
#include "platform/FileSync.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zendrel {

#ifdef Q_OS_WIN

QString syncFileToDisk(const QString& path)
{
    QFile file(path);
    // Opened for writing too, because Windows flushes only through a handle with write access.
    if (!file.open(QIODevice::ReadWrite))
        return file.errorString();
    return _commit(file.handle()) == 0 ? QString() : QString::fromLocal8Bit(std::strerror(errno));
}

QString syncFolderToDisk(const QString&)
{
    return QString();
}

void startWritingToDisk(const QString&) {}

#else

namespace {

QString syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const int rc = ::fsync(fd);
    // Kept at once, since close() may overwrite errno.
    const int error = errno;
    ::close(fd);
    return rc == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString syncFileToDisk(const QString& path)
{
    return syncPath(path, O_RDONLY);
}

QString syncFolderToDisk(const QString& path)
{
    // O_DIRECTORY makes the open fail when the path is not a folder.
    return syncPath(path, O_RDONLY | O_DIRECTORY);
}

void startWritingToDisk(const QString& path)
{
#ifdef Q_OS_LINUX
    // The call below covers the whole file: offset 0 with length 0 means up to its end.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    ::close(fd);
#else
    Q_UNUSED(path);
#endif
}

#endif

} // namespace zendrel
