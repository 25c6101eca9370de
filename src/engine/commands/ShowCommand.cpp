/*
 * Looks up one stored location and prints its fields as "name: value" lines. The lines are
 * gathered in a buffer and written in one go at the end, so a location that is not found leaves
 * standard output untouched.
 */
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/commands/OneLocation.h"
#include "engine/commands/OpenFiles.h"
#include "store/LocationTags.h"
#include "store/Store.h"

namespace zendrel::CommandLine {

const char* const kShowHelp =
    "Usage: zendrel [--data DIR] show LOCATION\n"
    "Prints every field of the location stored as LOCATION (letter case ignored), one line each: its\n"
    "name, a colon and a blank, and its value, escaped as list escapes it (so the site information's\n"
    "lines are joined by \\n).\n";

int showCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(args, {}, {});
    if (!p.error().isEmpty())
        return usage(kShowHelp, p.error());
    if (p.positionals().size() != 1 || p.positionals()[0].trimmed().isEmpty())
        return usage(kShowHelp, QStringLiteral("show takes one LOCATION"));

    // Opened after the argument checks and closed on every return from here on, including the one
    // for a failed lookup.
    OpenFiles files(store.locations());
    const std::optional<LocationRecord> url = OneLocation::find(store, p.positionals()[0]);
    if (!url)
        return Refused;
    QByteArray out;
    // Appends to out by reference. Only the value is escaped, which keeps a field with several
    // lines on one line; the names are fixed texts that need no escaping.
    const auto line = [&out](const char* name, const QString& value) {
        out += name;
        out += ": ";
        appendEscaped(out, value.toUtf8());
        out += '\n';
    };
    line("Location", url->location);
    line("Description", url->description);
    line("Category", url->category);
    line("Rating", QString::number(url->rating));
    line("Keyword", url->keyword);
    line("Site Info", url->siteInfo);
    // Tags go through LocationTags::shown() instead of being printed as the record holds them.
    line("Tags", LocationTags::shown(url->tags));
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    return Success;
}

} // namespace zendrel::CommandLine
