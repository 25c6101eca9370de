#include "platform/FavoritesFolder.h"

#include "platform/IniFile.h"
#include "platform/SettingsLocation.h"

#include <QDir>

namespace zendrel {

FavoritesFolder::FavoritesFolder() : FavoritesFolder(settingsFile(QStringLiteral("ZENDRL.INI"))) {}

FavoritesFolder::FavoritesFolder(const QString& settingsPath) : m_settingsPath(settingsPath) {}

QString FavoritesFolder::path() const
{
    QString folder =
        IniFile(m_settingsPath).value(QStringLiteral("Settings"), QStringLiteral("Favorites")).trimmed();
    if (folder.isEmpty())
        folder = QDir::home().filePath(QStringLiteral("Favorites"));
    // Callers cut the folder and the separator after it from the front of a path, so a trailing
    // separator written in the setting must not count.
    return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

} // namespace zendrel
