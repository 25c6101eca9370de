#pragma once

#include <QString>

namespace zendrel {

// Where the browser's favourites (internet shortcut files) are kept. Windows records that folder in
// the registry; elsewhere it is the setting Favorites of section Settings in ZENDRL.INI, else the
// folder Favorites in the home directory. The path comes with native separators and no separator
// at its end.
class FavoritesFolder
{
public:
    // `settingsPath` is the ZENDRL.INI to read, the one in the settings folder unless told otherwise.
    FavoritesFolder();
    explicit FavoritesFolder(const QString& settingsPath);

    QString path() const;
    // Makes `folder` the favourites folder from now on (the setting above); false when the setting
    // could not be written.
    bool setPath(const QString& folder);

    // Where path() looked: the settings file, its section and key, and the value found there (blank
    // when the setting is missing and the folder in the home directory is taken).
    struct Lookup
    {
        QString settingsPath;
        QString section;
        QString key;
        QString value;
    };
    Lookup lookup() const;

private:
    QString m_settingsPath;
};

} // namespace zendrel
