/*
 * Fills only the identity fields that the platform can supply and leaves the others at their
 * defaults, so that comparing whole identities works everywhere; a separate test reads permission
 * bits.
 */
#include "platform/FileIdentity.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace zendrel {

std::optional<FileIdentity> fileIdentity(const QString& path)
{
    FileIdentity identity;
#ifdef Q_OS_UNIX
    struct stat status
    {
    };
    // stat() follows symbolic links, so a link and its target share one identity.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    identity.device = quint64(status.st_dev);
    identity.inode = quint64(status.st_ino);
#else
    identity.canonicalPath = QFileInfo(path).canonicalFilePath().toLower();
    if (identity.canonicalPath.isEmpty())
        return std::nullopt;
#endif
    return identity;
}

bool mayBeRead(const QString& path)
{
    const QFileInfo info(path);
    const QFileDevice::Permissions bits = info.permissions();
    if (!info.isReadable() || !(bits & QFileDevice::ReadOwner))
        return false;
    // Entering a folder takes its execute bit as well.
    return !info.isDir() || (info.isExecutable() && (bits & QFileDevice::ExeOwner));
}

} // namespace zendrel
