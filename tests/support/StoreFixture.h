#pragma once

#include "ScriptedMessages.h"
#include "store/Store.h"
#include "TestFolder.h"

#include <memory>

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
    // Counts without touching the shared buffers.
    qint64 count(FileManager& file);
    qint64 countFiledUnder(const QString& category); // locations whose category is exactly this
    // Reads the category into the CAT buffer (and the managers' current record).
    bool fetchCategory(const QString& name);
    // The numbers of the messages shown, in order.
    std::vector<int> shownNumbers() const;
};

} // namespace zendrel::test
