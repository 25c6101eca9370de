/*
 * Checks loading a folder of shortcut files into the store as locations filed under categories.
 * listFavorites() reads the folder into a sorted list, favoriteLocation() works out the category
 * and description of one shortcut, and FavoritesLoad stores the list in steps until step() returns
 * false. The tests take these parts singly and then together, with many files, with file names
 * that are not UTF-8 and with a file that cannot grow. Counts in the load's summary are compared
 * with what the store really holds.
 */
#include "engine/import/FavoritesLoad.h"
#include "store/DataDictionary.h"
#include "support/NoticeCounter.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QEvent>
#include <QtTest>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace zendrel;
using namespace zendrel::test;

class tst_FavoritesLoad : public QObject
{
    Q_OBJECT

private slots:
    void locationOfAShortcut_data();
    void locationOfAShortcut();
    void folderIsListedSortedWithRelativeNames();
    void loadAddsOnceFilesCategoriesAndIsOneStep();
    void manyShortcutsInManyFoldersAreAllStoredOnce();
    void namesNotInUtf8AreListedAndLoaded_data();
    void namesNotInUtf8AreListedAndLoaded();
    void fullDiskStopsTheLoadAndCountsWhatIsStored();
};

namespace {

// Element names use the separator of the platform, so the expected names are built with it too.
const QString sep = QDir::separator();

// Creates the folders on the way as needed. A QVERIFY that fails here marks the test as failed but
// returns from this helper alone, so the calling test runs on.
void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contents);
}

QByteArray shortcut(const QByteArray& url)
{
    return "[InternetShortcut]\r\nURL=" + url + "\r\n";
}

} // namespace

void tst_FavoritesLoad::locationOfAShortcut_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("description");
    const auto path = [](QStringList parts) { return parts.join(sep); };
    // A shortcut outside any folder has no folder name to give a category, so a fixed one is used.
    QTest::newRow("top of the folder") << "Top.url"
                                       << ""
                                       << "Internet Explorer"
                                       << "Top";
    QTest::newRow("one folder") << path({"Links", "News.url"}) << ""
                                << "Links"
                                << "News";
    QTest::newRow("two folders") << path({"Links", "Tools", "My Page.url"}) << ""
                                 << "Links: Tools"
                                 << "My Page";
    // Folders are added while the category is shorter than 15 characters. "Work: Projects" has 14,
    // so Old is still added.
    QTest::newRow("three folders") << path({"Work", "Projects", "Old", "x.url"}) << ""
                                   << "Work: Projects: Old"
                                   << "x";
    QTest::newRow("extension in capitals") << path({"Links", "Page.URL"}) << ""
                                           << "Links"
                                           << "Page";
    // "Fifteen letters" has exactly 15 characters, which is already enough to stop before the next
    // folder.
    QTest::newRow("15 characters reached: deeper folders left out")
        << path({"Fifteen letters", "deeper", "x.url"}) << ""
        << "Fifteen letters"
        << "x";
    // The limit of 15 decides whether another folder is added; it does not cut a name. The 20
    // characters stay whole, being under the cut at 30, and sub is left out.
    QTest::newRow("a first folder of 20 characters is whole")
        << path({"Twenty characters ab", "sub", "x.url"}) << ""
        << "Twenty characters ab"
        << "x";
    QTest::newRow("a first folder of 40 characters is cut to 30")
        << path({QString(40, QLatin1Char('f')), "x.url"}) << "" << QString(30, QLatin1Char('f')) << "x";
    // Short has 5 characters, so the next folder is added. With the colon and blank that makes 5 +
    // 2 + 25 = 32, and the last two characters are cut off.
    QTest::newRow("grown past 15, cut to 30") << path({"Short", "A folder name long enough", "x.url"}) << ""
                                              << "Short: A folder name long enou"
                                              << "x";
    // A title in the shortcut wins over the file name; the row below shows the file name, without
    // its extension, standing in for an empty title.
    QTest::newRow("desktop link with a title") << path({"Links", "qt.desktop"}) << "Qt docs"
                                               << "Links"
                                               << "Qt docs";
    QTest::newRow("desktop link without a title") << path({"Links", "qt.desktop"}) << ""
                                                  << "Links"
                                                  << "qt";
}

void tst_FavoritesLoad::locationOfAShortcut()
{
    QFETCH(QString, element);
    QFETCH(QString, title);
    QFETCH(QString, category);
    QFETCH(QString, description);
    const FavoriteLocation l = favoriteLocation({element, QStringLiteral("http://x.example/"), title});
    QCOMPARE(l.category, category);
    QCOMPARE(l.description, description);
    // The whole relative name is kept here, so folders left out of the category or cut from it can
    // still be seen.
    QCOMPARE(l.siteInfo, element);
    QCOMPARE(l.location, QStringLiteral("http://x.example/"));
}

void tst_FavoritesLoad::folderIsListedSortedWithRelativeNames()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("Top.url"), shortcut("http://top.example/"));
    writeFile(dir.filePath("Links/News.URL"), shortcut("http://news.example/"));
    writeFile(dir.filePath("Links/qt.desktop"),
              "[Desktop Entry]\nType=Link\nName=Qt\nURL=https://doc.qt.io/\n");
    // This one starts a program and has no address. It is listed all the same, with an empty url,
    // just like the text file below.
    writeFile(dir.filePath("Links/app.desktop"), "[Desktop Entry]\nType=Application\nExec=sh\n");
    writeFile(dir.filePath("Work/readme.txt"), "not a shortcut\n");
    const std::vector<FavoriteShortcut> found = listFavorites(QDir::toNativeSeparators(dir.path()));
    QStringList rows;
    for (const FavoriteShortcut& s : found)
        rows << s.element + QLatin1Char('=') + s.url;
    // Sorting goes by character code, in which capitals come before small letters: News.URL stands
    // before app.desktop.
    QCOMPARE(rows,
             (QStringList{"Links" + sep + "News.URL=http://news.example/",
                          "Links" + sep + "app.desktop=", "Links" + sep + "qt.desktop=https://doc.qt.io/",
                          "Top.url=http://top.example/", "Work" + sep + "readme.txt="}));
    // A folder that does not exist gives an empty list, not an error.
    QVERIFY(listFavorites(dir.filePath("missing")).empty());
}

void tst_FavoritesLoad::loadAddsOnceFilesCategoriesAndIsOneStep()
{
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("Links")));
    // The same address in two folders: the first in sorted order gives the category; the other
    // folder's category is added all the same.
    std::vector<FavoriteShortcut> shortcuts{
        {QStringLiteral("Alpha") + sep + QStringLiteral("a.url"), QStringLiteral("http://same.example/"), {}},
        {QStringLiteral("Beta") + sep + QStringLiteral("b.url"), QStringLiteral("http://same.example/"), {}},
        {QStringLiteral("Links") + sep + QStringLiteral("n.url"), QStringLiteral("http://news.example/"), {}},
        {QStringLiteral("note.txt"), QString(), {}},
    };
    // Set up before the load, so that it is there when the changes are made.
    NoticeCounter notices(*f.store);
    {
        FavoritesLoad load(*f.store, shortcuts);
        while (load.step()) {
        }
        // The note without an address is listed but is no shortcut. Of the three shortcuts, two
        // are added and one is already stored.
        QCOMPARE(load.summary().listed, 4);
        QCOMPARE(load.summary().shortcuts, 3);
        QCOMPARE(load.summary().added, 2);
        QCOMPARE(load.summary().alreadyStored, 1);
        QCOMPARE(load.summary().categoriesAdded, 2); // Alpha and Beta; Links existed
        QVERIFY(load.summary().failure.isEmpty());
    }
    f.store->changes().deliver();
    QVERIFY(notices.many > 0);
    QCOMPARE(f.store->undo().undoText(), QStringLiteral("Load of Favorites (2 locations, 2 categories)"));
    QCOMPARE(f.countFiledUnder(QStringLiteral("Alpha")), 1);
    // Beta exists as a category but holds nothing, because its one address was already filed under
    // Alpha.
    QCOMPARE(f.countFiledUnder(QStringLiteral("Beta")), 0);
    QVERIFY(f.fetchCategory(QStringLiteral("Beta")));
    // Repeated addresses are passed over without a message, where a database merge would ask.
    QVERIFY(f.messages.shown().empty());

    // A second load adds nothing, says nothing and is no step of the history.
    {
        FavoritesLoad again(*f.store, shortcuts);
        while (again.step()) {
        }
        QCOMPARE(again.summary().added, 0);
        QCOMPARE(again.summary().alreadyStored, 3);
    }
    QVERIFY(f.messages.shown().empty());
    // The one step is the first load; a load that changes nothing must not leave an empty step to
    // undo.
    QCOMPARE(f.store->undo().undoSteps().size(), std::size_t(1));
}

// Loads 500 folders of 20 shortcuts, 10000 in all, each with an address of its own, so that the
// load takes many steps.
void tst_FavoritesLoad::manyShortcutsInManyFoldersAreAllStoredOnce()
{
    QTemporaryDir dir;
    constexpr int kFolders = 500;
    constexpr int kPerFolder = 20;
    for (int d = 0; d < kFolders; ++d)
        for (int i = 0; i < kPerFolder; ++i)
            writeFile(dir.filePath(QStringLiteral("F%1/s%2.url").arg(d).arg(i)),
                      shortcut(QStringLiteral("http://site%1-%2.example/").arg(d).arg(i).toUtf8()));
    StoreFixture f;
    FavoritesLoad load(*f.store, listFavorites(dir.path()));
    int steps = 0;
    // Starts below 0 so that a first reading of 0 percent passes the check in the loop.
    int lastPercent = -1;
    while (load.step()) {
        ++steps;
        // The percentage must rise with each step that returns true. Steps so small that the whole
        // number stood still between two of them would fail here.
        QVERIFY(load.percent() > lastPercent); // progress between batches
        lastPercent = load.percent();
    }
    // The last call of step() returns false and is not counted, hence the one less.
    QVERIFY(steps >= kFolders * kPerFolder / FavoritesLoad::kStepShortcuts - 1);
    QCOMPARE(load.summary().added, kFolders * kPerFolder);
    QCOMPARE(f.count(f.store->locations().fileManager()), kFolders * kPerFolder);
    QCOMPARE(load.summary().categoriesAdded, kFolders);
}

void tst_FavoritesLoad::namesNotInUtf8AreListedAndLoaded_data()
{
    QTest::addColumn<QByteArray>("encoding"); // G_FILENAME_ENCODING
    QTest::addColumn<QString>("folderShown");
    QTest::addColumn<QString>("fileShown");
    // With no encoding named, a byte that is not valid UTF-8 is shown as a backslash, an x and its
    // two hexadecimal digits, so the name stays readable and the file is not lost from the list.
    QTest::newRow("bytes escaped") << QByteArray() << QStringLiteral("Caf\\xE9s")
                                   << QStringLiteral("Men\\xFC.url");
    // The byte E9 followed by an s is not valid UTF-8, so naming that encoding changes nothing and
    // the bytes are escaped again.
    QTest::newRow("UTF-8 named is no help")
        << QByteArray("UTF-8") << QStringLiteral("Caf\\xE9s") << QStringLiteral("Men\\xFC.url");
    // The first encoding in the list decodes the names: in Latin-1 the byte E9 is é and FC is ü.
    QTest::newRow("decoded as the desktop does")
        << QByteArray("ISO-8859-1,UTF-8") << QStringLiteral("Cafés") << QStringLiteral("Menü.url");
}

// Files written under another character set (Latin-1 bytes on a UTF-8 system) are listed and
// loaded: the name shown as the desktop shows it, the file read by its own bytes.
void tst_FavoritesLoad::namesNotInUtf8AreListedAndLoaded()
{
#ifndef Q_OS_UNIX
    QSKIP("file names are Unicode here");
#else
    QFETCH(QByteArray, encoding);
    QFETCH(QString, folderShown);
    QFETCH(QString, fileShown);
    const QByteArray before = qgetenv("G_FILENAME_ENCODING");
    qputenv("G_FILENAME_ENCODING", encoding);
    QTemporaryDir dir;
    // The name is put together as bytes and the folder and file are made with C calls. Going
    // through QString and QFile would encode the name for the system, and the lone Latin-1 bytes
    // would not survive.
    const QByteArray folder = QFile::encodeName(dir.path()) + "/Caf\xe9s";
    QVERIFY(QDir().mkpath(dir.path()));
    QVERIFY(::mkdir(folder.constData(), 0700) == 0);
    const QByteArray file = folder + "/Men\xfc.url";
    FILE* out = std::fopen(file.constData(), "wb");
    QVERIFY(out);
    const QByteArray text = shortcut("http://menu.example/");
    QCOMPARE(std::fwrite(text.constData(), 1, std::size_t(text.size()), out), std::size_t(text.size()));
    // Closing writes the buffered text to the file before it is listed and read.
    std::fclose(out);

    const std::vector<FavoriteShortcut> found = listFavorites(QDir::toNativeSeparators(dir.path()));
    // Put back before the results are checked: a QCOMPARE that fails returns at once, and the rows
    // after it would then run with this encoding.
    qputenv("G_FILENAME_ENCODING", before);
    QCOMPARE(found.size(), std::size_t(1));
    QCOMPARE(found.front().element, folderShown + sep + fileShown);
    // The address shows that the file was opened by its real bytes, since the name displayed may
    // not exist on disk.
    QCOMPARE(found.front().url, QStringLiteral("http://menu.example/"));
    const FavoriteLocation location = favoriteLocation(found.front());
    QCOMPARE(location.category, folderShown);
    // Taking off four characters removes ".url", the same as the load does for the description.
    QCOMPARE(location.description, fileShown.chopped(4));
#endif
}

// A write that fails ends the load, whether it was a category's or a location's: the counts are what
// the files hold, and the failure says why.
void tst_FavoritesLoad::fullDiskStopsTheLoadAndCountsWhatIsStored()
{
    QTemporaryDir dir;
    for (int d = 0; d < 100; ++d)
        for (int i = 0; i < 20; ++i)
            writeFile(
                dir.filePath(QStringLiteral("Folder number %1/s%2.url").arg(d).arg(i)),
                shortcut(QStringLiteral("http://site%1-%2.example/a/longer/path").arg(d).arg(i).toUtf8()));
    StoreFixture f;
    // Growth is limited for the locations file alone and before the load begins, so the failure
    // comes while shortcuts are being stored.
    f.limitGrowth(f.store->locations().fileManager(), 60);
    FavoritesLoad load(*f.store, listFavorites(dir.path()));
    while (load.step()) {
    }
    const FavoritesSummary& s = load.summary();
    QVERIFY2(s.failure.contains(QLatin1String("full")), qPrintable(s.failure));
    QVERIFY(s.added < 2000);
    // The failed write is reported through the failure text and is not counted as a refused
    // shortcut.
    QCOMPARE(s.refused, qint64(0));
    QCOMPARE(f.count(f.store->locations().fileManager()), s.added);
    // The fixture starts here with no category added, so the number stored must equal the number
    // the load says it added. Categories rolled back with the failing batch must not be counted.
    QCOMPARE(f.count(f.store->categories().fileManager()), s.categoriesAdded);
}

QTEST_GUILESS_MAIN(tst_FavoritesLoad)
#include "tst_FavoritesLoad.moc"
