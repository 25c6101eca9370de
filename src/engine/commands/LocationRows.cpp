/*
 * Reads stored locations for printing. A caller turns an order name into a key with orderKey(),
 * opens the file and fixes one state of it with beginRead(), then lets printView() walk a view and
 * pass the rows to a listing. Failures to open, to take the snapshot or to read come back as
 * false.
 */
#include "engine/commands/LocationRows.h"

#include "engine/commands/LocationListing.h"
#include "store/DataDictionary.h"
#include "store/LocationTags.h"
#include "store/Store.h"

#include <algorithm>
#include <map>

namespace zendrel::CommandLine::LocationRows {

// Matches the name exactly, letter case included, and leaves it to the caller to refuse an unknown
// one.
std::optional<int> orderKey(const QString& orderName)
{
    static const std::map<QString, int> orders = {
        {QStringLiteral("description"), LocationKey::ByDescription},
        {QStringLiteral("location"), LocationKey::ByLocation},
        {QStringLiteral("category"), LocationKey::ByCategory},
        {QStringLiteral("rating"), LocationKey::ByRating},
        {QStringLiteral("keyword"), LocationKey::ByKeyword},
    };
    const auto found = orders.find(orderName);
    return found == orders.end() ? std::nullopt : std::optional<int>(found->second);
}

bool beginRead(Store& store, std::optional<ReadSnapshot>& snapshot)
{
    FileManager& fm = store.locations().fileManager();
    if (!fm.ensureOpen())
        return false;
    // Built in the caller's optional so that the state lasts beyond this function, for as long as
    // the caller keeps it. The file is opened first, and a refusal there leaves the optional
    // untouched.
    snapshot.emplace(store.engine());
    if (!snapshot->status().ok()) {
        store.reporter().report(Message::RecordHeldElsewhere, fm.messageArgs(snapshot->status()));
        return false;
    }
    return true;
}

bool printView(Store& store, KeyedView& view, LocationListing& listing, const QStringList& tags)
{
    // The fields asked of the view. When filtering, the tags are added even if the listing does
    // not print them, because the filter below reads them from the row.
    std::vector<int> fields = listing.fields();
    if (!tags.isEmpty())
        fields.push_back(LocationField::Tags);
    // Printed from the stored bytes: a list may be most of the catalogue.
    std::vector<QByteArrayView> values(locationsLayout().fields.size());
    // Declared outside the row function because `values` keeps a view of these digits; it has to
    // outlive the listing's use of them.
    QByteArray rating;
    const EngineStatus s = view.forEachRow(
        [&](SqliteStatement& row) {
            // Columns are found by field number, not by place in `fields`: field f is in column f
            // + 2.
            constexpr int kFirstField = 2; // after the position and the change
            if (!tags.isEmpty()) {
                const QString held = row.columnText(kFirstField + LocationField::Tags);
                if (!std::all_of(tags.begin(), tags.end(),
                                 [&held](const QString& tag) { return LocationTags::holds(held, tag); }))
                    return true;
            }
            for (const int f : listing.fields()) {
                if (f == LocationField::Rating) {
                    rating = QByteArray::number(row.columnInt(kFirstField + f));
                    values[std::size_t(f)] = rating;
                } else {
                    values[std::size_t(f)] = row.columnUtf8(kFirstField + f);
                }
            }
            // The values are views of the current row's bytes, so they must be printed before the
            // read moves on.
            listing.add(values);
            return true;
        },
        fields);
    // A busy file is reported as held elsewhere, any other failure as a retrieval error. Rows
    // handed over before the failure stay in the listing.
    if (!s.ok()) {
        FileManager& fm = store.locations().fileManager();
        store.reporter().report(s.result == EngineResult::Busy ? Message::RecordHeldElsewhere
                                                               : Message::RecordRetrievalError,
                                fm.messageArgs(s));
        return false;
    }
    return true;
}

} // namespace zendrel::CommandLine::LocationRows
