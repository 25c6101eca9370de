#include "platform/FavoritesFolder.h"

#include "platform/IniFile.h"
#include "platform/SettingsLocation.h"

#include <QDir>

namespace zendrel {

FavoritesFolder::FavoritesFolder() : FavoritesFolder(settingsFile(QLatin1String(kProgramSettingsFile))) {}

FavoritesFolder::FavoritesFolder(const QString& settingsPath) : m_settingsPath(settingsPath) {}

FavoritesFolder::Lookup FavoritesFolder::lookup() const
{
    Lookup l{m_settingsPath, QStringLiteral("Settings"), QStringLiteral("Favorites"), QString()};
    l.value = IniFile(m_settingsPath).value(l.section, l.key).trimmed();
    return l;
}

QString FavoritesFolder::path() const
{
    QString folder = lookup().value;
    if (folder.isEmpty())
        folder = QDir::home().filePath(QStringLiteral("Favorites"));
    // Callers cut the folder and the separator after it from the front of a path, so a trailing
    // separator written in the setting must not count.
    return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

bool FavoritesFolder::setPath(const QString& folder)
{
    const Lookup l = lookup();
    return IniFile(m_settingsPath).setValue(l.section, l.key, QDir::toNativeSeparators(folder));
}

} // namespace zendrel
