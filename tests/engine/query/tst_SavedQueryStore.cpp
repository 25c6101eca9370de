/*
 * Checks that saved queries are kept in a JSON file, grouped by procedure and found by id within
 * it. The first test takes queries through insert, list, change, select and remove, and opens a
 * second store on the same path to show that changes reach the file at once. The second test
 * starts from a damaged file and shows that the store refuses to write over it.
 */
#include "engine/query/QueryBuilder.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QtTest>

using namespace zendrel;

namespace {

// Keeps the order of the store, so comparing the result also checks the sorting.
QStringList descriptions(const std::vector<SavedQuery>& queries)
{
    QStringList out;
    for (const SavedQuery& q : queries)
        out << q.description;
    return out;
}

const QString kBrowse = QStringLiteral("BROWSEZENDRL");

} // namespace

class tst_SavedQueryStore : public QObject
{
    Q_OBJECT

private slots:
    void insertChangeDeleteSelectPerProcedure();
    void unreadableFileIsNeverOverwritten();
};

void tst_SavedQueryStore::insertChangeDeleteSelectPerProcedure()
{
    // Comes before the builder, whose store has to end up under this folder's settings path.
    test::TestFolder folder;
    QueryBuilder builder; // in the settings folder
    SavedQueryStore& store = builder.savedQueries();
    QCOMPARE(store.path(), QDir(folder.settingsPath()).filePath(QStringLiteral("SavedQueries.json")));
    QVERIFY(store.list(kBrowse).empty());

    const auto news =
        store.insert(kBrowse, QStringLiteral("news sites"), QStringLiteral("URL:Category = \"News\""));
    const auto best = store.insert(kBrowse, QStringLiteral("Best"), QStringLiteral("URL:Rating >= 9"));
    // Filters are stored as plain text: the store is given no field list to check "x" against.
    const auto other =
        store.insert(QStringLiteral("BrowseCategories"), QStringLiteral("Other"), QStringLiteral("x = 1"));
    QVERIFY(news && best && other);
    QVERIFY(news->id != best->id);

    // Listed by description, letter case ignored; the identifier too ignores letter case.
    QCOMPARE(descriptions(store.list(QStringLiteral("browsezendrl"))), (QStringList{"Best", "news sites"}));
    QCOMPARE(descriptions(store.list(QStringLiteral("BrowseCategories"))), QStringList{"Other"});

    // The copy keeps the id, by which change finds the entry to replace.
    SavedQuery changed = *news;
    changed.description = QStringLiteral("News");
    changed.filter = QStringLiteral("URL:Category = \"News\" AND URL:Rating > 5");
    QVERIFY(store.change(kBrowse, changed));
    // Another object on the same file sees the change: nothing is held in memory.
    SavedQueryStore again(store.path());
    const auto selected = again.select(kBrowse, news->id);
    QVERIFY(selected);
    QCOMPARE(selected->description, QStringLiteral("News"));
    QCOMPARE(selected->filter, changed.filter);

    QVERIFY(store.remove(kBrowse, best->id));
    QVERIFY(!store.select(kBrowse, best->id));
    QVERIFY(!store.remove(kBrowse, best->id));
    // Changing a removed query fails and does not bring it back.
    QVERIFY(!store.change(kBrowse, *best));
    QCOMPARE(descriptions(store.list(kBrowse)), QStringList{"News"});
    QCOMPARE(store.list(QStringLiteral("BrowseCategories")).size(), std::size_t(1));

    // A new query never takes the number of one still saved.
    const auto next = store.insert(kBrowse, QStringLiteral("Next"), QStringLiteral("URL:Rating = 1"));
    // Compared only with the query still saved; the number of the removed one is left open.
    QVERIFY(next && next->id != news->id);
}

void tst_SavedQueryStore::unreadableFileIsNeverOverwritten()
{
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("queries.json"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Cut off inside the first entry, so this is not valid JSON although it starts like a real
    // file.
    f.write("{ \"procedures\": { \"BROWSEZENDRL\": [ {\"id\": 1, ");
    f.close();
    SavedQueryStore store(path);
    // An empty list can mean a damaged file as well as no queries, so it does not prove that
    // writing is allowed.
    QVERIFY(store.list(kBrowse).empty());
    // Had insert treated the damaged file as empty, saving would have replaced whatever could
    // still be recovered from it.
    QVERIFY(!store.insert(kBrowse, QStringLiteral("lost"), QStringLiteral("URL:Rating = 1")));
    QVERIFY(!store.errorText().isEmpty());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("{ \"procedures\": { \"BROWSEZENDRL\": [ {\"id\": 1, "));
}

QTEST_GUILESS_MAIN(tst_SavedQueryStore)
#include "tst_SavedQueryStore.moc"
