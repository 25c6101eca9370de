/*
 * Starts the program as a process of its own through runZendrel, with chosen arguments, start
 * folder and environment, and judges it by exit code, output and the files it leaves. init() gives
 * every test and data row a new temporary root holding just "home" and "start". The environment
 * points the user's data folder to "xdg" below that root, so a run stays away from the real user's
 * data and any stray folder shows up in a listing.
 */
#include "engine/app/ZendrelProcess.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace zendrel::test;

namespace {

QStringList entries(const QString& folder)
{
    // Names come back sorted, as is QDir's default, so they can be compared with a fixed list.
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
}

} // namespace

// Where the commands and the desktop program find their data, wherever they were started.
class tst_CommandDataFolder : public QObject
{
    Q_OBJECT

private:
    // An environment without ZENDREL_DATA whose user's data folder lies in m_root.
    QProcessEnvironment userEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The variable may be set where the tests are run, and would then decide the data folder
        // in place of the one set up here.
        environment.remove(QStringLiteral("ZENDREL_DATA"));
        environment.insert(QStringLiteral("HOME"), m_root.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_root.filePath(QStringLiteral("xdg")));
        return environment;
    }
    // init() does not make "xdg", so the program has to create both levels when it first writes.
    QString userFolder() const { return m_root.filePath(QStringLiteral("xdg/Zendrel")); }
    QString startFolder() const { return m_root.filePath(QStringLiteral("start")); }

    TestFolder m_settings;
    std::unique_ptr<QTemporaryDir> m_temporary;
    QDir m_root;

private slots:
    void init();
    void missingFolderIsRefused_data();
    void missingFolderIsRefused();
    void theUsersFolderWhereverStarted();
    void dotIsTheCurrentFolder();
};

void tst_CommandDataFolder::init()
{
    // The assignment destroys the previous QTemporaryDir, which removes its folder with everything
    // in it.
    m_temporary = std::make_unique<QTemporaryDir>();
    m_root = QDir(m_temporary->path());
    QVERIFY(m_root.mkpath(QStringLiteral("home")) && m_root.mkpath(QStringLiteral("start")));
}

void tst_CommandDataFolder::missingFolderIsRefused_data()
{
    QTest::addColumn<QStringList>("args");
    // Says which way the missing folder is named: through ZENDREL_DATA when true, through --data
    // when false.
    QTest::addColumn<bool>("fromEnvironment");
    QTest::newRow("add") << QStringList{"add", "https://x.example", "--add-category", "--category", "N"}
                         << false;
    QTest::newRow("category add") << QStringList{"category", "add", "News"} << false;
    QTest::newRow("list") << QStringList{"list"} << false;
    QTest::newRow("check") << QStringList{"check"} << false;
    QTest::newRow("add through ZENDREL_DATA") << QStringList{"category", "add", "News"} << true;
    // With no command after --data the desktop program is started, and it has to refuse the folder
    // in the same way.
    QTest::newRow("the desktop program") << QStringList{} << false;
}

// A mistyped folder makes nothing: not the folder, not a data file.
void tst_CommandDataFolder::missingFolderIsRefused()
{
    QFETCH(QStringList, args);
    QFETCH(bool, fromEnvironment);
    // Two levels are missing, so the test would also notice if just the parent were made.
    const QString missing = m_root.filePath(QStringLiteral("nonexistent/dir"));
    QProcessEnvironment environment = userEnvironment();
    if (fromEnvironment)
        environment.insert(QStringLiteral("ZENDREL_DATA"), missing);
    else
        args = QStringList{"--data", missing} + args;
    const CommandResult r = runZendrel(args, startFolder(), environment);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, QStringLiteral("zendrel: %1: no such folder\n").arg(QDir::toNativeSeparators(missing)));
    // The user's folder must not appear either: a refused folder is not replaced by the default
    // one.
    QCOMPARE(entries(m_root.path()), (QStringList{"home", "start"}));
    QCOMPARE(entries(startFolder()), QStringList());
}

// Without --data or ZENDREL_DATA a command uses the user's data folder, never the folder the terminal
// is in; the folder is made by the first command that writes.
void tst_CommandDataFolder::theUsersFolderWhereverStarted()
{
    // Reading from a folder that does not exist yet succeeds with an empty list and does not
    // create it.
    CommandResult r = runZendrel({"list"}, startFolder(), userEnvironment());
    QCOMPARE(r.exitCode, 0);
    QVERIFY(!QFileInfo::exists(userFolder()));
    r = runZendrel({"add", "https://x.example", "--category", "News", "--add-category"}, startFolder(),
                   userEnvironment());
    QCOMPARE(r.exitCode, 0);
    QVERIFY(QFileInfo::exists(QDir(userFolder()).filePath(QStringLiteral("URL_L.TPS"))));
    QCOMPARE(entries(startFolder()), QStringList());
    // Started from another folder than the add before it, the list still shows the same record.
    r = runZendrel({"list", "--order", "location"}, m_root.filePath(QStringLiteral("home")),
                   userEnvironment());
    // No description was given, so the second field is empty; the 0 is the rating.
    QCOMPARE(r.out, QStringLiteral("https://x.example\t\tNews\t0\thttps\n"));
    QCOMPARE(r.err, QString());
}

void tst_CommandDataFolder::dotIsTheCurrentFolder()
{
    const CommandResult r =
        runZendrel({"--data", ".", "category", "add", "News"}, startFolder(), userEnvironment());
    QCOMPARE(r.exitCode, 0);
    QVERIFY(QFileInfo::exists(QDir(startFolder()).filePath(QStringLiteral("URL_C.TPS"))));
    // The folder given with --data is used instead of the user's, which is not even created.
    QVERIFY(!QFileInfo::exists(userFolder()));
}

QTEST_GUILESS_MAIN(tst_CommandDataFolder)
#include "tst_CommandDataFolder.moc"
