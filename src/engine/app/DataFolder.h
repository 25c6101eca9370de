#pragma once

#include <QString>

namespace zendrel {

// Where the data files live. One rule for the desktop program and every command, wherever it was
// started: the folder named by --data, else the one named by ZENDREL_DATA, else the user's data
// folder. A named folder must exist (a mistyped name makes nothing); the user's folder is made at
// its first write.
enum class DataFolderSource
{
    Named,       // --data DIR ("." for the current folder)
    Environment, // ZENDREL_DATA
    UserDefault  // the user's data folder
};

struct DataFolderPlaces
{
    QString environment; // ZENDREL_DATA, empty when unset
    QString current;     // the current folder
    QString home;        // the user's home folder
    QString userData;    // the user's data folder ($XDG_DATA_HOME/Zendrel)
};

struct DataFolderChoice
{
    QString path; // absolute
    DataFolderSource source = DataFolderSource::UserDefault;
};

// The places as this process sees them.
DataFolderPlaces systemDataFolderPlaces();

// The folder the rule chooses. The user's data folder gives way to ~/Zendrel when that already holds
// data files, so a catalogue kept there by earlier versions stays in use.
DataFolderChoice chooseDataFolder(const QString& named, const DataFolderPlaces& places);

// Why the chosen folder cannot be used ("DIR: no such folder"); empty when it can. The user's data
// folder can always be used: it is made when missing.
QString dataFolderProblem(const DataFolderChoice& choice);

} // namespace zendrel
