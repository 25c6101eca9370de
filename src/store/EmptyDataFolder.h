#pragma once

#include "platform/FileLock.h"

#include <QString>
#include <QTemporaryDir>

namespace zendrel {

// A folder of its own in the system's temporary folder, for the empty data files that a reading
// command reads in place of missing ones. It is locked while it is in use (a lock the system lets go
// with the process) and removed when it is let go; removeAbandoned() removes one that a killed process
// left behind.
class EmptyDataFolder
{
public:
    EmptyDataFolder();
    ~EmptyDataFolder();
    EmptyDataFolder(const EmptyDataFolder&) = delete;
    EmptyDataFolder& operator=(const EmptyDataFolder&) = delete;

    bool isValid() const { return m_folder.isValid(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }

    // Removes every such folder whose process has ended.
    static void removeAbandoned();

private:
    QTemporaryDir m_folder;
    FileLock m_lock;
};

} // namespace zendrel
