/*
 * Turns the findings of DataFileCheck into lines of one buffer, which goes to standard output in a
 * single write at the end. The same DataFileCheck object then counts the locations whose category
 * is missing, and a line about them is added only when there are some. One flag, raised along the
 * way by either step, settles the exit status.
 */
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "store/DataFileCheck.h"

namespace zendrel::CommandLine {

const char* const kCheckHelp =
    "Usage: zendrel [--data DIR] check\n"
    "Checks every data file of the data folder without changing it (SQLite's integrity check, then the\n"
    "stored layout) and prints one line per file: its name, a colon, and ok, damaged, permission denied\n"
    "or not found, with what was found. A change that a writer left unfinished is checked as it will be\n"
    "once rolled back. Locations that name a category the catalogue does not have are counted. Damage\n"
    "found is remembered beside the file, and no write is made to it until `zendrel repair`. Exits 1\n"
    "when any file is damaged or may not be read, or a location names a missing category.\n";

int checkCommand(const QString& folder, const QStringList& args)
{
    const CommandOptions p(args, {}, {});
    // No option names are declared, so every word that starts with two dashes is already an error
    // here. The parser's own message wins; the fixed sentence serves only when the options parsed
    // but a positional was left over.
    if (!p.error().isEmpty() || !p.positionals().isEmpty())
        return usage(kCheckHelp,
                     p.error().isEmpty() ? QStringLiteral("check takes no arguments") : p.error());
    QByteArray out;
    bool damaged = false;
    const DataFileCheck check(folder);
    for (const DataFileCheck::Finding& f : check.run()) {
        const char* state = f.state == DataFileCheck::State::Sound              ? "ok"
                            : f.state == DataFileCheck::State::Missing          ? "not found"
                            : f.state == DataFileCheck::State::PermissionDenied ? "permission denied"
                                                                                : "damaged";
        // A missing file does not raise the flag: it is reported as "not found", yet by itself it
        // leaves the status at Success. A file that may not be read counts as much as a damaged
        // one.
        damaged = damaged || f.state == DataFileCheck::State::Damaged ||
                  f.state == DataFileCheck::State::PermissionDenied;
        out += f.fileName.toUtf8() + ": " + state;
        if (!f.detail.isEmpty() && f.state != DataFileCheck::State::Missing) {
            out += " (";
            appendEscaped(out, f.detail.toUtf8());
            out += ')';
        }
        out += '\n';
    }
    if (const qint64 orphans = check.locationsWithoutCategory(); orphans > 0) {
        // The noun and verb change together: 1 gives "1 location names", 2 gives "2 locations
        // name".
        out += QStringLiteral("URL_L.TPS: %1 %2 categories the catalogue does not have\n")
                   .arg(orphans)
                   .arg(orphans == 1 ? QStringLiteral("location names") : QStringLiteral("locations name"))
                   .toUtf8();
        damaged = true;
    }
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    return damaged ? Refused : Success;
}

} // namespace zendrel::CommandLine
