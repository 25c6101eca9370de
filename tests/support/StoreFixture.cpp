/*
 * Gives a test a store in a folder of its own, with short ways to fill it and to look at what it
 * holds. Locations and categories are opened on construction and closed on destruction, and the
 * helpers work through the same file managers as the store. Inserts are quiet and report success
 * as a bool, so a test must check the result itself.
 */
#include "StoreFixture.h"

#include "database/KeyedFile.h"
#include "database/Sqlite.h"
#include "store/DataDictionary.h"

#include <QtTest>

namespace zendrel::test {

StoreFixture::StoreFixture() : store(std::make_unique<Store>(folder.path(), messages))
{
    store->locations().open();
    store->categories().open();
}

StoreFixture::~StoreFixture()
{
    // The store pointer may be empty by now, and then there is nothing to close.
    if (store) {
        store->categories().close();
        store->locations().close();
    }
}

bool StoreFixture::addCategory(const QString& name, const QString& description)
{
    CategoryRecord cat;
    cat.category = name;
    cat.description = description;
    return store->categories().fileManager().insert(cat, InsertMode::Quiet) == Outcome::Done;
}

bool StoreFixture::addLocation(const QString& location, const QString& category, const QString& description,
                               qint64 rating, const QString& keyword)
{
    LocationRecord url;
    url.location = location;
    url.category = category;
    url.description = description;
    url.rating = rating;
    url.keyword = keyword;
    return store->locations().fileManager().insert(url, InsertMode::Quiet) == Outcome::Done;
}

bool StoreFixture::addFragment(const QString& category, const QString& kind, const QString& html)
{
    // The constructor does not open the fragments; a caller such as fillNewsAndSport opens them
    // around its inserts.
    FragmentRecord htm;
    htm.category = category;
    htm.typeOfHtml = kind;
    htm.htmlToAdd = html;
    return store->fragments().fileManager().insert(htm, InsertMode::Quiet) == Outcome::Done;
}

qint64 StoreFixture::count(FileManager& file)
{
    return file.records();
}

qint64 StoreFixture::countFiledUnder(const QString& category)
{
    FileManager& fm = store->locations().fileManager();
    // -1 tells a file that would not open from a category with no locations, which gives 0.
    if (!fm.ensureOpen())
        return -1;
    KeyCursor cursor(*fm.file(), LocationKey::ByCategory);
    StoredRecord r;
    qint64 n = 0;
    // Walks the whole file and compares names exactly. After fillNewsAndSport, "News" counts 2,
    // since the location filed as "NEWS" is left out, whereas locationsUnder ignores case and
    // lists 3.
    while (cursor.next(&r).ok())
        if (r.values[LocationField::Category].toString() == category)
            ++n;
    return n;
}

std::map<QString, LocationRecord> StoreFixture::storedLocations()
{
    std::map<QString, LocationRecord> out;
    FileManager& fm = store->locations().fileManager();
    if (!fm.ensureOpen())
        return out;
    KeyCursor cursor(*fm.file(), LocationKey::ByLocation);
    StoredRecord r;
    while (cursor.next(&r).ok()) {
        LocationRecord record;
        record.fromValues(r.values);
        // The map is sorted by address as QString compares it, whatever order the key gives.
        out[record.location] = record;
    }
    return out;
}

std::optional<CategoryRecord> StoreFixture::fetchCategory(const QString& name)
{
    CategoryRecord cat;
    cat.category = name;
    if (store->categories().fileManager().tryFetch(CategoryKey::ByCategory, cat) != Outcome::Done)
        return std::nullopt;
    return cat;
}

void StoreFixture::limitGrowth(FileManager& file, int pages)
{
    // A failed check here leaves only this function; the test that called it goes on unless it
    // looks for the failure.
    QVERIFY(file.ensureOpen());
    const QString schema = sqlIdentifier(file.file()->schema());
    // Both statements use the store's own connection, because SQLite keeps the page limit per
    // connection; the schema name picks the one database file to limit.
    SqliteStatement count(store->engine().handle(), QStringLiteral("PRAGMA %1.page_count").arg(schema));
    QCOMPARE(count.step(), sqlite::Row);
    const qint64 now = count.columnInt(0);
    // With 10 pages now and 2 allowed, the limit is 12, and a write needing a thirteenth page
    // fails as if the disk were full. Free pages within the file can still be used, so even 0 does
    // not stop every write.
    SqliteStatement limit(store->engine().handle(),
                          QStringLiteral("PRAGMA %1.max_page_count = %2").arg(schema).arg(now + pages));
    QCOMPARE(limit.step(), sqlite::Row);
    // SQLite answers with the limit in force, which can differ from the one asked for, so it is
    // compared.
    QCOMPARE(limit.columnInt(0), now + pages);
}

std::vector<int> StoreFixture::shownNumbers() const
{
    std::vector<int> out;
    // The numbers keep the order of the reporter's history, repeats included.
    for (const ShownMessage& m : store->reporter().history())
        out.push_back(int(m.message));
    return out;
}

} // namespace zendrel::test
