/*
 * Settles the data folder in two stages: chooseDataFolder() reduces the named folder, the
 * environment and the user's places to one absolute path and records which source won, then
 * dataFolderProblem() uses that source to decide whether the folder must already exist. The places
 * are passed in, so the choice depends only on them and on the files in the earlier folder.
 */
#include "engine/app/DataFolder.h"

#include "store/DataDictionary.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zendrel {

namespace {

bool holdsDataFiles(const QString& folder)
{
    // One of the four files is enough; a folder that bears such a name does not count.
    for (const char* name : {kLocationsFileName, kCategoriesFileName, kFragmentsFileName, kHistoryFileName})
        if (QFileInfo(QDir(folder).filePath(QLatin1String(name) + QLatin1String(kDataFileExtension)))
                .isFile())
            return true;
    return false;
}

} // namespace

DataFolderPlaces systemDataFolderPlaces()
{
    DataFolderPlaces places;
    places.environment = qEnvironmentVariable("ZENDREL_DATA");
    places.current = QDir::currentPath();
    places.home = QDir::homePath();
    places.userData = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                          .filePath(QStringLiteral("Zendrel"));
    return places;
}

DataFolderChoice chooseDataFolder(const QString& named, const DataFolderPlaces& places)
{
    DataFolderChoice choice;
    QString folder;
    if (!named.isEmpty()) {
        folder = named;
        choice.source = DataFolderSource::Named;
    } else if (!places.environment.isEmpty()) {
        folder = places.environment;
        choice.source = DataFolderSource::Environment;
    } else {
        const QString earlier = QDir(places.home).filePath(QStringLiteral("Zendrel"));
        folder = holdsDataFiles(earlier) ? earlier : places.userData;
        choice.source = DataFolderSource::UserDefault;
    }
    // A relative name is taken from places.current: with /home/u there, ../data/. becomes
    // /home/data. An absolute name is only tidied.
    choice.path = QDir::cleanPath(QDir(places.current).absoluteFilePath(folder));
    return choice;
}

QString dataFolderProblem(const DataFolderChoice& choice)
{
    if (choice.source == DataFolderSource::UserDefault)
        return QString();
    const QFileInfo info(choice.path);
    const QString shown = QDir::toNativeSeparators(choice.path);
    if (!info.exists())
        return shown + QStringLiteral(": no such folder");
    if (!info.isDir())
        return shown + QStringLiteral(": not a folder");
    return QString();
}

} // namespace zendrel
