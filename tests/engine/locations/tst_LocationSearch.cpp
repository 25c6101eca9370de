#include "engine/import/DatabaseMerge.h"
#include "engine/import/FavoritesLoad.h"
#include "engine/locations/LocationSearch.h"
#include "platform/KeyedView.h"
#include "platform/StructureCheck.h"
#include "store/BulkInsert.h"
#include "store/DataDictionary.h"
#include "support/StoreFixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <set>

using namespace zendrel;
using namespace zendrel::test;

namespace {

KeyedFile& locations(StoreFixture& f)
{
    return *f.store->zendrl().fileManager().file();
}

// The descriptions of the records that `condition` lets through, in description order.
QStringList descriptionsFound(StoreFixture& f, const ViewCondition& condition)
{
    KeyedView view(locations(f));
    view.setKeyOrder(UrlKey::K_Description);
    view.setFilter(condition);
    std::deque<StoredRecord> page;
    if (!view.page(nullptr, true, 1000, &page).ok())
        return {QStringLiteral("read failed")};
    QStringList out;
    for (const StoredRecord& r : page)
        out << r.values[UrlField::Description].toString();
    return out;
}

// A word as the index compares it: letter case and accents gone.
QString folded(const QString& word)
{
    QString out;
    for (const QChar c : word.normalized(QString::NormalizationForm_D))
        if (!c.isMark())
            out += c;
    return out.toCaseFolded();
}

struct Scanned
{
    qint64 position;
    QStringList words;
};

std::vector<Scanned> scan(StoreFixture& f)
{
    std::vector<Scanned> out;
    KeyCursor cursor(locations(f), UrlKey::K_Location);
    StoredRecord r;
    // K_Location leaves out blank locations; the test adds none.
    while (cursor.next(&r).ok()) {
        Scanned s{r.position, {}};
        for (int field : {UrlField::Location, UrlField::Description, UrlField::Keyword, UrlField::Category,
                          UrlField::SiteInfo}) {
            const LocationSearch words(r.values[std::size_t(field)].toString());
            for (const QString& w : words.words())
                s.words << folded(w);
        }
        out.push_back(s);
    }
    return out;
}

std::set<qint64> foundPositions(StoreFixture& f, const QString& typed)
{
    KeyedView view(locations(f));
    view.setFilter(LocationSearch(typed).condition(locations(f)));
    std::deque<StoredRecord> page;
    view.page(nullptr, true, 100000, &page);
    std::set<qint64> out;
    for (const StoredRecord& r : page)
        out.insert(r.position);
    return out;
}

// The index and a scan of the records agree: for every word of every record and for each probe, the
// index finds exactly the records that hold a word beginning with it, and FTS5's own check passes.
void verifyIndexAgreesWithScan(StoreFixture& f, const QStringList& probes)
{
    const std::vector<Scanned> records = scan(f);
    QStringList all = probes;
    for (const Scanned& s : records)
        all << s.words;
    all.removeDuplicates();
    for (const QString& probe : all) {
        std::set<qint64> expected;
        for (const Scanned& s : records)
            for (const QString& w : s.words)
                if (w.startsWith(folded(probe)))
                    expected.insert(s.position);
        QVERIFY2(foundPositions(f, probe) == expected, qPrintable(probe));
    }
    const KeyedFile& file = locations(f);
    QCOMPARE(StructureCheck::fullTextProblem(file.engine().handle(), file.schema()), QString());
}

void fill(StoreFixture& f)
{
    QVERIFY(f.addCategory(QStringLiteral("News")));
    QVERIFY(f.addCategory(QStringLiteral("Développement")));
    QVERIFY(f.addLocation(QStringLiteral("https://github.com/qt/qtbase"), QStringLiteral("Développement"),
                          QStringLiteral("Qt sources"), 8, QStringLiteral("git")));
    QVERIFY(f.addLocation(QStringLiteral("http://cafe.example/"), QStringLiteral("News"),
                          QStringLiteral("Café Zürich"), 3, QStringLiteral("http")));
    QVERIFY(f.addLocation(QStringLiteral("http://zeitung.example/heute"), QStringLiteral("News"),
                          QStringLiteral("Daily paper"), 6, QStringLiteral("http")));
}

// The other database for the merge: two locations, one of them stored here already.
QString makeOther(const QString& folder)
{
    ScriptedMessages messages;
    {
        Store other(folder, messages);
        other.categories().open();
        other.zendrl().open();
        other.buffers().CAT.clear();
        other.buffers().CAT.Category = QStringLiteral("News");
        other.categories().fileManager().insert();
        for (const char* location : {"http://merged.example/lighthouse", "http://cafe.example/"}) {
            ZendrlRecord& url = other.buffers().URL;
            url.clear();
            url.Location = QString::fromLatin1(location);
            url.Description = QStringLiteral("Merged");
            url.Category = QStringLiteral("News");
            url.SiteInfo = QStringLiteral("harbour");
            other.zendrl().fileManager().insert();
        }
        other.zendrl().close();
        other.categories().close();
    }
    return QDir(folder).filePath(QStringLiteral("URL_L.TPS"));
}

} // namespace

class tst_LocationSearch : public QObject
{
    Q_OBJECT

private slots:
    void wordsOfWhatWasTyped_data();
    void wordsOfWhatWasTyped();
    void matching_data();
    void matching();
    void indexAgreesWithScanAfterEachChange_data();
    void indexAgreesWithScanAfterEachChange();
};

void tst_LocationSearch::wordsOfWhatWasTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("query");
    QTest::newRow("blank") << "   " << QStringList{} << "";
    QTest::newRow("two words") << " qt  base " << QStringList{"qt", "base"} << "\"qt\"* \"base\"*";
    QTest::newRow("address") << "github.com/qt" << QStringList{"github", "com", "qt"}
                             << "\"github\"* \"com\"* \"qt\"*";
    // Quotes, stars and operators are separators, never FTS5 syntax.
    QTest::newRow("query syntax") << "\"a\" OR b* NEAR(c)" << QStringList{"a", "OR", "b", "NEAR", "c"}
                                  << "\"a\"* \"OR\"* \"b\"* \"NEAR\"* \"c\"*";
    QTest::newRow("accents kept") << "Zürich" << QStringList{"Zürich"} << "\"Zürich\"*";
}

void tst_LocationSearch::wordsOfWhatWasTyped()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, words);
    QFETCH(QString, query);
    const LocationSearch search(typed);
    QCOMPARE(search.words(), words);
    QCOMPARE(search.matchQuery(), query);
}

void tst_LocationSearch::matching_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter"); // a query's condition beside the words, blank for none
    QTest::addColumn<QStringList>("found");
    const QStringList all{"Café Zürich", "Daily paper", "Qt sources"};
    QTest::newRow("cafe finds Café") << "cafe"
                                     << "" << QStringList{"Café Zürich"};
    QTest::newRow("zuri finds Zürich") << "zuri"
                                       << "" << QStringList{"Café Zürich"};
    QTest::newRow("accent typed") << "ZÜR"
                                  << "" << QStringList{"Café Zürich"};
    QTest::newRow("path part of an address") << "qtbase"
                                             << "" << QStringList{"Qt sources"};
    QTest::newRow("host part of an address") << "github"
                                             << "" << QStringList{"Qt sources"};
    QTest::newRow("inside a word is no match") << "base"
                                               << "" << QStringList{};
    QTest::newRow("category") << "develop"
                              << "" << QStringList{"Qt sources"};
    QTest::newRow("keyword") << "git"
                             << "" << QStringList{"Qt sources"};
    QTest::newRow("several words, several fields") << "news example"
                                                   << "" << QStringList{"Café Zürich", "Daily paper"};
    QTest::newRow("every word must match") << "news qt"
                                           << "" << QStringList{};
    QTest::newRow("one letter") << "h"
                                << "" << QStringList{"Café Zürich", "Daily paper", "Qt sources"};
    QTest::newRow("with a filter") << "example"
                                   << "Rating >= 5" << QStringList{"Daily paper"};
    QTest::newRow("nothing typed, filter alone") << ""
                                                 << "Rating >= 5" << QStringList{"Daily paper", "Qt sources"};
    QTest::newRow("nothing typed") << " - "
                                   << "" << all;
    QTest::newRow("query syntax is text") << "\"news\" OR qt"
                                          << "" << QStringList{};
}

void tst_LocationSearch::matching()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QStringList, found);
    StoreFixture f;
    fill(f);
    const ViewCondition query{filter, {}};
    QCOMPARE(descriptionsFound(f, allOf(query, LocationSearch(typed).condition(locations(f)))), found);
}

void tst_LocationSearch::indexAgreesWithScanAfterEachChange_data()
{
    QTest::addColumn<QString>("change");
    for (const char* c :
         {"insert", "change", "delete", "rename cascade", "delete cascade", "bulk import", "merge"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

void tst_LocationSearch::indexAgreesWithScanAfterEachChange()
{
    QFETCH(QString, change);
    StoreFixture f;
    fill(f);
    FileManager& urls = f.store->zendrl().fileManager();
    ZendrlRecord& url = f.store->buffers().URL;
    const QStringList probes{"news",       "press",   "cafe", "daily", "weekly",
                             "lighthouse", "harbour", "favs", "d"};
    if (change == QLatin1String("insert")) {
        QVERIFY(f.addLocation(QStringLiteral("ftp://files.example/pub"), QStringLiteral("News"),
                              QStringLiteral("Weekly files")));
    } else if (change == QLatin1String("change") || change == QLatin1String("delete")) {
        url.clear();
        url.Location = QStringLiteral("http://zeitung.example/heute");
        QCOMPARE(urls.tryFetch(UrlKey::K_Location), Outcome::Done);
        if (change == QLatin1String("change")) {
            url.Description = QStringLiteral("Weekly paper");
            url.SiteInfo = QStringLiteral("printed on Fridays");
            QCOMPARE(urls.update(), Outcome::Done);
        } else {
            QCOMPARE(urls.remove(), Outcome::Done);
        }
    } else if (change == QLatin1String("rename cascade") || change == QLatin1String("delete cascade")) {
        QVERIFY(f.fetchCategory(QStringLiteral("News")));
        if (change == QLatin1String("rename cascade")) {
            f.store->buffers().CAT.Category = QStringLiteral("Press");
            QCOMPARE(f.store->categories().update(), Outcome::Done);
            QCOMPARE(f.countFiledUnder(QStringLiteral("Press")), 2);
        } else {
            QCOMPARE(f.store->categories().deleteRecord(), Outcome::Done);
            QCOMPARE(f.count(urls), 1);
        }
    } else if (change == QLatin1String("bulk insert")) {
        // Committed in several batches, the last one cancelled: what was committed is indexed, the rest not.
        BulkInsert bulk(f.store->zendrl(), {250, 60000});
        QVERIFY(bulk.start());
        for (int i = 0; i < 600; ++i) {
            url.clear();
            url.Location = QStringLiteral("http://bulk%1.example/").arg(i);
            url.Description = QStringLiteral("Lighthouse %1").arg(i);
            url.Category = QStringLiteral("News");
            QCOMPARE(bulk.add(), Outcome::Done);
        }
        bulk.cancel();
        QCOMPARE(bulk.committed(), 500);
    } else if (change == QLatin1String("bulk import")) {
        std::vector<FavoriteShortcut> shortcuts;
        for (int i = 0; i < 600; ++i)
            shortcuts.push_back({QStringLiteral("Favs/Site %1.url").arg(i),
                                 QStringLiteral("http://s%1.example/").arg(i),
                                 {}});
        FavoritesLoad load(*f.store, shortcuts);
        while (load.step()) {
        }
        QCOMPARE(load.summary().added, 600);
    } else {
        QTemporaryDir other;
        const QString path = makeOther(other.path());
        DatabaseMerge merge(*f.store, f.messages, path, MergeCategories::Leave, RefusalQuestion::GoOn);
        QVERIFY(merge.open());
        while (merge.step()) {
        }
        QCOMPARE(merge.summary().added, 1);
    }
    verifyIndexAgreesWithScan(f, probes);
}

QTEST_GUILESS_MAIN(tst_LocationSearch)
#include "tst_LocationSearch.moc"
