#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/commands/LocationRows.h"
#include "engine/commands/OpenFiles.h"
#include "store/DataDictionary.h"
#include "store/LocationTags.h"
#include "store/Store.h"

#include <algorithm>

namespace zendrel::CommandLine {

const char* const kListHelp =
    "Usage: zendrel [--data DIR] list [--order description|location|category|rating|keyword] [--category "
    "NAME]\n"
    "                                 [--tag NAME]\n"
    "Lists the locations, one per line: location, description, category, rating, keyword, separated by\n"
    "tabs. A tab, line break or backslash in a value is written as \\t, \\n, \\\\; any other control\n"
    "character as \\xHH. --tag lists only the locations whose tags hold NAME whole, letter case ignored\n"
    "(--tag a,b: both).\n";

int listCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(
        args, {QStringLiteral("--order"), QStringLiteral("--category"), QStringLiteral("--tag")}, {});
    if (!p.error().isEmpty())
        return usage(kListHelp, p.error());
    if (!p.positionals().isEmpty())
        return usage(kListHelp, QStringLiteral("list takes no arguments"));
    int key = LocationKey::ByDescription;
    if (const auto order = p.value(QStringLiteral("--order"))) {
        const std::optional<int> found = LocationRows::orderKey(*order);
        if (!found)
            return usage(kListHelp, QStringLiteral("unknown order ") + *order);
        key = *found;
    }
    QStringList tags;
    if (const auto tag = p.value(QStringLiteral("--tag"))) {
        tags = LocationTags::split(*tag);
        if (tags.isEmpty())
            return usage(kListHelp, QStringLiteral("--tag needs a NAME"));
    }
    const auto hasTags = [&tags](const LocationRecord& url) {
        return std::all_of(tags.begin(), tags.end(),
                           [&url](const QString& tag) { return LocationTags::holds(url.tags, tag); });
    };
    const std::optional<QString> category = p.value(QStringLiteral("--category"));
    const bool oneCategory = category.has_value();

    OpenFiles files(store.locations());
    FileManager& fm = store.locations().fileManager();
    std::optional<ReadSnapshot> snapshot;
    if (!LocationRows::beginRead(store, snapshot))
        return Refused;
    LocationRecord url;
    if (oneCategory) {
        key = LocationKey::ByCategory;
        url.category = *category;
        fm.setOrderFrom(key, url);
    } else {
        fm.setOrder(key);
    }
    const QString wanted = keyFold(cutToWidth(oneCategory ? *category : QString(), 30));
    RowPrinter rows;
    Outcome o;
    while ((o = fm.next(url)) == Outcome::Done) {
        if (oneCategory && keyFold(url.category) != wanted)
            break;
        if (!hasTags(url))
            continue;
        LocationRows::print(rows, url.location.toUtf8(), url.description.toUtf8(), url.category.toUtf8(),
                            url.rating, url.keyword.toUtf8());
    }
    rows.finish();
    if (o != Outcome::NoRecord && o != Outcome::Done) {
        fm.reportReadFailure(o);
        return Refused;
    }
    return Success;
}

} // namespace zendrel::CommandLine
