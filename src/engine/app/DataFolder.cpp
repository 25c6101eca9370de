#include "engine/app/DataFolder.h"

#include "store/DataDictionary.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zendrel {

namespace {

bool holdsDataFiles(const QString& folder)
{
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

QString chooseDataFolder(const QString& named, DataFallback fallback, const DataFolderPlaces& places)
{
    QString folder = !named.isEmpty() ? named : places.environment;
    if (folder.isEmpty() && fallback == DataFallback::UserFolder) {
        const QString earlier = QDir(places.home).filePath(QStringLiteral("Zendrel"));
        folder = holdsDataFiles(earlier) ? earlier : places.userData;
    }
    if (folder.isEmpty())
        folder = places.current;
    return QDir::cleanPath(QDir(places.current).absoluteFilePath(folder));
}

} // namespace zendrel
