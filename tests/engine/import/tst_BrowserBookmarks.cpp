/*
 * Reads bookmarks from browser files written by fixtures, then loads them into a store. The early
 * tests turn single bookmarks into location records; the next ones read whole files and check that
 * reading leaves them byte for byte unchanged, even while a browser holds them. The last two run
 * the load step by step and compare its summary with what the store really holds. Readings pass
 * from readBookmarksFile either to browserLocation, for comparison as rows, or to BrowserLoad.
 */
#include "engine/import/BrowserLoad.h"

#include "database/KeyedFile.h"
#include "engine/import/BrowserProfiles.h"
#include "store/DataDictionary.h"
#include "store/Store.h"
#include "support/BrowserFixtures.h"
#include "support/NoticeCounter.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QEvent>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

using namespace zendrel;
using namespace zendrel::test;

class tst_BrowserBookmarks : public QObject
{
    Q_OBJECT

private slots:
    void locationOfABookmark_data();
    void locationOfABookmark();
    void longRootNameIsCutToACategory();
    void tagsOfABookmarkAreKeptInTheirStoredForm();
    void placesFileReadInBrowserOrderWithoutChangingIt();
    void placesFileLockedByTheBrowserIsReadAllTheSame();
    void placesFileWithPendingLogIsReadFromACopy();
    void chromiumFileReadFromItsThreeRoots();
    void unreadableFilesSayWhy();
    void profilesFoundInTheHomeFolder();
    void loadAddsOnceWithCategoriesAndIsOneStep();
    void fullDiskStopsTheLoadAndCountsWhatIsStored();
};

namespace {

// Passes each bookmark through browserLocation, so a row checks the reader and the conversion
// together. Tags are not part of a row and need a check of their own.
QStringList rows(const BrowserReading& r)
{
    QStringList out;
    for (const BrowserBookmark& b : r.bookmarks) {
        const LocationRecord l = browserLocation(b);
        out << QStringList{l.location, l.description, l.category, l.keyword, l.siteInfo}.join(
            QLatin1Char('|'));
    }
    return out;
}

const QString kCafe = QString::fromUtf8("Café Ünïcödé");

} // namespace

void tst_BrowserBookmarks::locationOfABookmark_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("expectedKeyword");
    // Without folders the name of the root becomes the category, and without a keyword the scheme
    // of the address is used.
    QTest::newRow("at the root") << QStringList{} << ""
                                 << "Bookmarks Toolbar"
                                 << "https";
    QTest::newRow("one folder, the browser's keyword") << QStringList{"News"} << "nw"
                                                       << "News"
                                                       << "nw";
    // Folder names are joined with a colon and a blank for as long as the category is shorter than
    // 15 characters. Here it grows from A to A: B and then to A: B: C.
    QTest::newRow("short folders grow") << QStringList{"A", "B", "C"} << ""
                                        << "A: B: C"
                                        << "https";
    // The first folder has exactly 15 characters, so the second is not added.
    QTest::newRow("stops at 15") << QStringList{"Fifteen chars!!", "More"} << ""
                                 << "Fifteen chars!!"
                                 << "https";
    // With 14 characters the first folder is still short enough for another one. Adding the
    // separator makes 16, which leaves room for 14 of the 40 letters before the limit of 30.
    QTest::newRow("cut to 30") << QStringList{"Fourteen chars", QString(40, QLatin1Char('x'))} << ""
                               << "Fourteen chars: " + QString(14, QLatin1Char('x')) << "https";
    // The field holds 10 characters; the rest of the keyword is dropped.
    QTest::newRow("keyword cut to its field") << QStringList{} << "averyverylongkeyword"
                                              << "Bookmarks Toolbar"
                                              << "averyveryl";
}

void tst_BrowserBookmarks::locationOfABookmark()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, keyword);
    QFETCH(QString, category);
    QFETCH(QString, expectedKeyword);
    // The blanks around the address and in the title are there to be removed: the address is
    // trimmed, and runs of blanks in the title shrink to one.
    const LocationRecord l = browserLocation({QStringLiteral(" https://x.example/ "),
                                              QStringLiteral("  A   title "),
                                              keyword,
                                              QStringLiteral("Bookmarks Toolbar"),
                                              folders,
                                              QString(),
                                              {}});
    QCOMPARE(l.location, QStringLiteral("https://x.example/"));
    QCOMPARE(l.description, QStringLiteral("A title"));
    QCOMPARE(l.category, category);
    QCOMPARE(l.keyword, expectedKeyword);
    // The site info keeps the full path with its root, uncut. It still tells where a bookmark came
    // from when the category had to leave out or shorten a folder.
    QCOMPARE(l.siteInfo, (QStringList{"Bookmarks Toolbar"} + folders).join('/'));
}

void tst_BrowserBookmarks::longRootNameIsCutToACategory()
{
    // The limit of 30 holds for the root name too, not only for joined folders.
    const QString root(40, QLatin1Char('r'));
    QCOMPARE(browserLocation({"https://x.example/", "X", "", root, {}, "", {}}).category, root.left(30));
}

void tst_BrowserBookmarks::tagsOfABookmarkAreKeptInTheirStoredForm()
{
    // Tags are trimmed and compared without regard to case, so READING is a repeat of Reading and
    // the first spelling stays.
    const LocationRecord l = browserLocation(
        {"https://x.example/", "X", "", "Bookmarks Toolbar", {}, "", {" Reading", "later ", "READING"}});
    QCOMPARE(l.tags, QStringLiteral("Reading,later"));
}

void tst_BrowserBookmarks::placesFileReadInBrowserOrderWithoutChangingIt()
{
    QTemporaryDir dir;
    const QString places = dir.filePath("places.sqlite");
    QVERIFY(writePlacesFixture(places));
    // Taken before the reading, to be compared with the file afterwards.
    const QByteArray before = fileBytes(places);
    const BrowserReading r = readBookmarksFile(places);
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    // The rows run through the toolbar, the menu and the mobile root in turn. A bookmark without a
    // title is described by its address. Its category shows the joining at work: Café Ünïcödé has
    // 12 characters, fewer than 15, so Deeper is added.
    QCOMPARE(rows(r), (QStringList{"https://news.example/today?a=1&b=2|Today's \"News\" & <More>|Bookmarks "
                                   "Toolbar|news|Bookmarks Toolbar",
                                   "https://caf%C3%A9.example/menu|" + QString::fromUtf8("Café — menu") +
                                       "|" + kCafe + "|https|Bookmarks Toolbar/" + kCafe,
                                   "https://deep.example/|https://deep.example/|" + kCafe +
                                       ": Deeper|https|Bookmarks Toolbar/" + kCafe + "/Deeper",
                                   "https://menu.example/|Menu site|Bookmarks Menu|https|Bookmarks Menu",
                                   "https://phone.example/|Phone|Mobile Bookmarks|https|Mobile Bookmarks"}));
    QCOMPARE(r.leftOut, 4); // separator, query, bookmarklet, data; tags are no bookmarks
    // The tag folders give the tags of the places they hold, in the folders' order.
    QStringList tagged;
    for (const BrowserBookmark& b : r.bookmarks)
        if (!b.tags.isEmpty())
            tagged << b.url + QLatin1Char('|') + b.tags.join(QLatin1Char(','));
    QCOMPARE(tagged, (QStringList{"https://news.example/today?a=1&b=2|sometag,Reading",
                                  "https://caf%C3%A9.example/menu|Reading"}));
    QCOMPARE(fileBytes(places), before);
    // SQLite creates these files next to a database when it writes to it or opens it in log mode;
    // finding one would mean that the reading left traces in the browser's folder.
    QVERIFY(!QFileInfo::exists(places + "-wal"));
    QVERIFY(!QFileInfo::exists(places + "-journal"));
}

void tst_BrowserBookmarks::placesFileLockedByTheBrowserIsReadAllTheSame()
{
    QTemporaryDir dir;
    const QString places = dir.filePath("places.sqlite");
    QVERIFY(writePlacesFixture(places));
    // The raw bytes are read before the lock is taken and again once it is gone. On POSIX systems,
    // closing any handle on a file drops the locks its process holds there, so a raw read in
    // between could undo the very lock under test.
    const QByteArray before = fileBytes(places);
    // As the running browser holds it: an exclusive lock for as long as it is open.
    sqlite3* browser = nullptr;
    QCOMPARE(sqlite3_open(places.toUtf8().constData(), &browser), SQLITE_OK);
    // An ordinary connection that tried to read now would be told that the database is busy.
    QCOMPARE(
        sqlite3_exec(browser, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    const BrowserReading r = readBookmarksFile(places);
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.bookmarks.size(), std::size_t(5));
    sqlite3_exec(browser, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(browser);
    QCOMPARE(fileBytes(places), before);
}

void tst_BrowserBookmarks::placesFileWithPendingLogIsReadFromACopy()
{
    QTemporaryDir dir;
    const QString places = dir.filePath("places.sqlite");
    QVERIFY(writePlacesFixture(places));
    // A bookmark the browser has written to its log but not yet into the file.
    sqlite3* browser = nullptr;
    QCOMPARE(sqlite3_open(places.toUtf8().constData(), &browser), SQLITE_OK);
    // Automatic checkpoints are off and the connection stays open, because a checkpoint, or the
    // closing of the last connection, would move the new bookmark from the log into the file.
    QCOMPARE(sqlite3_exec(browser,
                          "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                          "INSERT INTO moz_places VALUES (50, 'https://fresh.example/');"
                          "INSERT INTO moz_bookmarks VALUES (50, 1, 50, 6, 1, 'Fresh', 'b50');",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    QVERIFY(QFileInfo(places + "-wal").size() > 0);
    // Taken only now, since the switch to the write-ahead log itself changes the header of the
    // file.
    const QByteArray file = fileBytes(places);
    const QByteArray log = fileBytes(places + "-wal");
    const BrowserReading r = readBookmarksFile(places);
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    // Five come from the fixture and one from the log. Reading the main file alone would give
    // five.
    QCOMPARE(r.bookmarks.size(), std::size_t(6));
    QCOMPARE(r.bookmarks.back().url, QStringLiteral("https://fresh.example/"));
    QCOMPARE(fileBytes(places), file);
    QCOMPARE(fileBytes(places + "-wal"), log);
    // Closed only after the comparisons, as closing may fold the log into the file and remove it.
    sqlite3_close(browser);
}

void tst_BrowserBookmarks::chromiumFileReadFromItsThreeRoots()
{
    QTemporaryDir dir;
    const QString bookmarks = dir.filePath("Bookmarks");
    QVERIFY(writeChromiumFixture(bookmarks));
    const QByteArray before = fileBytes(bookmarks);
    const BrowserReading r = readBookmarksFile(bookmarks);
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    // The same bookmarks as in the places file, under other root names. The first one has no
    // keyword here and so gets the scheme of its address, https instead of news.
    QCOMPARE(
        rows(r),
        (QStringList{
            "https://news.example/today?a=1&b=2|Today's \"News\" & <More>|Bookmarks bar|https|Bookmarks bar",
            "https://caf%C3%A9.example/menu|" + QString::fromUtf8("Café — menu") + "|" + kCafe +
                "|https|Bookmarks bar/" + kCafe,
            "https://deep.example/|https://deep.example/|" + kCafe + ": Deeper|https|Bookmarks bar/" + kCafe +
                "/Deeper",
            "https://menu.example/|Menu site|Other bookmarks|https|Other bookmarks",
            "https://phone.example/|Phone|Mobile bookmarks|https|Mobile bookmarks"}));
    QCOMPARE(r.leftOut, 3);
    QCOMPARE(fileBytes(bookmarks), before);
}

void tst_BrowserBookmarks::unreadableFilesSayWhy()
{
    QTemporaryDir dir;
    QFile bad(dir.filePath("Bookmarks"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // The JSON breaks off inside the list. The file has to be closed before it is read, or the
    // text could still sit in the write buffer.
    bad.write("{\"roots\": [");
    bad.close();
    BrowserReading r = readBookmarksFile(bad.fileName());
    QVERIFY(r.failure.contains("not a bookmarks file"));
    QVERIFY(r.bookmarks.empty());

    // An SQLite file without the browser's tables.
    const QString other = dir.filePath("other.sqlite");
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(other.toUtf8().constData(), &db), SQLITE_OK);
    // SQLite leaves a new database file empty until something is written, so a table is needed to
    // make this a real database.
    sqlite3_exec(db, "CREATE TABLE t (x)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const QByteArray before = fileBytes(other);
    r = readBookmarksFile(other);
    QVERIFY(r.failure.contains("not a readable places file"));
    QCOMPARE(fileBytes(other), before);

    r = readBookmarksFile(dir.filePath("missing"));
    // For a missing file only the presence of a message is checked, not its wording.
    QVERIFY(!r.failure.isEmpty());
}

void tst_BrowserBookmarks::profilesFoundInTheHomeFolder()
{
    QTemporaryDir home;
    QVERIFY(writeBrowserHome(home.path()));
    // The search takes the home folder as an argument, so the test never depends on the browsers
    // of the user who runs it. The Firefox profile is expected before the Chromium one.
    const std::vector<BrowserProfile> found = findBrowserProfiles(home.path());
    QCOMPARE(found.size(), std::size_t(2)); // the empty Firefox profile and "System Profile" hold none
    QCOMPARE(found[0].family, BrowserFamily::Firefox);
    QCOMPARE(found[0].browser, QStringLiteral("Firefox"));
    QCOMPARE(found[0].name, QStringLiteral("default-release"));
    QCOMPARE(found[0].bookmarksFile, firefoxPlacesIn(home.path()));
    QCOMPARE(found[1].family, BrowserFamily::Chromium);
    QCOMPARE(found[1].browser, QStringLiteral("Google Chrome"));
    QCOMPARE(found[1].name, QStringLiteral("Person 1"));
    QCOMPARE(found[1].bookmarksFile, chromeBookmarksIn(home.path()));
    QVERIFY(findBrowserProfiles(home.filePath("nobody")).empty());
}

void tst_BrowserBookmarks::loadAddsOnceWithCategoriesAndIsOneStep()
{
    StoreFixture f;
    // Stored beforehand so that one of the five categories the bookmarks need already exists. That
    // is why the summary counts four categories added, although the rows name five.
    QVERIFY(f.addCategory(QStringLiteral("Bookmarks Menu")));
    QTemporaryDir dir;
    const QString places = dir.filePath("places.sqlite");
    QVERIFY(writePlacesFixture(places));
    // Has to be in place before the load begins, to count the notices the load causes.
    NoticeCounter notices(*f.store);
    {
        BrowserLoad load(*f.store, readBookmarksFile(places));
        // Each call does a part of the work and returns false once nothing is left to do.
        while (load.step()) {
        }
        QCOMPARE(
            load.summary().text(),
            QStringLiteral("5 bookmarks read: 5 locations added, 0 passed over as already stored, 0 refused, "
                           "4 categories added, 4 left out."));
    }
    // Hands out the notices that are waiting; this test runs no event loop that could do so.
    f.store->changes().deliver();
    QVERIFY(notices.many > 0);
    QCOMPARE(f.store->undo().undoText(),
             QStringLiteral("Load of browser bookmarks (5 locations, 4 categories)"));
    QCOMPARE(f.countFiledUnder(kCafe + ": Deeper"), 1);
    QCOMPARE(f.countFiledUnder(QStringLiteral("Bookmarks Menu")), 1);
    // Only the location is filled in, as the key for the search. The fetch completes the same
    // record, so the tags and the keyword checked below come from the store.
    LocationRecord news;
    news.location = QStringLiteral("https://news.example/today?a=1&b=2");
    QCOMPARE(f.store->locations().fileManager().tryFetch(LocationKey::ByLocation, news), Outcome::Done);
    QCOMPARE(news.tags, QStringLiteral("sometag,Reading"));
    QCOMPARE(news.keyword, QStringLiteral("news"));
    {
        // The file is read a second time with the store already filled. All five addresses are
        // found there, so they count as already stored and not as refused.
        BrowserLoad again(*f.store, readBookmarksFile(places));
        while (again.step()) {
        }
        QCOMPARE(again.summary().alreadyStored, 5);
        QCOMPARE(again.summary().added, 0);
    }
    // A load that adds nothing is no step of the history.
    QCOMPARE(f.store->undo().undoSteps().size(), std::size_t(1));
}

// A write that fails ends the load: the counts are what the files hold, and the failure names the cause.
void tst_BrowserBookmarks::fullDiskStopsTheLoadAndCountsWhatIsStored()
{
    BrowserReading reading;
    // The addresses all differ, so none is passed over as already stored. The remainder of i by 30
    // spreads the bookmarks over 30 folders of 100 each, which makes the load add categories as
    // well.
    for (int i = 0; i < 3000; ++i) {
        BrowserBookmark b;
        b.url = QStringLiteral("http://site%1.example/a/longer/path").arg(i);
        b.title = QStringLiteral("A bookmark with a longer title, number %1").arg(i);
        b.root = QStringLiteral("Bookmarks Menu");
        b.folders = {QStringLiteral("Folder %1").arg(i % 30)};
        reading.bookmarks.push_back(b);
    }
    StoreFixture f;
    // Set after the store is built and before the load begins, and only on the file of locations,
    // so the failure comes from storing a location.
    f.limitGrowth(f.store->locations().fileManager(), 300);
    BrowserLoad load(*f.store, reading);
    // Another transaction of the process between the steps ends the batch held open: the disk fills
    // after some batches.
    while (load.step())
        QVERIFY(EngineTransaction(f.store->engine(), 1000).commit().ok());
    // A reference into the load, which therefore has to outlive the checks below.
    const BrowserLoadSummary& s = load.summary();
    QVERIFY2(s.failure.contains(QLatin1String("full")), qPrintable(s.failure));
    // Both limits matter: with none added the failure would have come before the first batch was
    // kept, and with 3000 it would not have come at all.
    QVERIFY(s.added > 0 && s.added < 3000);
    // A write that fails for lack of space ends the load and is not counted as a refused bookmark.
    QCOMPARE(s.refused, qint64(0));
    // The store was empty at the start, so the records in each file must equal the counts exactly.
    // A batch that was counted but not kept would show up here.
    QCOMPARE(f.count(f.store->locations().fileManager()), s.added);
    QCOMPARE(f.count(f.store->categories().fileManager()), s.categoriesAdded);
}

QTEST_GUILESS_MAIN(tst_BrowserBookmarks)
#include "tst_BrowserBookmarks.moc"
