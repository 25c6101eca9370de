/*
 * Checks which data folder chooseDataFolder picks from a --data name, an environment folder and
 * the user's folders, and whether dataFolderProblem accepts that pick. Both tests are
 * table-driven: a _data slot fills the rows, and Qt Test runs the slot of the same name once for
 * each row. Every run makes its own temporary root, and placesUnder hands over paths below it, so
 * rows can name folders relative to a root whose path changes from run to run.
 */
#include "engine/app/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zendrel;

namespace {

// Folders are named relative to a temporary root: "home", "home/Zendrel", "xdg/Zendrel", "cwd".
DataFolderPlaces placesUnder(const QDir& root, const QString& environment)
{
    DataFolderPlaces places;
    // An unset environment has to stay an empty string. Passing "" to filePath would name the root
    // itself, and rows without an environment would look as if one were set.
    places.environment = environment.isEmpty() ? QString() : root.filePath(environment);
    places.current = root.filePath(QStringLiteral("cwd"));
    places.home = root.filePath(QStringLiteral("home"));
    places.userData = root.filePath(QStringLiteral("xdg/Zendrel"));
    return places;
}

} // namespace

class tst_DataFolder : public QObject
{
    Q_OBJECT

private slots:
    void oneRuleForEveryStart_data();
    void oneRuleForEveryStart();
    void namedFolderMustExist_data();
    void namedFolderMustExist();
};

void tst_DataFolder::oneRuleForEveryStart_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("earlierFile"); // a file made in home/Zendrel first, or none
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("source");
    // The sources travel through the table as int, a type Qt Test can already store and print, so
    // the enum needs no metatype declaration.
    const int named = int(DataFolderSource::Named);
    const int environment = int(DataFolderSource::Environment);
    const int user = int(DataFolderSource::UserDefault);
    // All three candidates are present here, so the row proves the order and not just that a name
    // is accepted.
    QTest::newRow("--data wins") << "named"
                                 << "env"
                                 << "URL_L.TPS"
                                 << "named" << named;
    QTest::newRow("ZENDREL_DATA before the user's folder") << ""
                                                           << "env"
                                                           << "URL_L.TPS"
                                                           << "env" << environment;
    QTest::newRow("the user's folder by default") << ""
                                                  << ""
                                                  << ""
                                                  << "xdg/Zendrel" << user;
    // home/Zendrel exists in every run, so the file in it decides: notes.txt leaves the choice at
    // xdg/Zendrel, while URL_C.TPS in the next row moves it to home/Zendrel. The source is
    // UserDefault in both.
    QTest::newRow("~/Zendrel without data files") << ""
                                                  << ""
                                                  << "notes.txt"
                                                  << "xdg/Zendrel" << user;
    QTest::newRow("~/Zendrel with data files stays") << ""
                                                     << ""
                                                     << "URL_C.TPS"
                                                     << "home/Zendrel" << user;
    QTest::newRow("--data . is the current folder") << "."
                                                    << "env"
                                                    << ""
                                                    << "cwd" << named;
    // Neither sub nor data is made under cwd, so "sub/../data" has to become cwd/data without the
    // folders being there.
    QTest::newRow("relative --data from the current folder") << "sub/../data"
                                                             << ""
                                                             << ""
                                                             << "cwd/data" << named;
}

void tst_DataFolder::oneRuleForEveryStart()
{
    QFETCH(QString, named);
    QFETCH(QString, environment);
    QFETCH(QString, earlierFile);
    QFETCH(QString, expected);
    QFETCH(int, source);
    QTemporaryDir root;
    const QDir r(root.path());
    // The env, named and xdg/Zendrel folders are left out on purpose: choosing a folder must not
    // depend on its existence.
    QVERIFY(r.mkpath(QStringLiteral("home/Zendrel")) && r.mkpath(QStringLiteral("cwd")));
    if (!earlierFile.isEmpty()) {
        // The file stays empty, so the expected result can't depend on its contents. It closes at
        // the end of this block, before the folder is chosen.
        QFile f(r.filePath(QStringLiteral("home/Zendrel/") + earlierFile));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Names with a leading dot or with ".." go in unchanged, to be resolved against
    // places.current; others are made absolute under the root. So "." stays ".", but "named"
    // becomes root/named. A new row with a plain relative name such as "data" would therefore not
    // test relative handling.
    const bool relative = named.startsWith(QLatin1Char('.')) || named.contains(QLatin1String(".."));
    const QString given = named.isEmpty() || relative ? named : r.filePath(named);
    const DataFolderChoice choice = chooseDataFolder(given, placesUnder(r, environment));
    // This compares strings, so the chosen path must come back absolute and without "." or ".."
    // parts.
    QCOMPARE(choice.path, r.filePath(expected));
    QCOMPARE(int(choice.source), source);
}

// A folder named by --data or ZENDREL_DATA is used only where it is; the user's folder may be made.
void tst_DataFolder::namedFolderMustExist_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("problem"); // after the folder's path
    QTest::newRow("existing folder") << "cwd"
                                     << ""
                                     << "";
    QTest::newRow("missing --data folder") << "missing/dir"
                                           << ""
                                           << ": no such folder";
    QTest::newRow("missing ZENDREL_DATA folder") << ""
                                                 << "missing"
                                                 << ": no such folder";
    QTest::newRow("a file is no folder") << "file"
                                         << ""
                                         << ": not a folder";
    // With no name and no environment the pick is xdg/Zendrel, which this test never makes, and
    // still no problem is reported.
    QTest::newRow("missing user folder") << ""
                                         << ""
                                         << "";
}

void tst_DataFolder::namedFolderMustExist()
{
    QFETCH(QString, named);
    QFETCH(QString, environment);
    QFETCH(QString, problem);
    QTemporaryDir root;
    const QDir r(root.path());
    QVERIFY(r.mkpath(QStringLiteral("cwd")));
    // Made in every run, though only the row "a file is no folder" points at it.
    QFile file(r.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const DataFolderChoice choice =
        chooseDataFolder(named.isEmpty() ? named : r.filePath(named), placesUnder(r, environment));
    // An empty string means the folder can be used. Otherwise the message is the path with the
    // platform's separators followed by the reason, so the expected text is built from
    // choice.path.
    QCOMPARE(dataFolderProblem(choice),
             problem.isEmpty() ? QString() : QDir::toNativeSeparators(choice.path) + problem);
    // Asking about a folder must not create it. "missing" is also the parent of "missing/dir", so
    // this one check covers both rows with a missing folder.
    QVERIFY(!r.exists(QStringLiteral("missing")));
}

// No GUI is needed, so the tests run on a QCoreApplication. The moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_DataFolder)
#include "tst_DataFolder.moc"
