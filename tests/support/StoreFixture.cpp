#include "StoreFixture.h"

#include "database/KeyedFile.h"
#include "store/DataDictionary.h"

namespace zendrel::test {

StoreFixture::StoreFixture() : store(std::make_unique<Store>(folder.path(), messages))
{
    store->locations().open();
    store->categories().open();
}

StoreFixture::~StoreFixture()
{
    if (store) {
        store->categories().close();
        store->locations().close();
    }
}

bool StoreFixture::addCategory(const QString& name, const QString& description)
{
    CategoryRecord& cat = store->buffers().CAT;
    cat.clear();
    cat.category = name;
    cat.description = description;
    return store->categories().fileManager().insert(InsertMode::Quiet) == Outcome::Done;
}

bool StoreFixture::addLocation(const QString& location, const QString& category, const QString& description,
                               qint64 rating, const QString& keyword)
{
    LocationRecord& url = store->buffers().URL;
    url.clear();
    url.location = location;
    url.category = category;
    url.description = description;
    url.rating = rating;
    url.keyword = keyword;
    return store->locations().fileManager().insert(InsertMode::Quiet) == Outcome::Done;
}

bool StoreFixture::addFragment(const QString& category, const QString& kind, const QString& html)
{
    FragmentRecord& htm = store->buffers().HTM;
    htm.clear();
    htm.category = category;
    htm.typeOfHtml = kind;
    htm.htmlToAdd = html;
    return store->fragments().fileManager().insert(InsertMode::Quiet) == Outcome::Done;
}

qint64 StoreFixture::count(FileManager& file)
{
    return file.records();
}

qint64 StoreFixture::countFiledUnder(const QString& category)
{
    FileManager& fm = store->locations().fileManager();
    if (!fm.ensureOpen())
        return -1;
    KeyCursor cursor(*fm.file(), LocationKey::ByCategory);
    StoredRecord r;
    qint64 n = 0;
    while (cursor.next(&r).ok())
        if (r.values[LocationField::Category].toString() == category)
            ++n;
    return n;
}

bool StoreFixture::fetchCategory(const QString& name)
{
    store->buffers().CAT.clear();
    store->buffers().CAT.category = name;
    return store->categories().fileManager().tryFetch(CategoryKey::ByCategory) == Outcome::Done;
}

std::vector<int> StoreFixture::shownNumbers() const
{
    std::vector<int> out;
    for (const ShownMessage& m : store->reporter().history())
        out.push_back(int(m.message));
    return out;
}

} // namespace zendrel::test
