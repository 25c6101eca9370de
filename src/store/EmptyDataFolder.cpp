#include "store/EmptyDataFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zendrel {

namespace {

const QString kPrefix = QStringLiteral("zendrel-empty-");
const QString kMarker = QStringLiteral("in-use");
// A folder without its marker is one being made (for a moment) or one whose maker was killed then.
constexpr int kMakingSeconds = 60;

} // namespace

EmptyDataFolder::EmptyDataFolder()
    : m_folder(QDir(QDir::tempPath()).filePath(kPrefix + QStringLiteral("XXXXXX")))
{
    if (!m_folder.isValid())
        return;
    QFile marker(m_folder.filePath(kMarker));
    if (marker.open(QIODevice::WriteOnly))
        marker.close();
    m_lock.tryLock(marker.fileName());
}

EmptyDataFolder::~EmptyDataFolder()
{
    // Removed while still locked, so that no other process's removeAbandoned() removes it at the same
    // time.
    if (m_folder.isValid())
        m_folder.remove();
    m_lock.unlock();
}

void EmptyDataFolder::removeAbandoned()
{
    const QDir temp(QDir::tempPath());
    for (const QString& name :
         temp.entryList({kPrefix + QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir folder(temp.filePath(name));
        const QString marker = folder.filePath(kMarker);
        if (QFileInfo::exists(marker)) {
            FileLock lock;
            if (!lock.tryLock(marker))
                continue; // in use
        } else if (QFileInfo(folder.path()).lastModified().secsTo(QDateTime::currentDateTime()) <
                   kMakingSeconds) {
            continue;
        }
        folder.removeRecursively();
    }
}

} // namespace zendrel
