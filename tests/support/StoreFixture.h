#pragma once

#include "ScriptedMessages.h"
#include "store/Store.h"
#include "TestFolder.h"

#include <map>
#include <memory>
#include <optional>

namespace zendrel::test {

// A store in a temporary data folder, with scripted messages and the locations and categories files
// opened as a window would open them.
class StoreFixture
{
public:
    StoreFixture();
    ~StoreFixture();

    TestFolder folder;
    ScriptedMessages messages;
    std::unique_ptr<Store> store;

    // Adds through the file managers; false when refused.
    bool addCategory(const QString& name, const QString& description = QString());
    bool addLocation(const QString& location, const QString& category, const QString& description = QString(),
                     qint64 rating = 0, const QString& keyword = QString());
    bool addFragment(const QString& category, const QString& kind, const QString& html);
    // Counts without moving any file manager's current record.
    qint64 count(FileManager& file);
    qint64 countFiledUnder(const QString& category); // locations whose category is exactly this
    // Reads the category, which becomes the manager's current record; nothing when it is not there.
    std::optional<CategoryRecord> fetchCategory(const QString& name);
    // Every stored location by its address; none when the locations file cannot be opened.
    std::map<QString, LocationRecord> storedLocations();
    // Lets the open data file of `file` grow by `pages` pages more on this store's connection; past
    // that every write fails as on a full disk ("database or disk is full").
    void limitGrowth(FileManager& file, int pages);
    // The numbers of the messages shown, in order.
    std::vector<int> shownNumbers() const;
};

} // namespace zendrel::test
