#include "engine/locations/DroppedShortcuts.h"

#include "engine/locations/ProposedKeyword.h"
#include "platform/DesktopLink.h"
#include "platform/InternetShortcut.h"
#include "platform/TextField.h"

#include <QDir>
#include <QFileInfo>

namespace zendrel {

namespace {

constexpr int kDescriptionWidth = 100;
constexpr int kCategoryWidth = 30;

// The path below `folder` when `path` lies inside it, else a null text.
QString insideFolder(const QString& path, const QString& folder)
{
    const QString prefix = withoutTrailingBlanks(folder);
    if (prefix.isEmpty() || !path.startsWith(prefix) || path.size() <= prefix.size())
        return QString();
    // A folder whose name merely begins like the favourites folder ("Favorites2") is outside it.
    if (path.at(prefix.size()) != QDir::separator())
        return QString();
    return path.mid(prefix.size() + 1);
}

} // namespace

DroppedShortcuts::DroppedShortcuts(Store& store, const FavoritesFolder& favorites)
    : m_store(store), m_favorites(favorites)
{
}

std::vector<StoredRecord> DroppedShortcuts::add(const DropContents& drop)
{
    std::vector<LocationRecord> locations;
    const QString folder = m_favorites.path();
    for (const QString& file : drop.files)
        if (std::optional<LocationRecord> location = fromFile(file, folder))
            locations.push_back(*location);
    for (const DroppedLink& link : drop.links)
        locations.push_back(fromLink(link));
    std::vector<StoredRecord> added;
    if (locations.empty())
        return added;

    // The files of one drop are one step of the undo history.
    RunStep step(m_store.undo(), QStringLiteral("Drop of shortcuts"));
    const RunStep::Scope recording(step);
    m_store.locations().open();
    m_store.categories().open();
    FileManager& file = m_store.locations().fileManager();
    for (const LocationRecord& location : locations) {
        addCategory(location.category);
        if (file.insert(location, InsertMode::Quiet) == Outcome::Done)
            added.push_back(file.current());
    }
    m_store.categories().close();
    m_store.locations().close();
    return added;
}

LocationRecord DroppedShortcuts::fromLink(const DroppedLink& link)
{
    LocationRecord url;
    url.location = link.address;
    url.description = cutToWidth(link.title.isEmpty() ? link.address : link.title, kDescriptionWidth);
    url.category = QString::fromLatin1(kDefaultCategory);
    url.keyword = proposedKeyword(url.location);
    return url;
}

std::optional<LocationRecord> DroppedShortcuts::fromFile(const QString& file,
                                                         const QString& favoritesFolder) const
{
    const bool desktopLink = isDesktopEntryName(file);
    if (!desktopLink && !file.toUpper().contains(QLatin1String(".URL")))
        return std::nullopt;
    LocationRecord url;
    DesktopLink link;
    if (desktopLink) {
        link = readDesktopLink(file);
        url.location = link.url;
    } else {
        url.location = readInternetShortcut(file);
    }
    if (isBlank(url.location))
        return std::nullopt;

    QString path = QDir::toNativeSeparators(file);
    const QString below = insideFolder(path, favoritesFolder);
    if (!below.isNull())
        path = below;
    else if (QDir::separator() == QLatin1Char('/') && path.startsWith(QLatin1Char('/')))
        // Outside the folder the first part of the path names the category, as a drive does on
        // Windows: /home/me/x.url goes under "home".
        path.remove(0, 1);

    url.description = cutToWidth(path, kDescriptionWidth);
    url.category = QString::fromLatin1(kDefaultCategory);
    const qsizetype separator = url.description.indexOf(QDir::separator());
    if (separator >= 0) {
        url.category = cutToWidth(url.description.left(separator), kCategoryWidth);
        url.description = url.description.mid(separator + 1);
    }
    if (desktopLink) {
        // A desktop link is described by its title, else by its file name without the extension.
        const QString name = QFileInfo(file).completeBaseName();
        url.description = cutToWidth(link.name.isEmpty() ? name : link.name, kDescriptionWidth);
    }

    return url;
}

void DroppedShortcuts::addCategory(const QString& category)
{
    CategoryRecord cat;
    cat.category = category;
    m_store.categories().fileManager().insert(cat, InsertMode::Quiet);
}

} // namespace zendrel
