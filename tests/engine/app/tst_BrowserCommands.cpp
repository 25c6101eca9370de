/*
 * Runs the zendrel program on a temporary home folder that holds Firefox and Chrome bookmark
 * fixtures, and compares its exit codes and text. Before a test, init makes new folders, points
 * HOME at the fixture home and keeps the bytes of both bookmark files; cleanup compares them
 * again, so an import that writes to a browser's file fails. Imported bookmarks pass between runs
 * through the data folder alone, which is why the order of the imports within a test matters.
 */
#include "engine/app/ZendrelProcess.h"
#include "support/BrowserFixtures.h"
#include "support/StoreFixture.h"

#include <QTemporaryDir>

using namespace zendrel::test;

// The browsers command and the import of a browser's bookmarks, on a home folder of the test's own.
class tst_BrowserCommands : public QObject
{
    Q_OBJECT

private:
    CommandResult zendrel(const QStringList& args)
    {
        // The folder option goes before the command, so the caller's args start with the command
        // word.
        return runZendrel(QStringList{"--data", m_data->path()} + args);
    }
    // QCOMPARE returns at the first difference, so a changed Firefox file hides the result for
    // Chrome.
    void fixturesUnchanged()
    {
        QCOMPARE(fileBytes(firefoxPlacesIn(m_home->path())), m_places);
        QCOMPARE(fileBytes(chromeBookmarksIn(m_home->path())), m_bookmarks);
    }
    std::unique_ptr<TestFolder> m_data;
    std::unique_ptr<QTemporaryDir> m_home;
    QByteArray m_places;
    QByteArray m_bookmarks;
    QByteArray m_savedHome;

private slots:
    // HOME belongs to the whole test process, so its value is kept here and put back once all
    // tests are done.
    void initTestCase() { m_savedHome = qgetenv("HOME"); }
    void cleanupTestCase() { qputenv("HOME", m_savedHome); }
    void init()
    {
        m_data = std::make_unique<TestFolder>();
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(writeBrowserHome(m_home->path()));
        // Programs started after this line find the fixture profiles; set later, they would look
        // in the real home.
        qputenv("HOME", m_home->path().toLocal8Bit());
        m_places = fileBytes(firefoxPlacesIn(m_home->path()));
        m_bookmarks = fileBytes(chromeBookmarksIn(m_home->path()));
    }
    void cleanup() { fixturesUnchanged(); }
    void browsersListsTheProfilesWithCounts();
    void importFromEachFamilyAndFromAPath();
    void usageErrors_data();
    void usageErrors();
    void missingProfileIsRefused();
};

void tst_BrowserCommands::browsersListsTheProfilesWithCounts()
{
    const CommandResult r = runZendrel({"browsers"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("Firefox\tdefault-release\t5\t%1\nGoogle Chrome\tPerson 1\t5\t%2\n")
                        .arg(firefoxPlacesIn(m_home->path()), chromeBookmarksIn(m_home->path())));
}

void tst_BrowserCommands::importFromEachFamilyAndFromAPath()
{
    CommandResult r = zendrel({"import", "--from", "firefox"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out,
             QStringLiteral("Firefox default-release: 5 bookmarks read: 5 locations added, 0 passed over as "
                            "already stored, 0 refused, 5 categories added, 4 left out.\n"));
    // The profile is given as "person 1" and found as "Person 1". None is added because the
    // Firefox import above already stored the same five locations in this data folder.
    r = zendrel({"import", "--from", "chromium", "--profile", "person 1"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.startsWith("Google Chrome Person 1: 5 bookmarks read: 0 locations added, 5 passed over"),
             qPrintable(r.out));
    r = zendrel({"import", "--from", firefoxPlacesIn(m_home->path())});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.contains("5 passed over"), qPrintable(r.out));
    // The category was made by the import. Quotes, ampersand and angle brackets must come back as
    // plain text, not as HTML entities.
    const CommandResult list = zendrel({"list", "--category", "Bookmarks Toolbar"});
    QVERIFY2(list.out.contains("https://news.example/today?a=1&b=2\tToday's \"News\" & <More>\tBookmarks "
                               "Toolbar\t0\tnews"),
             qPrintable(list.out));
}

void tst_BrowserCommands::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("file and --from") << QStringList{"import", "a.htm", "--from", "firefox"};
    QTest::newRow("--from with --type") << QStringList{"import", "--from", "firefox", "--type", "csv"};
    QTest::newRow("--profile alone") << QStringList{"import", "a.htm", "--profile", "x"};
    QTest::newRow("--profile with a path")
        << QStringList{"import", "--from", "/tmp/places.sqlite", "--profile", "x"};
    QTest::newRow("browsers takes nothing") << QStringList{"browsers", "firefox"};
}

void tst_BrowserCommands::usageErrors()
{
    QFETCH(QStringList, args);
    const CommandResult r = zendrel(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains("Usage: zendrel"), qPrintable(r.err));
}

void tst_BrowserCommands::missingProfileIsRefused()
{
    CommandResult r = zendrel({"import", "--from", "firefox", "--profile", "nobody"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("no firefox profile found named nobody"), qPrintable(r.err));
    // A path to a missing file gives exit 1, not the 2 of a wrong command line.
    r = zendrel({"import", "--from", m_home->filePath("nothing.sqlite")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("could not be read"), qPrintable(r.err));
    // SQLite creates a missing database when it is opened with its defaults, so the refused import
    // must also leave no empty file behind.
    QVERIFY(!QFile::exists(m_home->filePath("nothing.sqlite")));
}

QTEST_GUILESS_MAIN(tst_BrowserCommands)
#include "tst_BrowserCommands.moc"
