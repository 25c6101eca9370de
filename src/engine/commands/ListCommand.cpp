#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/commands/LocationRows.h"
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
    "                                 [--tag NAME] [status:OUTCOME...]\n"
    "Lists the locations, one per line: location, description, category, rating, keyword, separated by\n"
    "tabs: every location, by description, unless --order names a key (the description and location keys\n"
    "leave out a location whose field is blank). A tab, line break or backslash in a value is written as\n"
    "\\t, \\n, \\\\; any other control character as \\xHH. --tag lists only the locations whose tags hold\n"
    "NAME whole, letter case ignored (--tag a,b: both). With status:OUTCOME (ok, moved, gone, failed,\n"
    "unreachable, certificate), only the locations whose last link check found that outcome (any of\n"
    "several).\n";

namespace {

// The locations whose last link check found one of the outcomes asked for, and that hold every tag
// asked for, as the list prints them.
int listByStatus(Store& store, const LocationSearch& statuses, int key, BlankRecords blanks,
                 const std::optional<QString>& category, const QStringList& tags)
{
    FileManager& fm = store.locations().fileManager();
    KeyedView view(*fm.file());
    LocationOrder::ofKey(category ? int(LocationKey::ByCategory) : key, blanks).applyTo(view);
    if (category)
        view.setRange(LocationField::Category, *category);
    view.setFilter(statuses.condition(fm.file()->schema()));
    RowPrinter rows;
    const EngineStatus s = view.forEachRow([&rows, &tags](SqliteStatement& row) {
        constexpr int kFirstField = 2; // after the position and the change
        const QString held = row.columnText(kFirstField + LocationField::Tags);
        if (std::all_of(tags.begin(), tags.end(),
                        [&held](const QString& tag) { return LocationTags::holds(held, tag); }))
            LocationRows::print(rows, row.columnUtf8(kFirstField + LocationField::Location),
                                row.columnUtf8(kFirstField + LocationField::Description),
                                row.columnUtf8(kFirstField + LocationField::Category),
                                row.columnInt(kFirstField + LocationField::Rating),
                                row.columnUtf8(kFirstField + LocationField::Keyword));
        return true;
    });
    if (!s.ok()) {
        store.reporter().report(Message::RecordRetrievalError, fm.messageArgs(s));
        return Refused;
    }
    rows.finish();
    return Success;
}

} // namespace

int listCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(
        args, {QStringLiteral("--order"), QStringLiteral("--category"), QStringLiteral("--tag")}, {});
    if (!p.error().isEmpty())
        return usage(kListHelp, p.error());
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
    if (!statuses.isEmpty())
        return listByStatus(store, statuses, key, order ? BlankRecords::LeftOut : BlankRecords::Listed,
                            category, tags);
    if (!order && !oneCategory) {
        // Unless an order is named, every location is listed, a blank description first.
        KeyedView view(*fm.file());
        LocationOrder::ofKey(key, BlankRecords::Listed).applyTo(view);
        RowPrinter rows;
        if (!LocationRows::printView(store, view, rows, tags))
            return Refused;
        rows.finish();
        return Success;
    }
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
