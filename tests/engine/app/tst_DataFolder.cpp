/*
 * Calls chooseDataFolder once for each table row and compares the path it returns with the
 * expected one. The data function gives short names, and the test turns them into paths under a
 * temporary root and hands them over in DataFolderPlaces. Together the rows fix an order of
 * precedence: a named folder, then the environment, then the fallback, where data files already in
 * home/Zendrel decide what the user-folder fallback gives.
 */
#include "engine/app/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zendrel;

class tst_DataFolder : public QObject
{
    Q_OBJECT

private slots:
    void oneRuleForEveryStart_data();
    void oneRuleForEveryStart();
};

// Folders are named relative to a temporary root: "home", "home/Zendrel", "xdg/Zendrel", "cwd".
void tst_DataFolder::oneRuleForEveryStart_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<int>("fallback");
    QTest::addColumn<QString>("earlierFile"); // a file made in home/Zendrel first, or none
    QTest::addColumn<QString>("expected");
    const int current = int(DataFallback::CurrentFolder);
    const int user = int(DataFallback::UserFolder);
    // URL_L.TPS lies in home/Zendrel in this row and the next two, so each also shows that
    // existing data there does not override an earlier rule.
    QTest::newRow("--data wins") << "named"
                                 << "env" << user << "URL_L.TPS"
                                 << "named";
    QTest::newRow("ZENDREL_DATA before the fallback") << ""
                                                      << "env" << user << "URL_L.TPS"
                                                      << "env";
    QTest::newRow("current folder by default") << ""
                                               << "" << current << "URL_L.TPS"
                                               << "cwd";
    // The result is compared as text, so the "sub/.." part has to be resolved away, although no
    // folder "sub" exists under cwd.
    QTest::newRow("relative --data from the current folder") << "sub/../data"
                                                             << "" << current << ""
                                                             << "cwd/data";
    QTest::newRow("user folder when asked") << ""
                                            << "" << user << ""
                                            << "xdg/Zendrel";
    // One data file is enough to keep the old folder. With notes.txt in the next row the same
    // folder is passed over.
    QTest::newRow("~/Zendrel with data files stays") << ""
                                                     << "" << user << "URL_C.TPS"
                                                     << "home/Zendrel";
    QTest::newRow("~/Zendrel without data files") << ""
                                                  << "" << user << "notes.txt"
                                                  << "xdg/Zendrel";
}

void tst_DataFolder::oneRuleForEveryStart()
{
    QFETCH(QString, named);
    QFETCH(QString, environment);
    QFETCH(int, fallback);
    QFETCH(QString, earlierFile);
    QFETCH(QString, expected);
    QTemporaryDir root;
    const QDir r(root.path());
    // home/Zendrel exists in every row, so the mere presence of the folder cannot be what selects
    // it.
    QVERIFY(r.mkpath(QStringLiteral("home/Zendrel")) && r.mkpath(QStringLiteral("cwd")));
    if (!earlierFile.isEmpty()) {
        QFile f(r.filePath(QStringLiteral("home/Zendrel/") + earlierFile));
        // The file stays empty: its name alone has to count as a data file.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    DataFolderPlaces places;
    // An empty name must stay empty here, because filePath on an empty name gives the root itself,
    // which would look like a variable that is set.
    places.environment = environment.isEmpty() ? QString() : r.filePath(environment);
    places.current = r.filePath(QStringLiteral("cwd"));
    places.home = r.filePath(QStringLiteral("home"));
    places.userData = r.filePath(QStringLiteral("xdg/Zendrel"));
    // A name with ".." is passed on still relative, so that chooseDataFolder has to resolve it
    // against places.current. Other names become absolute first.
    const QString given = named.isEmpty() || named.contains(QLatin1String("..")) ? named : r.filePath(named);
    QCOMPARE(chooseDataFolder(given, DataFallback(fallback), places), r.filePath(expected));
}

QTEST_GUILESS_MAIN(tst_DataFolder)
#include "tst_DataFolder.moc"
