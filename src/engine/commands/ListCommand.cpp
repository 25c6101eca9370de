/*
 * Lists locations in a chosen format, reading them in one of three ways. A status condition goes
 * to listByStatus, which filters a KeyedView; a plain list walks an unfiltered view that includes
 * blank descriptions; a named order or a category steps through the FileManager record by record.
 * All three feed the same LocationListing, under the files and the snapshot that listCommand has
 * opened.
 */
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/commands/LocationListing.h"
#include "engine/commands/LocationRows.h"
#include "engine/commands/OneLocation.h"
#include "engine/commands/OpenFiles.h"
#include "engine/locations/LocationOrder.h"
#include "engine/locations/LocationSearch.h"
#include "store/DataDictionary.h"
#include "store/LocationTags.h"
#include "store/Store.h"

#include <algorithm>

namespace zendrel::CommandLine {

const char* const kListHelp =
    "Usage: zendrel [--data DIR] list [--order description|location|category|rating|keyword] [--category "
    "NAME]\n"
    "                                 [--tag NAME] [status:OUTCOME...] [--format tsv|csv|json]\n"
    "                                 [--fields LIST]\n"
    "Lists the locations, one per line: location, description, category, rating, keyword, separated by\n"
    "tabs: every location, by description, unless --order names a key (the description and location keys\n"
    "leave out a location whose field is blank). A tab, line break or backslash in a value is written as\n"
    "\\t, \\n, \\\\; any other control character as \\xHH. --category lists that category alone\n"
    "(letter case ignored), which must exist. --tag lists only the locations whose tags hold NAME whole,\n"
    "letter case ignored (--tag a,b: both). With status:OUTCOME (ok, moved, gone, failed, unreachable,\n"
    "certificate), only the locations whose last link check found that outcome (any of several).\n"
    "--format csv writes a header line and RFC 4180 quoting; --format json an array of objects with every\n"
    "field. --fields names the fields printed, in their order, separated by commas: location,\n"
    "description, category, rating, keyword, info, tags.\n";

namespace {

// The locations whose last link check found one of the outcomes asked for, and that hold every tag
// asked for, as the listing prints them.
int listByStatus(Store& store, const LocationSearch& statuses, int key, BlankRecords blanks,
                 const std::optional<QString>& category, const QStringList& tags, LocationListing& listing)
{
    FileManager& fm = store.locations().fileManager();
    KeyedView view(*fm.file());
    // A category overrides the key asked for, because the range set next is on the Category field.
    LocationOrder::ofKey(category ? int(LocationKey::ByCategory) : key, blanks).applyTo(view);
    if (category)
        view.setRange(LocationField::Category, *category);
    view.setFilter(statuses.condition(fm.file()->schema()));
    // The tags are not part of the view's filter, so printView is given them separately.
    if (!LocationRows::printView(store, view, listing, tags))
        return Refused;
    listing.finish();
    return Success;
}

} // namespace

int listCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(
        args,
        QStringList{QStringLiteral("--order"), QStringLiteral("--category"), QStringLiteral("--tag")} +
            LocationListing::optionNames(),
        {});
    if (!p.error().isEmpty())
        return usage(kListHelp, p.error());
    QString problem;
    LocationListing listing = LocationListing::fromOptions(p, problem);
    if (!problem.isEmpty())
        return usage(kListHelp, problem);
    // The arguments are joined and parsed as one search; if any of it comes out as words or tags
    // the command is refused, which leaves only the outcomes.
    const LocationSearch statuses(p.positionals().join(QLatin1Char(' ')));
    if (!statuses.words().isEmpty() || !statuses.tags().isEmpty())
        return usage(kListHelp, QStringLiteral("list takes no arguments but status:OUTCOME"));
    int key = LocationKey::ByDescription;
    const std::optional<QString> order = p.value(QStringLiteral("--order"));
    if (order) {
        const std::optional<int> found = LocationRows::orderKey(*order);
        if (!found)
            return usage(kListHelp, QStringLiteral("unknown order ") + *order);
        key = *found;
    }
    QStringList tags;
    if (const auto tag = p.value(QStringLiteral("--tag"))) {
        // An empty list would be satisfied by every location, so a --tag that yields no tags is
        // refused rather than ignored.
        tags = LocationTags::split(*tag);
        if (tags.isEmpty())
            return usage(kListHelp, QStringLiteral("--tag needs a NAME"));
    }
    // Passes a location only if it holds each tag asked for; with no --tag the list is empty and
    // all_of is true. Only the loop at the end uses it.
    const auto hasTags = [&tags](const LocationRecord& url) {
        return std::all_of(tags.begin(), tags.end(),
                           [&url](const QString& tag) { return LocationTags::holds(url.tags, tag); });
    };
    const std::optional<QString> category = p.value(QStringLiteral("--category"));
    const bool oneCategory = category.has_value();

    OpenFiles files(store.locations());
    FileManager& fm = store.locations().fileManager();
    // Looked up first: the one state of the files that the read takes covers the files open when it
    // begins.
    if (oneCategory && !OneLocation::categoryExists(store, *category)) {
        write(stderr, QStringLiteral("zendrel: there is no category %1\n").arg(*category));
        return Refused;
    }
    std::optional<ReadSnapshot> snapshot;
    if (!LocationRows::beginRead(store, snapshot))
        return Refused;
    // Blank records are listed only when no order was named, in keeping with the plain list below.
    if (!statuses.isEmpty())
        return listByStatus(store, statuses, key, order ? BlankRecords::LeftOut : BlankRecords::Listed,
                            category, tags, listing);
    if (!order && !oneCategory) {
        // Unless an order is named, every location is listed, a blank description first.
        KeyedView view(*fm.file());
        LocationOrder::ofKey(key, BlankRecords::Listed).applyTo(view);
        if (!LocationRows::printView(store, view, listing, tags))
            return Refused;
        listing.finish();
        return Success;
    }
    LocationRecord url;
    if (oneCategory) {
        // The category wins over a named --order here as well. setOrderFrom starts the walk from
        // that category, and the loop ends it where the category changes.
        key = LocationKey::ByCategory;
        url.category = *category;
        fm.setOrderFrom(key, url);
    } else {
        fm.setOrder(key);
    }
    // Folded and cut to 30 characters for comparison with the stored name: a typed name of 34
    // characters is matched on its first 30. Without a category the value goes unused, since the
    // loop tests oneCategory first.
    const QString wanted = keyFold(cutToWidth(oneCategory ? *category : QString(), 30));
    Outcome o;
    while ((o = fm.next(url)) == Outcome::Done) {
        // Records come in category order, so the first one of another category ends the listing,
        // whereas a missing tag merely skips a record.
        if (oneCategory && keyFold(url.category) != wanted)
            break;
        if (!hasTags(url))
            continue;
        listing.add(url);
    }
    // Runs before the outcome is examined, so a walk that failed part way has its listing finished
    // too.
    listing.finish();
    // Done is what remains after the break at the category's end, and NoRecord after the last
    // record; neither is a failure.
    if (o != Outcome::NoRecord && o != Outcome::Done) {
        fm.reportReadFailure(o);
        return Refused;
    }
    return Success;
}

} // namespace zendrel::CommandLine
