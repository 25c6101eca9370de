#include "StoreFixture.h"

#include "database/KeyedFile.h"
#include "store/DataDictionary.h"

namespace zendrel::test {

StoreFixture::StoreFixture() : store(std::make_unique<Store>(folder.path(), messages))
{
    store->zendrl().open();
    store->categories().open();
}

StoreFixture::~StoreFixture()
{
    if (store) {
        store->categories().close();
        store->zendrl().close();
    }
}

bool StoreFixture::addCategory(const QString& name, const QString& description)
{
    CategoryRecord& cat = store->buffers().CAT;
    cat.clear();
    cat.Category = name;
    cat.Description = description;
    return store->categories().fileManager().insert(InsertMode::Quiet) == Outcome::Done;
}

bool StoreFixture::addLocation(const QString& location, const QString& category, const QString& description,
                               qint64 rating, const QString& keyword)
{
    ZendrlRecord& url = store->buffers().URL;
    url.clear();
    url.Location = location;
    url.Category = category;
    url.Description = description;
    url.Rating = rating;
    url.Keyword = keyword;
    return store->zendrl().fileManager().insert(InsertMode::Quiet) == Outcome::Done;
}

bool StoreFixture::addFragment(const QString& category, const QString& kind, const QString& html)
{
    CatHtmlRecord& htm = store->buffers().HTM;
    htm.clear();
    htm.Category = category;
    htm.TypeOfHTML = kind;
    htm.HTMLToAdd = html;
    return store->catHtml().fileManager().insert(InsertMode::Quiet) == Outcome::Done;
}

qint64 StoreFixture::count(FileManager& file)
{
    return file.records();
}

qint64 StoreFixture::countFiledUnder(const QString& category)
{
    FileManager& fm = store->zendrl().fileManager();
    if (!fm.ensureOpen())
        return -1;
    KeyCursor cursor(*fm.file(), UrlKey::K_Category);
    StoredRecord r;
    qint64 n = 0;
    while (cursor.next(&r).ok())
        if (r.values[UrlField::Category].toString() == category)
            ++n;
    return n;
}

bool StoreFixture::fetchCategory(const QString& name)
{
    store->buffers().CAT.clear();
    store->buffers().CAT.Category = name;
    return store->categories().fileManager().tryFetch(CatKey::K_Category) == Outcome::Done;
}

std::vector<int> StoreFixture::shownNumbers() const
{
    std::vector<int> out;
    for (const ShownMessage& m : store->reporter().history())
        out.push_back(m.number);
    return out;
}

} // namespace zendrel::test
