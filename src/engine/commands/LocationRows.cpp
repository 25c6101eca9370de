#include "engine/commands/LocationRows.h"

#include "store/DataDictionary.h"
#include "store/LocationTags.h"
#include "store/Store.h"

#include <algorithm>
#include <map>

namespace zendrel::CommandLine::LocationRows {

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
    snapshot.emplace(store.engine());
    if (!snapshot->status().ok()) {
        store.reporter().report(Message::RecordHeldElsewhere, fm.messageArgs(snapshot->status()));
        return false;
    }
    return true;
}

void print(RowPrinter& rows, QByteArrayView location, QByteArrayView description, QByteArrayView category,
           qint64 rating, QByteArrayView keyword)
{
    rows.print({location, description, category, QByteArray::number(rating), keyword});
}

bool printView(Store& store, KeyedView& view, RowPrinter& rows, const QStringList& tags)
{
    std::vector<int> fields{LocationField::Location, LocationField::Description, LocationField::Category,
                            LocationField::Rating, LocationField::Keyword};
    if (!tags.isEmpty())
        fields.push_back(LocationField::Tags);
    // Printed from the stored bytes: a list may be most of the catalogue.
    const EngineStatus s = view.forEachRow(
        [&rows, &tags](SqliteStatement& row) {
            constexpr int kFirstField = 2; // after the position and the change
            if (!tags.isEmpty()) {
                const QString held = row.columnText(kFirstField + LocationField::Tags);
                if (!std::all_of(tags.begin(), tags.end(),
                                 [&held](const QString& tag) { return LocationTags::holds(held, tag); }))
                    return true;
            }
            print(rows, row.columnUtf8(kFirstField + LocationField::Location),
                  row.columnUtf8(kFirstField + LocationField::Description),
                  row.columnUtf8(kFirstField + LocationField::Category),
                  row.columnInt(kFirstField + LocationField::Rating),
                  row.columnUtf8(kFirstField + LocationField::Keyword));
            return true;
        },
        fields);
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
