/*
 * Turns the arguments into a search condition, a sort order and an output layout, then prints the
 * matching locations through a filtered view. All arguments are checked before the location files
 * are opened. From there the order is fixed: files open, read begun, view built, order and filter
 * applied, rows printed, listing finished.
 */
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/commands/LocationListing.h"
#include "engine/commands/LocationRows.h"
#include "engine/commands/OpenFiles.h"
#include "engine/locations/LocationOrder.h"
#include "engine/locations/LocationSearch.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

namespace zendrel::CommandLine {

const char* const kSearchHelp =
    "Usage: zendrel [--data DIR] search WORDS... [--order description|location|category|rating|keyword]\n"
    "                                   [--format tsv|csv|json] [--fields LIST]\n"
    "Lists the locations in which every word begins a word of the location, description, keyword,\n"
    "category, site information or tags (letter case and accents ignored; punctuation separates words,\n"
    "so \"qtbase\" finds github.com/qt/qtbase). A word tag:NAME asks for a location whose tags hold NAME\n"
    "whole, letter case ignored (tag:\"two words\" for a tag with a blank). Printed as list prints\n"
    "(--format and --fields as there), by description unless --order. A word status:OUTCOME (ok, moved,\n"
    "gone, failed, unreachable, certificate) keeps the locations whose last link check found that\n"
    "outcome.\n";

// The locations in which every word begins a word of the location, description, keyword, category,
// site information or tags, and whose tags hold every tag named, found through the full-text index
// and printed as `list` prints them.
int searchCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const char* const help = kSearchHelp;
    // The listing's own options are accepted next to --order, as options that take a value, so the
    // same parsed set serves fromOptions() below.
    const CommandOptions p(args, QStringList{QStringLiteral("--order")} + LocationListing::optionNames(), {});
    if (!p.error().isEmpty())
        return usage(help, p.error());
    QString problem;
    LocationListing listing = LocationListing::fromOptions(p, problem);
    if (!problem.isEmpty())
        return usage(help, problem);
    // The arguments are joined with blanks into one search text. Without any argument the text is
    // empty, which the next test turns into a usage message.
    const LocationSearch words(p.positionals().join(QLatin1Char(' ')));
    if (words.isEmpty())
        return usage(help, QStringLiteral("search needs a word"));
    int key = LocationKey::ByDescription;
    if (const auto order = p.value(QStringLiteral("--order"))) {
        // An unknown name is a usage error and does not fall back to the description order.
        const std::optional<int> found = LocationRows::orderKey(*order);
        if (!found)
            return usage(help, QStringLiteral("unknown order ") + *order);
        key = *found;
    }
    // Stays open until the function returns, since the view reads from the manager's file. Locals
    // are destroyed in reverse order: the view goes first, then the snapshot, and the files are
    // closed last.
    OpenFiles files(store.locations());
    FileManager& fm = store.locations().fileManager();
    // Declared outside the call so that what beginRead() puts into it lasts until printing is
    // over.
    std::optional<ReadSnapshot> snapshot;
    if (!LocationRows::beginRead(store, snapshot))
        return Refused;
    KeyedView view(*fm.file());
    // A match is never left out for a blank field of the order's key.
    LocationOrder::ofKey(key, BlankRecords::Listed).applyTo(view);
    // The condition is built from the schema of the open file, so it cannot be prepared before the
    // files are opened.
    view.setFilter(words.condition(fm.file()->schema()));
    if (!LocationRows::printView(store, view, listing))
        return Refused;
    // Reached only when printView() succeeded; a listing that stopped early is left unfinished.
    listing.finish();
    return Success;
}

} // namespace zendrel::CommandLine
