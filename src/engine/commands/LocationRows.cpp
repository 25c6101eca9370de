#include "engine/commands/LocationRows.h"

#include "store/DataDictionary.h"
#include "store/Store.h"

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

} // namespace zendrel::CommandLine::LocationRows
