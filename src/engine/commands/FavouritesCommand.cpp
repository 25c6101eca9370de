/*
 * Loads the shortcuts found below a folder into the store. The folder is settled and checked,
 * listFavorites lists it, FavoritesLoad works through the list one step at a time, and its summary
 * is printed at the end.
 */
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/commands/TerminalProgress.h"
#include "engine/import/FavoritesLoad.h"
#include "platform/FavoritesFolder.h"
#include "store/Store.h"

#include <QDir>
#include <QFileInfo>

namespace zendrel::CommandLine {

const char* const kFavouritesHelp =
    "Usage: zendrel [--data DIR] favourites [FOLDER]\n"
    "Adds every internet shortcut (.url) and desktop link (.desktop of Type=Link) below FOLDER, or\n"
    "below the favourites folder (Settings/Favorites in ZENDRL.INI, else ~/Favorites), filed under\n"
    "categories named after their folders. Locations already stored are passed over. Prints a summary.\n";

int favouritesCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(args, {}, {});
    // A bad option and a second FOLDER share this exit; the option's own error takes precedence
    // when there is one.
    if (!p.error().isEmpty() || p.positionals().size() > 1)
        return usage(kFavouritesHelp,
                     p.error().isEmpty() ? QStringLiteral("favourites takes one FOLDER") : p.error());
    // A typed folder is made absolute, so the messages below name the full path even when a
    // relative one was given.
    const QString folder = p.positionals().isEmpty()
                               ? FavoritesFolder().path()
                               : QDir::toNativeSeparators(QDir(p.positionals().front()).absolutePath());
    const QFileInfo info(folder);
    // Kept apart from the next test so that a file in the folder's place gets its own message;
    // what is left for that test is a missing path.
    if (info.exists() && !info.isDir()) {
        write(stderr, QStringLiteral("zendrel: %1 is not a folder\n").arg(folder));
        return Refused;
    }
    if (!info.isDir()) {
        write(stderr, QStringLiteral("zendrel: the favourites folder %1 does not exist\n").arg(folder));
        return Refused;
    }
    FavoritesLoad load(store, listFavorites(folder));
    {
        TerminalProgress progress(QStringLiteral("favourites"));
        while (load.step())
            progress.show(load.percent());
    }
    // The counts are printed before the failure is looked at, so a load that stopped part way
    // still tells what it did and then exits with Refused.
    const FavoritesSummary& s = load.summary();
    write(stdout,
          QStringLiteral(
              "files %1, shortcuts %2, added %3, already stored %4, refused %5, categories added %6\n")
              .arg(s.listed)
              .arg(s.shortcuts)
              .arg(s.added)
              .arg(s.alreadyStored)
              .arg(s.refused)
              .arg(s.categoriesAdded));
    if (!s.failure.isEmpty()) {
        write(stderr, QStringLiteral("zendrel: the load stopped: ") + s.failure + QLatin1Char('\n'));
        return Refused;
    }
    return Success;
}

} // namespace zendrel::CommandLine
