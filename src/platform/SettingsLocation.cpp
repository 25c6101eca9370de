/*
 * Builds the paths of settings files. The folder is worked out afresh on each call, with a
 * non-empty environment variable winning and a relative one resolved against the current
 * directory.
 */
#include "platform/SettingsLocation.h"

#include <QDir>
#include <QStandardPaths>

namespace zendrel {

QString settingsFolder()
{
    const QString overridden = qEnvironmentVariable("ZENDREL_CONFIG_DIR");
    if (!overridden.isEmpty())
        return QDir(overridden).absolutePath();
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("Zendrel"));
}

QString settingsFile(const QString& bareName)
{
    return QDir(settingsFolder()).filePath(bareName);
}

} // namespace zendrel
