#pragma once

#include <QString>

namespace zendrel {

// Where the data files live. One rule for the desktop program and every command: the folder named by
// --data, else the one named by ZENDREL_DATA, else the fallback. The fallback is the current folder,
// or, for a start from the desktop's menu or scripts/run.sh (--user-data), the user's data folder.
enum class DataFallback
{
    CurrentFolder,
    UserFolder
};

struct DataFolderPlaces
{
    QString environment; // ZENDREL_DATA, empty when unset
    QString current;     // the current folder
    QString home;        // the user's home folder
    QString userData;    // the user's data folder ($XDG_DATA_HOME/Zendrel)
};

// The places as this process sees them.
DataFolderPlaces systemDataFolderPlaces();

// The folder the rule chooses, as an absolute path. The user's data folder gives way to ~/Zendrel when
// that already holds data files, so a catalogue kept there by earlier versions stays in use.
QString chooseDataFolder(const QString& named, DataFallback fallback, const DataFolderPlaces& places);

} // namespace zendrel
