/*
 * Checks the word search over locations, from the typed text to the records found. LocationSearch
 * splits the text into words and tags and makes a condition from them, which a KeyedView uses to
 * read pages through the full-text index or by asking the records themselves. The tests compare
 * these ways of reading with each other and with a plain scan of the table, after each kind of
 * change that has to keep the index up to date. Helpers return marker values on failure, so that a
 * failed read cannot pass for an empty result.
 */
#include "database/FullTextIndex.h"
#include "database/KeyedView.h"
#include "engine/import/DatabaseMerge.h"
#include "engine/import/FavoritesLoad.h"
#include "engine/import/ImportRun.h"
#include "engine/locations/LocationSearch.h"
#include "store/BulkInsert.h"
#include "store/DataDictionary.h"
#include "support/LocationPositions.h"
#include "support/StoreFixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <set>

using namespace zendrel;
using namespace zendrel::test;

namespace {

// The descriptions of the records that `condition` lets through, in description order.
QStringList descriptionsFound(StoreFixture& f, const ViewCondition& condition)
{
    // The description key leaves out records without a description, so this helper suits data in
    // which each record has one. The limit of 1000 is far above the three records it is used with.
    KeyedView view(locationsFile(f));
    view.setKeyOrder(LocationKey::ByDescription);
    view.setFilter(condition);
    std::deque<StoredRecord> page;
    if (!view.page(nullptr, true, 1000, &page).ok())
        return {QStringLiteral("read failed")};
    QStringList out;
    for (const StoredRecord& r : page)
        out << r.values[LocationField::Description].toString();
    return out;
}

// A word as the index compares it: letter case and accents gone.
QString folded(const QString& word)
{
    // Form D splits an accented letter into its base letter and a combining mark, and the marks
    // are then dropped: "Zürich" becomes "zurich". Letters that have no such decomposition stay as
    // they are.
    QString out;
    for (const QChar c : word.normalized(QString::NormalizationForm_D))
        if (!c.isMark())
            out += c;
    return out.toCaseFolded();
}

// One record as the scan saw it: its position in the table and the folded words of its searched
// fields, repeats included.
struct Scanned
{
    qint64 position;
    QStringList words;
};

std::vector<Scanned> scan(StoreFixture& f)
{
    std::vector<Scanned> out;
    KeyCursor cursor(locationsFile(f), LocationKey::ByLocation);
    StoredRecord r;
    // K_Location leaves out blank locations; the test adds none.
    while (cursor.next(&r).ok()) {
        Scanned s{r.position, {}};
        // This list has to name the same fields as the index. With one missing here, the index
        // would find records that the scan does not expect.
        for (int field : {LocationField::Location, LocationField::Description, LocationField::Keyword,
                          LocationField::Category, LocationField::SiteInfo, LocationField::Tags}) {
            // The search's own splitter is used, so both sides agree on where a word ends. It also
            // reads tag: as a tag, so a stored text containing that would lose the words after it
            // here.
            const LocationSearch words(r.values[std::size_t(field)].toString());
            for (const QString& w : words.words())
                s.words << folded(w);
        }
        out.push_back(s);
    }
    return out;
}

// The positions of the records a view finds for `condition` in its order, read through the index in
// one page and then in pages of `pageRows` in each direction: the last two ask the records themselves
// as they read on, then the index once the words prove rare.
std::vector<qint64> readAllWays(KeyedFile& file, const ViewCondition& condition, int pageRows,
                                int fieldOrder = -1, bool descending = false)
{
    KeyedView view(file);
    // The key order is set even when a field order follows and replaces it. The choice matters for
    // the result: the key leaves out blank descriptions, a field order lists them.
    view.setKeyOrder(LocationKey::ByDescription);
    if (fieldOrder >= 0)
        view.setFieldOrder(fieldOrder, descending);
    view.setFilter(condition);
    std::deque<StoredRecord> whole;
    // Failures come back as a single negative number: -1 if the whole read fails, -2 if a page
    // fails, -3 if the forward pages differ from the whole, -4 if the backward ones do. Callers
    // have to look for it before trusting a count.
    if (!view.page(nullptr, true, 1000000, &whole).ok())
        return {-1};
    std::vector<qint64> byIndex;
    for (const StoredRecord& r : whole)
        byIndex.push_back(r.position);
    for (const bool forward : {true, false}) {
        std::vector<qint64> paged;
        // Empty for the first page, which starts at the end of the order that the direction calls
        // for; afterwards it marks the record to go on from.
        std::optional<ViewAnchor> after;
        for (;;) {
            std::deque<StoredRecord> page;
            if (!view.page(after ? &*after : nullptr, forward, pageRows, &page).ok())
                return {-2};
            for (const StoredRecord& r : page)
                paged.push_back(r.position);
            // A page that is not full is the last one. When the matches fill the pages exactly, as
            // 1300 do with 100 to a page, a fourteenth page comes back empty and ends the loop.
            // pageRows must be at least 1, or page.back() below would be called on an empty page.
            if (int(page.size()) < pageRows)
                break;
            after = view.anchorOf(page.back());
        }
        // Backward pages come in reading order, from the end of the list to its start, so turning
        // the whole collection round once gives the order of the single read.
        if (!forward)
            std::reverse(paged.begin(), paged.end());
        // Both the records and their sequence must agree, so a record skipped or read twice at a
        // page border shows up here.
        if (paged != byIndex)
            return {forward ? -3 : -4};
    }
    return byIndex;
}

// Pages of two rows make even three matches cross a page border. The set drops the order, which
// readAllWays() has already checked, and an error number remains in it as a position that no
// expected set holds.
std::set<qint64> foundPositions(StoreFixture& f, const QString& typed)
{
    const std::vector<qint64> found =
        readAllWays(locationsFile(f), LocationSearch(typed).condition(locationsFile(f).schema()), 2);
    return {found.begin(), found.end()};
}

// The index and a scan of the records agree: for every word of every record and for each probe, the
// index finds exactly the records that hold a word beginning with it, and FTS5's own check passes.
void verifyIndexAgreesWithScan(StoreFixture& f, const QStringList& probes)
{
    // The scan follows the location key and the search the description key, each of which leaves
    // out blanks. A record without a description would therefore be expected but not found, so the
    // cases must give each record one.
    const std::vector<Scanned> records = scan(f);
    QStringList all = probes;
    // Taking in each stored word checks that nothing is missing from the index; the probes add
    // words that may have to be gone.
    for (const Scanned& s : records)
        all << s.words;
    // Bulk records share words such as "lighthouse" hundreds of times, and each probe costs
    // several reads of the table, so repeats are dropped.
    all.removeDuplicates();
    for (const QString& probe : all) {
        std::set<qint64> expected;
        for (const Scanned& s : records)
            for (const QString& w : s.words)
                if (w.startsWith(folded(probe)))
                    expected.insert(s.position);
        QVERIFY2(foundPositions(f, probe) == expected, qPrintable(probe));
    }
    const KeyedFile& file = locationsFile(f);
    QCOMPARE(FullTextIndex(file.layout(), file.schema()).problem(file.engine().handle()), QString());
}

// Stores three locations in two categories, with accents in a category, a description and a tag. A
// check that fails in here ends this function and not the test that called it, though Qt Test
// still counts the test as failed.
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
    FileManager& urls = f.store->locations().fileManager();
    for (const auto& [location, tags] : {std::pair{"https://github.com/qt/qtbase", "Reading,Dev tools"},
                                         std::pair{"http://zeitung.example/heute", "reading,Später"}}) {
        // Tags are added in a second step: the record is fetched by its location, so that the
        // update writes back its other fields unchanged.
        LocationRecord url;
        url.location = QString::fromLatin1(location);
        QCOMPARE(urls.tryFetch(LocationKey::ByLocation, url), Outcome::Done);
        // The tags hold an umlaut and are read as UTF-8, unlike the plain addresses. "Reading" and
        // "reading" differ in case, so the tag rows can show that case is ignored.
        url.tags = QString::fromUtf8(tags);
        QCOMPARE(urls.update(url), Outcome::Done);
    }
}

// The other database for the merge: two locations, one of them stored here already.
QString makeOther(const QString& folder)
{
    ScriptedMessages messages;
    {
        // The inner block ends the life of this store before the path is returned, so the merge
        // does not open a database that is still held here.
        Store other(folder, messages);
        other.categories().open();
        other.locations().open();
        CategoryRecord news;
        news.category = QStringLiteral("News");
        other.categories().fileManager().insert(news);
        for (const char* location : {"http://merged.example/lighthouse", "http://cafe.example/"}) {
            LocationRecord url;
            url.location = QString::fromLatin1(location);
            url.description = QStringLiteral("Merged");
            url.category = QStringLiteral("News");
            url.siteInfo = QStringLiteral("harbour");
            other.locations().fileManager().insert(url);
        }
        other.locations().close();
        other.categories().close();
    }
    // The path names one file in the folder, and this is what the merge is given to find the other
    // database.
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
    void pagesAgreeWithTheIndexAtAnyDensity_data();
    void pagesAgreeWithTheIndexAtAnyDensity();
};

void tst_LocationSearch::wordsOfWhatWasTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("tags");
    QTest::newRow("blank") << "   " << QStringList{} << "" << QStringList{};
    // In FTS5 a quoted string followed by * matches words that begin with it, and terms placed
    // side by side must all match. Each typed word becomes one such term.
    QTest::newRow("two words") << " qt  base " << QStringList{"qt", "base"} << "\"qt\"* \"base\"*"
                               << QStringList{};
    QTest::newRow("address") << "github.com/qt" << QStringList{"github", "com", "qt"}
                             << "\"github\"* \"com\"* \"qt\"*" << QStringList{};
    // Quotes, stars and operators are separators, never FTS5 syntax.
    QTest::newRow("query syntax") << "\"a\" OR b* NEAR(c)" << QStringList{"a", "OR", "b", "NEAR", "c"}
                                  << "\"a\"* \"OR\"* \"b\"* \"NEAR\"* \"c\"*" << QStringList{};
    QTest::newRow("accents kept") << "Zürich" << QStringList{"Zürich"} << "\"Zürich\"*" << QStringList{};
    // A tag's words narrow the records through the index; the tag itself is compared whole.
    QTest::newRow("a tag and a word")
        << "Tag:News daily" << QStringList{"daily"} << "\"daily\"* \"News\"*" << QStringList{"News"};
    // A quoted tag may hold blanks, and a run of them shrinks to one: "dev  tools" is kept as "dev
    // tools" and gives two terms for the index.
    QTest::newRow("a quoted tag") << "tag:\"dev  tools\" x" << QStringList{"x"}
                                  << "\"x\"* \"dev\"* \"tools\"*" << QStringList{"dev tools"};
    // The second A repeats the first tag in another letter case, so it is dropped and the spelling
    // typed first remains.
    QTest::newRow("tags by commas, one twice")
        << "tag:a,b tag:A" << QStringList{} << "\"a\"* \"b\"*" << QStringList{"a", "b"};
    // The plus signs are separators to the index, so its query can ask for "c" alone. That lets
    // through too many records, and comparing the tag as a whole sorts them out.
    QTest::newRow("a tag without words") << "tag:c++" << QStringList{} << "\"c\"*" << QStringList{"c++"};
    QTest::newRow("tag: alone names none") << "tag: qt" << QStringList{"qt"} << "\"qt\"*" << QStringList{};
    QTest::newRow("inside a word it is a word")
        << "mytag:x" << QStringList{"mytag", "x"} << "\"mytag\"* \"x\"*" << QStringList{};
}

void tst_LocationSearch::wordsOfWhatWasTyped()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, words);
    QFETCH(QString, query);
    QFETCH(QStringList, tags);
    const LocationSearch search(typed);
    QCOMPARE(search.words(), words);
    // words() leaves out what belongs to a tag, while matchQuery() lists the typed words first and
    // the words of the tags after them.
    QCOMPARE(search.matchQuery(), query);
    QCOMPARE(search.tags(), tags);
}

void tst_LocationSearch::matching_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter"); // a query's condition beside the words, blank for none
    QTest::addColumn<QStringList>("found");
    // Expected lists are in description order, since that is the order in which the records are
    // read.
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
    // The word is "qtbase", and a match has to start at the beginning of a word.
    QTest::newRow("inside a word is no match") << "base"
                                               << "" << QStringList{};
    QTest::newRow("category") << "develop"
                              << "" << QStringList{"Qt sources"};
    QTest::newRow("keyword") << "git"
                             << "" << QStringList{"Qt sources"};
    // The words may be found in different fields: "news" is the category and "example" comes from
    // the address.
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
    // OR counts as a third word to be found, and no record holds all three. Taken as an operator
    // it would have found records.
    QTest::newRow("query syntax is text") << "\"news\" OR qt"
                                          << "" << QStringList{};
    QTest::newRow("a tag, letter case ignored") << "tag:READING"
                                                << "" << QStringList{"Daily paper", "Qt sources"};
    QTest::newRow("a tag and a word") << "tag:reading paper"
                                      << "" << QStringList{"Daily paper"};
    // The index alone would accept this, since "reading" begins with "read". The comparison of
    // whole tags has to turn it down, and likewise "dev" against the tag "Dev tools".
    QTest::newRow("part of a tag is no tag") << "tag:read"
                                             << "" << QStringList{};
    QTest::newRow("one word of a tag is no tag") << "tag:dev"
                                                 << "" << QStringList{};
    QTest::newRow("a tag of two words") << "tag:\"DEV TOOLS\""
                                        << "" << QStringList{"Qt sources"};
    // SQLite's built-in NOCASE folds ASCII letters alone, so this row fails if tags are compared
    // with nothing more than that.
    QTest::newRow("letter case beyond ASCII") << "tag:SPÄTER"
                                              << "" << QStringList{"Daily paper"};
    QTest::newRow("two tags") << "tag:reading,später"
                              << "" << QStringList{"Daily paper"};
    QTest::newRow("a tag with a filter") << "tag:reading"
                                         << "Rating >= 7" << QStringList{"Qt sources"};
    // Without tag: in front, the words of the tags are searched like those of the other fields, by
    // their beginnings and without accents.
    QTest::newRow("a word finds a tag") << "spat"
                                        << "" << QStringList{"Daily paper"};
}

void tst_LocationSearch::matching()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QStringList, found);
    StoreFixture f;
    fill(f);
    // The filter text is used as an SQL condition as it stands, with no values bound to it. A
    // blank one restricts nothing once joined with the words.
    const ViewCondition query{filter, {}};
    QCOMPARE(descriptionsFound(f, allOf(query, LocationSearch(typed).condition(locationsFile(f).schema()))),
             found);
}

void tst_LocationSearch::indexAgreesWithScanAfterEachChange_data()
{
    QTest::addColumn<QString>("change");
    // The row name is also the value that picks the branch in the test. A new name needs a branch
    // of its own, as an unknown one would end up in the merge.
    for (const char* c :
         {"insert", "change", "delete", "rename cascade", "delete cascade", "bulk insert, cancelled",
          "bulk insert, finished", "bulk import", "file import", "merge"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

void tst_LocationSearch::indexAgreesWithScanAfterEachChange()
{
    QFETCH(QString, change);
    StoreFixture f;
    fill(f);
    FileManager& urls = f.store->locations().fileManager();
    LocationRecord url;
    // Several probes, such as "press", "weekly", "lighthouse" and "favs", occur in none of the
    // records from fill(). They find something after the change that brings them in and must find
    // nothing after the others.
    const QStringList probes{"news",       "press",   "cafe", "daily", "weekly",
                             "lighthouse", "harbour", "favs", "d"};
    if (change == QLatin1String("insert")) {
        QVERIFY(f.addLocation(QStringLiteral("ftp://files.example/pub"), QStringLiteral("News"),
                              QStringLiteral("Weekly files")));
    } else if (change == QLatin1String("change") || change == QLatin1String("delete")) {
        url.clear();
        url.location = QStringLiteral("http://zeitung.example/heute");
        QCOMPARE(urls.tryFetch(LocationKey::ByLocation, url), Outcome::Done);
        if (change == QLatin1String("change")) {
            url.description = QStringLiteral("Weekly paper");
            url.siteInfo = QStringLiteral("printed on Fridays");
            QCOMPARE(urls.update(url), Outcome::Done);
        } else {
            // remove() is given no record, so the tryFetch() above is needed to select the one
            // that goes.
            QCOMPARE(urls.remove(), Outcome::Done);
        }
    } else if (change == QLatin1String("rename cascade") || change == QLatin1String("delete cascade")) {
        std::optional<CategoryRecord> cat = f.fetchCategory(QStringLiteral("News"));
        QVERIFY(cat);
        if (change == QLatin1String("rename cascade")) {
            cat->category = QStringLiteral("Press");
            QCOMPARE(f.store->categories().update(*cat), Outcome::Done);
            // Both News locations follow the rename, so their index entries have to change
            // although no location was edited directly.
            QCOMPARE(f.countFiledUnder(QStringLiteral("Press")), 2);
        } else {
            QCOMPARE(f.store->categories().deleteRecord(), Outcome::Done);
            // Deleting the category takes its two locations along and leaves the one filed under
            // Développement.
            QCOMPARE(f.count(urls), 1);
        }
    } else if (change.startsWith(QLatin1String("bulk insert"))) {
        // Committed in batches that the index takes in at their commits. A record of the batch in hand
        // changed and another deleted meanwhile meet an index that holds them; then the last batch is
        // cancelled (what was committed is indexed, the rest not) or finished.
        BulkInsert bulk(f.store->locations(), {250, 60000});
        QVERIFY(bulk.start());
        const auto addSome = [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                url.clear();
                url.location = QStringLiteral("http://bulk%1.example/").arg(i);
                url.description = QStringLiteral("Lighthouse %1").arg(i);
                url.category = QStringLiteral("News");
                QCOMPARE(bulk.add(url), Outcome::Done);
            }
        };
        // With batches of 250 these 600 records make two commits, and the last 100 are still in
        // hand. Numbers 550 and 560, touched next, belong to those.
        addSome(0, 600);
        for (const char* touched : {"http://bulk550.example/", "http://bulk560.example/"}) {
            url.clear();
            url.location = QString::fromLatin1(touched);
            QCOMPARE(urls.tryFetch(LocationKey::ByLocation, url), Outcome::Done);
            if (url.location.endsWith(QLatin1String("550.example/"))) {
                url.description = QStringLiteral("Harbour light");
                QCOMPARE(urls.update(url), Outcome::Done);
            } else {
                QCOMPARE(urls.remove(), Outcome::Done);
            }
        }
        addSome(600, 700);
        if (change.endsWith(QLatin1String("cancelled"))) {
            bulk.cancel();
            // Of the 700 records added, 500 were committed in full batches; the 200 of the open
            // batch are dropped, the changed one among them.
            QCOMPARE(bulk.committed(), 500);
        } else {
            QCOMPARE(bulk.finish(), Outcome::Done);
            // The three from fill() and the 700 added, less the one removed, make 702.
            QCOMPARE(f.count(urls), 3 + 700 - 1);
        }
    } else if (change == QLatin1String("file import")) {
        // A bookmark document of more locations than one batch holds, one of them stored already.
        QByteArray html = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><H3>Harbour</H3>\n<DL><p>\n"
                          "<DT><A HREF=\"http://cafe.example/\">Café again</A>\n";
        // The marker %1 stands twice in the text and a single arg() fills both, so address and
        // title carry the same number.
        for (int i = 0; i < 1200; ++i)
            html += QStringLiteral(
                        "<DT><A HREF=\"http://light%1.example/\">Lighthouse %1</A>\n<DD>Weekly notes\n")
                        .arg(i)
                        .toUtf8();
        html += "</DL><p>\n</DL><p>\n";
        const QString path = f.folder.file(QStringLiteral("bookmarks.html"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(html);
        // Closing writes out what is still buffered; the import opens the file by its name and has
        // to find it complete.
        file.close();
        ImportOptions options;
        options.fileName = path;
        options.type = ImportType::Html;
        options.categoryMethod = CategoryMethod::BestGuess;
        ImportRun run(*f.store, options);
        QCOMPARE(run.run(), ImportResult::Completed);
        // The document holds 1201 links, but the address from cafe.example is stored already and
        // must not be added again.
        QCOMPARE(f.count(urls), 3 + 1200);
    } else if (change == QLatin1String("bulk import")) {
        std::vector<FavoriteShortcut> shortcuts;
        for (int i = 0; i < 600; ++i)
            shortcuts.push_back({QStringLiteral("Favs/Site %1.url").arg(i),
                                 QStringLiteral("http://s%1.example/").arg(i),
                                 {}});
        FavoritesLoad load(*f.store, shortcuts);
        // Each step() does part of the load and returns false once nothing is left; the loop needs
        // no body.
        while (load.step()) {
        }
        QCOMPARE(load.summary().added, 600);
    } else {
        // QTemporaryDir deletes its folder when it goes out of scope, so it has to outlive the
        // merge that reads from there.
        QTemporaryDir other;
        const QString path = makeOther(other.path());
        DatabaseMerge merge(*f.store, f.messages, path, MergeCategories::Leave, RefusalQuestion::GoOn);
        QVERIFY(merge.open());
        while (merge.step()) {
        }
        // Of the two locations in the other database, one has an address that fill() stored, so
        // one is new.
        QCOMPARE(merge.summary().added, 1);
    }
    verifyIndexAgreesWithScan(f, probes);
}

// The class is defined in a .cpp file, so its moc output is included here, after the definition.
// The member functions that follow are declared in the class and may stand below the include.
QTEST_GUILESS_MAIN(tst_LocationSearch)
#include "tst_LocationSearch.moc"

void tst_LocationSearch::pagesAgreeWithTheIndexAtAnyDensity_data()
{
    QTest::addColumn<QString>("query"); // in FTS5's language, as a search or a caller makes it
    QTest::addColumn<int>("found");     // in the description key's order, which leaves out blanks
    QTest::addColumn<int>("blank");     // found among the four records without a description
    // The word is in the description of each record with an even number, half of the 2600. The
    // four records that get no description have odd numbers, so none of the matches is lost.
    QTest::newRow("in every second record") << "\"common\"*" << 1300 << 0;
    QTest::newRow("in one record of 650: past the first records asked") << "\"scarce\"*" << 4 << 0;
    QTest::newRow("in one record") << "\"unique\"*" << 1 << 0;
    QTest::newRow("in none") << "\"absent\"*" << 0 << 0;
    QTest::newRow("two words") << "\"common\"* \"scarce\"*" << 4 << 0;
    // Each address contains the word "example", so all 2600 records match; the description key
    // leaves out the four blank ones, which gives 2596.
    QTest::newRow("one letter, accents gone") << "\"e\"*" << 2596 << 4;
    // Queries the records cannot be asked for are left to the index.
    QTest::newRow("a whole word") << "common" << 1300 << 0;
    QTest::newRow("a mark alone") << "\"\u0301\"*" << 0 << 0;
    // The record with "unique" is number 1234 and not one of the four with "scarce", so the two
    // sets add up to 5.
    QTest::newRow("an operator") << "unique OR scarce" << 5 << 0;
}

void tst_LocationSearch::pagesAgreeWithTheIndexAtAnyDensity()
{
    QFETCH(QString, query);
    QFETCH(int, found);
    QFETCH(int, blank);
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("News")));
    {
        BulkInsert bulk(f.store->locations());
        QVERIFY(bulk.start());
        LocationRecord url;
        for (int i = 0; i < 2600; ++i) {
            url.clear();
            url.location = QStringLiteral("http://s%1.example/").arg(i);
            // Descriptions out of step with the positions, so that the order is not the records' order.
            url.description = QStringLiteral("%1 %2 site %3")
                                  .arg(i % 2 ? QStringLiteral("Élan") : QStringLiteral("Common"))
                                  .arg((i * 7919) % 2600, 4, 10, QLatin1Char('0'))
                                  .arg(i % 650 == 0 ? QStringLiteral("scarce") : QString());
            // Clears records 325, 975, 1625 and 2275, the four that the blank column counts.
            if (i % 650 == 325)
                url.description.clear();
            url.siteInfo = i == 1234 ? QStringLiteral("unique") : QString();
            url.category = QStringLiteral("News");
            QCOMPARE(bulk.add(url), Outcome::Done);
        }
        // finish() writes the last batch. It has to succeed before the reads below, or the records
        // still in hand would be missing.
        QCOMPARE(bulk.finish(), Outcome::Done);
    }
    const std::vector<qint64> positions = readAllWays(locationsFile(f), fullTextMatch(query), 100);
    // readAllWays() reports a failure as one negative number, and without this check that would
    // count as a single match in the row expecting one.
    QVERIFY(positions.empty() || positions.front() >= 0);
    QCOMPARE(int(positions.size()), found);
    // A heading's order reads the blank and the other records as ranges of their own.
    for (const auto& [field, descending] : {std::pair{LocationField::Description, false},
                                            {LocationField::SiteInfo, true},
                                            {LocationField::Rating, true}}) {
        // Here blank descriptions are listed, hence the sum below. The ratings are all alike and
        // the site information is blank but for one record, so pages have to go on correctly
        // within a long run of equal values, in both directions.
        const std::vector<qint64> byField =
            readAllWays(locationsFile(f), fullTextMatch(query), 100, field, descending);
        QVERIFY(byField.empty() || byField.front() >= 0);
        QCOMPARE(int(byField.size()), found + blank);
    }
}
