/*
 * Prints one tab-separated line for each browser profile found under the home folder, reading its
 * bookmarks file on the way to count the bookmarks. No profiles means no output and still Success.
 */
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/import/BrowserLoad.h"
#include "engine/import/BrowserProfiles.h"

namespace zendrel::CommandLine {

const char* const kBrowsersHelp =
    "Usage: zendrel browsers\n"
    "Lists the web browser profiles found in the home folder ($HOME): the browser, the profile, its\n"
    "number of bookmarks and its bookmarks file, tab-separated.\n";

int browsersCommand(const QStringList& args)
{
    const CommandOptions p(args, {}, {});
    if (!p.error().isEmpty() || !p.positionals().isEmpty())
        return usage(kBrowsersHelp,
                     p.error().isEmpty() ? QStringLiteral("browsers takes no argument") : p.error());
    for (const BrowserProfile& profile : findBrowserProfiles(browserHome())) {
        // A failed reading neither stops the listing nor changes the exit status: the count shows
        // as "?", which keeps it apart from a readable file without bookmarks, shown as 0.
        const BrowserReading r = readBookmarksFile(profile.bookmarksFile);
        write(stdout,
              QStringList{profile.browser, profile.name,
                          r.failure.isEmpty() ? QString::number(r.bookmarks.size()) : QStringLiteral("?"),
                          profile.bookmarksFile}
                      .join(QLatin1Char('\t')) +
                  QLatin1Char('\n'));
    }
    return Success;
}

} // namespace zendrel::CommandLine
