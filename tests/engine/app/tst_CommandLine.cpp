/*
 * Runs the zendrel program as a separate process and checks its exit code, its two output streams
 * and the files it leaves in the data folder. Most tests build a small catalogue through the
 * commands themselves and then compare the printed lines exactly. States that the commands do not
 * produce, such as a blank location, a stale index or a damaged page, are made in between through
 * Store or plain SQLite, and those handles are closed before the program starts again. In these
 * tests exit code 0 means done, 1 a refusal or failure while working, and 2 a command line that is
 * wrong in itself.
 */
#include "database/KeyedFile.h"
#include "store/DataDictionary.h"
#include "support/DataFileProbe.h"
#include "support/StoreFixture.h"
#include "support/TestFolder.h"
#include "ZendrelProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

using namespace zendrel;
using namespace zendrel::test;

namespace {

// Runs one or more statements on a connection of its own, outside the program's layout checks.
// sqlite3_open makes a file that does not exist, which the foreign database case relies on. A
// failed QCOMPARE returns from this helper, not from the test that called it.
void execSql(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Overwrites one page of a database file with zeros, as a failing disk might.
void zeroPage(const QString& path, qint64 page)
{
    // The page size is read from the file itself, since the offset below is right only for the
    // size the file was made with.
    const qint64 size = queryNumber(path, "PRAGMA page_size");
    QFile f(path);
    // ReadWrite keeps the existing contents; opening with WriteOnly alone would truncate the file
    // and leave just the zeroed page.
    QVERIFY(f.open(QIODevice::ReadWrite));
    // SQLite numbers pages from 1, so with pages of 4096 bytes page 3 starts at byte 8192.
    QVERIFY(f.seek((page - 1) * size));
    QCOMPARE(f.write(QByteArray(size, '\0')), size);
}

// A location without an address, which the add command refuses and an import may store.
void addBlankLocation(const QString& folder, const QString& category, const QString& description, int rating)
{
    // Declared before the store that is given it, so it is destroyed after the store.
    ScriptedMessages messages;
    Store store(folder, messages);
    store.locations().open();
    // The location field is left unset; that is the blank address the callers look for.
    LocationRecord url;
    url.category = category;
    url.description = description;
    url.rating = rating;
    // Inserting through the file manager skips the command line and its check of the address.
    QCOMPARE(store.locations().fileManager().insert(url), Outcome::Done);
    store.locations().close();
}

} // namespace

class tst_CommandLine : public QObject
{
    Q_OBJECT

private:
    // Puts the test's folder in front of the arguments, so run({"list"}) starts the program with
    // --data, the folder and list. Tests that need another folder, environment or working
    // directory, or that test --data itself, call runZendrel directly.
    CommandResult run(const QStringList& args)
    {
        return runZendrel(QStringList{"--data", m_folder->path()} + args);
    }
    std::unique_ptr<TestFolder> m_folder;

private slots:
    // Qt Test calls this before each data row as well as before each plain test, so a row starts
    // with a new folder and depends on nothing an earlier row stored.
    void init() { m_folder = std::make_unique<TestFolder>(); }
    void versionAndUsage_data();
    void versionAndUsage();
    void everyCommandAnswersHelp_data();
    void everyCommandAnswersHelp();
    void dataFolderFromTheEnvironment();
    void addAndListWithEscapes();
    void dataFolderMustBeNamed_data();
    void dataFolderMustBeNamed();
    void readingCommandsMakeNoFile_data();
    void readingCommandsMakeNoFile();
    void refusedAdds_data();
    void refusedAdds();
    void listOrdersAndBlankExclusion_data();
    void listOrdersAndBlankExclusion();
    void searchPrintsAsListPrints();
    void searchFindsWordsOfEveryScript_data();
    void searchFindsWordsOfEveryScript();
    void tagsAreAddedFoundAndListed();
    void checkComparesTheIndexWithTheRecords();
    void categoryCommands();
    void fragmentCommands();
    void notADatabaseIsRefused();
    void fileOfTheFirstLayoutIsBroughtForward();
    void refusedLocationsFileIsLeftAsItIs_data();
    void refusedLocationsFileIsLeftAsItIs();
    void bytesThatAreNotUtf8();
    void damageIsReported_data();
    void damageIsReported();
};

// An empty outStart means that standard output is not examined; those rows are the ones that exit
// with 2.
void tst_CommandLine::versionAndUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outStart");
    QTest::newRow("version") << QStringList{"--version"} << 0 << "Zendrel 1.6c\n";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: zendrel";
    QTest::newRow("add help") << QStringList{"add", "--help"} << 0 << "Usage: zendrel [--data DIR] add";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << "";
    QTest::newRow("add without location") << QStringList{"add"} << 2 << "";
    QTest::newRow("unknown option") << QStringList{"add", "x", "--colour", "red"} << 2 << "";
    // The option is the last argument, so there is nothing left to take as its value.
    QTest::newRow("option without value") << QStringList{"add", "x", "--category"} << 2 << "";
    QTest::newRow("unknown order") << QStringList{"list", "--order", "size"} << 2 << "";
    // The name is present but holds just spaces, which counts as a wrong command line and not as a
    // refused record.
    QTest::newRow("blank category name") << QStringList{"category", "add", "  "} << 2 << "";
    // run() has already put one --data in front, so the one in this row is the second.
    QTest::newRow("data folder twice") << QStringList{"--data", ".", "list"} << 2 << "";
    // Repeating an option is an error even when both values agree, as the next row shows; neither
    // the first nor the last one wins.
    QTest::newRow("option twice") << QStringList{"list", "--category", "A", "--category", "B"} << 2 << "";
    QTest::newRow("same value twice")
        << QStringList{"list", "--order", "rating", "--order", "rating"} << 2 << "";
}

void tst_CommandLine::versionAndUsage()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, outStart);
    const CommandResult r = run(args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(outStart.isEmpty() || r.out.startsWith(outStart), qPrintable(r.out));
    // A wrong command line must also show how to use the program, and on the error stream, so that
    // output piped elsewhere stays free of it.
    if (exitCode == 2)
        QVERIFY(r.err.contains(QStringLiteral("Usage:")));
}

void tst_CommandLine::everyCommandAnswersHelp_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("usage");
    QTest::newRow("add") << QStringList{"add", "--help"} << "add LOCATION";
    // The request for help wins although a complete set of arguments stands before it.
    QTest::newRow("add -h after arguments") << QStringList{"add", "x", "-h"} << "add LOCATION";
    QTest::newRow("list") << QStringList{"list", "--help"} << "list [--order";
    QTest::newRow("category") << QStringList{"category", "--help"} << "category add NAME";
    // Help for a subcommand is the help of the whole category group, so it starts with the same
    // line as the row above.
    QTest::newRow("category fragment")
        << QStringList{"category", "fragment", "--help"} << "category add NAME";
    QTest::newRow("export") << QStringList{"export", "--help"} << "export FILE";
    QTest::newRow("import") << QStringList{"import", "--help"} << "import";
    QTest::newRow("merge") << QStringList{"merge", "--help"} << "merge";
    QTest::newRow("favourites") << QStringList{"favourites", "--help"} << "favourites";
    QTest::newRow("report") << QStringList{"report", "--help"} << "report";
}

// Help is answered before the data folder is used, even where that folder cannot be made.
void tst_CommandLine::everyCommandAnswersHelp()
{
    QFETCH(QStringList, args);
    QFETCH(QString, usage);
    // A plain file stands where the parent folder would have to be, so the data folder below it
    // cannot be created, whatever rights the user has.
    QFile blocker(m_folder->file(QStringLiteral("plain-file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const CommandResult r =
        runZendrel(QStringList{"--data", blocker.fileName() + QStringLiteral("/data")} + args);
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.startsWith(QStringLiteral("Usage: zendrel [--data DIR] ") + usage), qPrintable(r.out));
    QCOMPARE(r.err, QString());
    // The blocker must still be the one file there, which shows that help made no data file on its
    // way out.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList{"plain-file"});
}

// The program is started in one folder while the variable names another, so a file in the wrong
// place tells which of the two was used.
void tst_CommandLine::dataFolderFromTheEnvironment()
{
    TestFolder elsewhere;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZENDREL_DATA"), m_folder->path());
    QCOMPARE(runZendrel({"category", "add", "News"}, elsewhere.path(), environment).exitCode, 0);
    // run() names the same folder with --data, so finding the category here proves that the add
    // went where the variable pointed.
    QCOMPARE(run({"category", "list"}).out, QStringLiteral("News\t\n"));
    QVERIFY(!QFile::exists(elsewhere.file(QStringLiteral("URL_C.TPS"))));
    // --data still wins over the environment.
    QCOMPARE(runZendrel({"--data", elsewhere.path(), "category", "list"}, QString(), environment).out,
             QString());
}

void tst_CommandLine::addAndListWithEscapes()
{
    QCOMPARE(run({"category", "add", "News", "--description", "daily\tnews"}).exitCode, 0);
    // The description holds the three characters that need escaping: a newline, a backslash and a
    // tab. The category is given in lower case; it is matched with News but listed as it was
    // typed.
    QCOMPARE(run({"add", "http://example.com/a", "--description", "two\nlines \\ and\ttab", "--category",
                  "news", "--rating", "7", "--info", "memo"})
                 .exitCode,
             0);
    // A keyword that is given is kept. The locations added without one are listed with http, taken
    // from the start of the address.
    QCOMPARE(run({"add", "ftp://files", "--description", "Alpha", "--category", "News", "--keyword", "mine"})
                 .exitCode,
             0);
    // This is 307 characters long, 7 for the prefix and 300 for the rest. The field keeps 255, so
    // the listing ends after 248 of the x characters, and the add still succeeds.
    const QString longLocation = QStringLiteral("http://") + QString(300, QLatin1Char('x'));
    QCOMPARE(run({"add", longLocation, "--description", "Zed", "--category", "News"}).exitCode, 0);
    const CommandResult r = run({"list"});
    QCOMPARE(r.exitCode, 0);
    // Each line holds location, description, category, rating and keyword, separated by tabs. The
    // order is by description with letter case ignored: Alpha, two, Zed. Plain byte order would
    // put Zed before two.
    QCOMPARE(r.out, QStringLiteral("ftp://files\tAlpha\tNews\t0\tmine\n"
                                   "http://example.com/a\ttwo\\nlines \\\\ and\\ttab\tnews\t7\thttp\n") +
                        longLocation.left(255) + QStringLiteral("\tZed\tNews\t0\thttp\n"));
    QCOMPARE(run({"category", "list"}).out, QStringLiteral("News\tdaily\\tnews\n"));

    // Escape and bell, carriage return, delete and the C1 controls never reach the terminal as they are.
    const QString controls =
        QStringLiteral("a\x1b]0;owned\ab\x1b[2Jc\rd\x7f") + QChar(0x9B) + QStringLiteral("e");
    // Tab and newline have short escapes of their own; the other controls come out as \x and two
    // upper-case hex digits, so the bell is shown as \x07 and the carriage return as \x0D.
    QCOMPARE(run({"add", "http://controls", "--description", controls, "--category", "News"}).exitCode, 0);
    // value(0) gives an empty string when no line matches, so a missing line fails the comparison
    // instead of reading past the end of the list.
    QCOMPARE(
        run({"list", "--order", "location"})
            .out.split(QLatin1Char('\n'))
            .filter(QStringLiteral("http://controls"))
            .value(0),
        QStringLiteral("http://controls\ta\\x1B]0;owned\\x07b\\x1B[2Jc\\x0Dd\\x7F\\x9Be\tNews\t0\thttp"));
}

// --data names the data folder; without one the command line is wrong, never the current directory.
void tst_CommandLine::dataFolderMustBeNamed_data()
{
    // A missing value, an empty one and one made of spaces are treated alike, with or without a
    // command after them.
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--data alone") << QStringList{"--data"};
    QTest::newRow("--data empty") << QStringList{"--data", ""};
    QTest::newRow("--data blank, with a command") << QStringList{"--data", "  ", "list"};
    QTest::newRow("--data empty, with a command") << QStringList{"--data", "", "category", "add", "x"};
}

void tst_CommandLine::dataFolderMustBeNamed()
{
    QFETCH(QStringList, args);
    // Called without run(), which would put a valid --data in front. The test's folder is the
    // working directory here, so anything made there by mistake is seen below.
    const CommandResult r = runZendrel(args, m_folder->path());
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.startsWith(QStringLiteral("zendrel: --data needs a folder\n")), qPrintable(r.err));
    // AllEntries includes folders, so a folder named with two spaces would be caught as well as a
    // data file.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// Commands that only read find a folder without data files empty, say so once, and make nothing.
void tst_CommandLine::readingCommandsMakeNoFile_data()
{
    // The second column is the data file that the notice must name, the one each command reads
    // first.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("file");
    QTest::newRow("list") << QStringList{"list"} << "URL_L.TPS";
    QTest::newRow("category list") << QStringList{"category", "list"} << "URL_C.TPS";
    QTest::newRow("category fragments") << QStringList{"category", "fragments", "News"} << "URL_H.TPS";
    QTest::newRow("export") << QStringList{"export", "OUT", "--type", "csv"} << "URL_L.TPS"; // OUT: elsewhere
}

void tst_CommandLine::readingCommandsMakeNoFile()
{
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    // The export goes to a place outside both folders listed below, so that it does not upset the
    // checks that they stay empty.
    const QString exported = m_folder->settingsPath() + QStringLiteral("/out.csv");
    // OUT in the row is a placeholder, because the folder does not exist yet when the data
    // function runs. The replacement works on substrings, so no other argument may contain OUT in
    // capitals.
    args.replaceInStrings(QStringLiteral("OUT"), exported);
    const TestFolder empty;
    const CommandResult r = runZendrel(QStringList{"--data", empty.path()} + args, m_folder->path());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QString());
    // The whole error output is compared, so a second notice, or one for another file, fails the
    // test.
    QCOMPARE(r.err, QStringLiteral("zendrel: %1 holds no %2; read as empty\n").arg(empty.path(), file));
    QCOMPARE(QDir(empty.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    if (args.first() == QLatin1String("export"))
        QVERIFY(QFileInfo(exported).exists() && QFileInfo(exported).size() == 0); // an empty catalogue
    // The commands that write still make the files on first use.
    QCOMPARE(run({"category", "add", "News"}).exitCode, 0);
    QVERIFY(QFileInfo::exists(m_folder->file(QStringLiteral("URL_C.TPS"))));
}

// The second column is the complete error output, not a part of it, so extra hints fail a row just
// as missing ones do.
void tst_CommandLine::refusedAdds_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // The ratings a user gives, as the form and the help say; the field's own room up to 99 is not.
    QTest::newRow("rating above 10") << QStringList{"--rating", "11"}
                                     << "Range Error: The value of URL:Rating must be between 0 and 10.\n";
    QTest::newRow("rating 99") << QStringList{"--rating", "99"}
                               << "Range Error: The value of URL:Rating must be between 0 and 10.\n";
    QTest::newRow("negative rating") << QStringList{"--rating", "-1"}
                                     << "Range Error: The value of URL:Rating must be between 0 and 10.\n";
    // Text that is no number gets the same answer as a number out of range; it is not read as 0,
    // which would be accepted.
    QTest::newRow("rating not a number")
        << QStringList{"--rating", "ten"}
        << "Range Error: The value of URL:Rating must be between 0 and 10.\n";
    // The hint repeats the name that was given, so the suggested command can be run as it stands.
    QTest::newRow("unknown category")
        << QStringList{"--category", "Nope"}
        << "Field contents error: The value of URL:Category must be found in the Categories file.\n"
           "zendrel: add the category with `zendrel category add Nope`, or give --add-category\n";
    // Without a name the hint falls back to the word NAME. refusedAdds() adds an empty --category
    // for this row.
    QTest::newRow("no category")
        << QStringList{}
        << "Field contents error: The value of URL:Category must be found in the Categories file.\n"
           "zendrel: add the category with `zendrel category add NAME`, or give --add-category with "
           "--category NAME\n";
}

void tst_CommandLine::refusedAdds()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QCOMPARE(run({"category", "add", "News"}).exitCode, 0);
    QStringList full{"add", "http://new"};
    // The rating rows get the existing category News, so that the rating is the one thing wrong
    // with them. The row without arguments gets an empty category, and the row that brings its own
    // is left alone.
    if (!args.contains(QStringLiteral("--category")))
        full << "--category" << (args.isEmpty() ? "" : "News");
    const CommandResult r = run(full + args);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, message);
    // A refused add must not leave a record behind.
    QCOMPARE(run({"list"}).out, QString());
}

void tst_CommandLine::listOrdersAndBlankExclusion_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("locations");
    QTest::newRow("every location, a blank description first")
        << QStringList{} << QStringList{"http://a", "HTTP://B", "", "http://c"};
    QTest::newRow("description leaves out blank descriptions")
        << QStringList{"--order", "description"} << QStringList{"HTTP://B", "", "http://c"};
    QTest::newRow("location leaves out blank locations")
        << QStringList{"--order", "location"} << QStringList{"http://a", "HTTP://B", "http://c"};
    QTest::newRow("rating lists everything, best first")
        << QStringList{"--order", "rating"} << QStringList{"http://c", "HTTP://B", "", "http://a"};
    // The blank location was stored without a keyword, so it sorts ahead of the three that took
    // theirs from their addresses.
    QTest::newRow("keyword") << QStringList{"--order", "keyword"}
                             << QStringList{"", "http://a", "HTTP://B", "http://c"};
    // News and news form one group, which comes before Press.
    QTest::newRow("category") << QStringList{"--order", "category"}
                              << QStringList{"http://a", "HTTP://B", "", "http://c"};
    QTest::newRow("one category in other letter case")
        << QStringList{"--category", "NEWS"} << QStringList{"http://a", "HTTP://B"};
}

void tst_CommandLine::listOrdersAndBlankExclusion()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, locations);
    QCOMPARE(run({"category", "add", "News"}).exitCode, 0);
    QCOMPARE(run({"category", "add", "Press"}).exitCode, 0);
    QCOMPARE(run({"add", "http://a", "--category", "News", "--rating", "1"}).exitCode, 0);
    QCOMPARE(
        run({"add", "HTTP://B", "--category", "news", "--description", "Beta", "--rating", "5"}).exitCode, 0);
    addBlankLocation(m_folder->path(), QStringLiteral("Press"), QStringLiteral("Gamma"), 5);
    QCOMPARE(
        run({"add", "http://c", "--category", "Press", "--description", "Omega", "--rating", "9"}).exitCode,
        0);
    const CommandResult r = run(QStringList{"list"} + args);
    QCOMPARE(r.exitCode, 0);
    QStringList got;
    // The record with a blank location prints a line that begins with a tab. The line itself is
    // not empty, so SkipEmptyParts keeps it and its first section is the empty string that the
    // rows expect.
    for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        got << line.section(QLatin1Char('\t'), 0, 0);
    QCOMPARE(got, locations);
}

// The words found through the full-text index, every word a prefix in any field, lines as list writes.
void tst_CommandLine::searchPrintsAsListPrints()
{
    QCOMPARE(run({"category", "add", "News"}).exitCode, 0);
    QCOMPARE(run({"add", "https://github.com/qt/qtbase", "--category", "News", "--description", "Qt\tsources",
                  "--rating", "4"})
                 .exitCode,
             0);
    QCOMPARE(run({"add", "http://cafe.example", "--category", "News", "--description", "Café Zürich",
                  "--info", "qt coffee"})
                 .exitCode,
             0);
    // The listing supplies the expected lines for the searches. By location the cafe line comes
    // first, because the colon in http: sorts before the s in https:.
    const CommandResult all = run({"list", "--order", "location"});
    QCOMPARE(all.exitCode, 0);
    const QStringList lines = all.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    CommandResult r = run({"search", "qtbase"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, lines[1] + QLatin1Char('\n'));
    // Upper-case QT finds both records: one through its address and description, the other through
    // the word qt in its info field.
    r = run({"search", "QT", "--order", "location"});
    QCOMPARE(r.out, all.out);
    // Both words are typed without accents, and zuri is just the beginning of Zürich, so this
    // needs accent folding and prefix matching together.
    r = run({"search", "zuri", "cafe"});
    QCOMPARE(r.out, lines[0] + QLatin1Char('\n'));
    // The word news alone would match both records through their category. Since nothing matches
    // no field, the result is empty: all the words have to be found. An empty result still exits
    // with 0.
    r = run({"search", "news", "nothing"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QString());
    QCOMPARE(run({"search"}).exitCode, 2);
    // The double dash ends the options, so the asterisk arrives as a search term. It contains no
    // word to look for and is refused like a search without terms.
    QCOMPARE(run({"search", "--", "*"}).exitCode, 2);
}

// The words are cut as the index cuts the fields, whole characters beyond the first plane included,
// and a match with a blank description is found in every order.
void tst_CommandLine::searchFindsWordsOfEveryScript_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("found");
    // This record has no description, so the word can come just from its address.
    QTest::newRow("blank description") << QStringList{"kde"} << QStringList{"http://kde.org"};
    QTest::newRow("blank description, by location")
        << QStringList{"kde", "--order", "location"} << QStringList{"http://kde.org"};
    QTest::newRow("Devanagari") << QStringList{"हिन्दी"} << QStringList{"http://hi.example"};
    QTest::newRow("Arabic with its marks") << QStringList{"عَرَبِيّ"} << QStringList{"http://ar.example"};
    QTest::newRow("Tamil") << QStringList{"கணினி"} << QStringList{"http://ta.example"};
    // The search term is the beginning of the stored word, so the points must be handled the same
    // way in a prefix as in the whole word.
    QTest::newRow("Hebrew with a point") << QStringList{"עִבְר"} << QStringList{"http://he.example"};
    // Another record holds the first of these two characters on its own. It must not be found, so
    // both characters have to take part in the match.
    QTest::newRow("beyond the first plane") << QStringList{"𠀀𠀁"} << QStringList{"http://cjk.example"};
    QTest::newRow("beyond the first plane, with another word")
        << QStringList{"𠀀𠀁", "example"} << QStringList{"http://cjk.example"};
    // The first character occurs in two records, but no record has this pair. A search that cut
    // the term after its first character would find something here.
    QTest::newRow("beyond the first plane, no match") << QStringList{"𠀀𠀂", "example"} << QStringList{};
}

void tst_CommandLine::searchFindsWordsOfEveryScript()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, found);
    QCOMPARE(run({"category", "add", "Web"}).exitCode, 0);
    const QList<QStringList> adds{{"http://kde.org"},
                                  {"http://hi.example", "--description", "हिन्दी पृष्ठ"},
                                  {"http://ar.example", "--description", "عَرَبِيّ"},
                                  {"http://ta.example", "--description", "கணினி"},
                                  {"http://he.example", "--description", "עִבְרִית"},
                                  {"http://cjk.example", "--description", "𠀀𠀁 text"},
                                  {"http://other.example", "--description", "𠀀 other"}};
    // The addresses all have different hosts, so the first field of a line is enough to tell which
    // record was found.
    for (const QStringList& add : adds)
        QCOMPARE(run(QStringList{"add"} + add + QStringList{"--category", "Web"}).exitCode, 0);
    const CommandResult r = run(QStringList{"search"} + words);
    // The exit code is checked with the error text as its message, since a term that is refused
    // would otherwise show up just as an empty result.
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QStringList got;
    for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        got << line.section(QLatin1Char('\t'), 0, 0);
    QCOMPARE(got, found);
}

// Tags given to add are found by search's tag:NAME and by list --tag, whole and letter case ignored;
// the tab-separated lines stay as they were.
void tst_CommandLine::tagsAreAddedFoundAndListed()
{
    QCOMPARE(run({"category", "add", "News"}).exitCode, 0);
    // The list has stray spaces and one tag twice in different letter case. It is stored as
    // Reading and daily news: trimmed, with the first spelling kept.
    QCOMPARE(run({"add", "http://a.example/", "--category", "News", "--description", "A", "--tags",
                  " Reading, daily news ,reading"})
                 .exitCode,
             0);
    QCOMPARE(run({"add", "http://b.example/", "--category", "News", "--description", "B", "--tags", "Later"})
                 .exitCode,
             0);
    QCOMPARE(run({"add", "http://c.example/", "--category", "News", "--description", "C"}).exitCode, 0);
    // Tags that do not fit the field are refused, not cut.
    const CommandResult tooMany =
        run({"add", "http://d.example/", "--category", "News", "--tags",
             QString(200, QLatin1Char('x')) + QStringLiteral(",") + QString(60, QLatin1Char('y'))});
    // The two tags come to 261 characters with the comma between them: 200, 1 and 60. That counts
    // as a wrong command line, so nothing is stored.
    QCOMPARE(tooMany.exitCode, 2);
    QVERIFY(tooMany.err.contains(QStringLiteral("more than 255 characters")));
    // The expected lines have the five usual fields and no tags, which holds the output format
    // steady for whatever reads it.
    const QString a = QStringLiteral("http://a.example/\tA\tNews\t0\thttp\n");
    const QString b = QStringLiteral("http://b.example/\tB\tNews\t0\thttp\n");
    QCOMPARE(run({"search", "tag:READING"}).out, a);
    // Plain search words match as prefixes, but a tag has to be given whole, so read does not find
    // Reading.
    QCOMPARE(run({"search", "tag:read"}).out, QString());
    // The quotes keep a tag with a space together as one term.
    QCOMPARE(run({"search", "tag:\"Daily News\""}).out, a);
    QCOMPARE(run({"search", "tag:later", "example"}).out, b);
    // Each tag is on a different record, so asking for both finds neither.
    QCOMPARE(run({"search", "tag:later", "tag:reading"}).out, QString());
    // The words of the tags are words of the location too.
    QCOMPARE(run({"search", "daily"}).out, a);
    QCOMPARE(run({"list", "--tag", "later"}).out, b);
    // The comma separates two tags here, while the space inside daily news belongs to the tag.
    QCOMPARE(run({"list", "--tag", "reading,DAILY NEWS", "--category", "news"}).out, a);
    // The word news is part of the tag daily news and also the category of all three records, but
    // it is no tag of its own.
    QCOMPARE(run({"list", "--tag", "news"}).out, QString());
    // Nothing is left once the comma and the spaces are taken away, so the option counts as having
    // no value.
    QCOMPARE(run({"list", "--tag", " , "}).exitCode, 2);
    QCOMPARE(run({"list"}).out, a + b + QStringLiteral("http://c.example/\tC\tNews\t0\thttp\n"));

    // Exported as a bookmark file and imported into another catalogue, the tags come back.
    const QString bookmarks = m_folder->file(QStringLiteral("bookmarks.html"));
    QCOMPARE(run({"export", bookmarks, "--type", "bookmarks"}).exitCode, 0);
    // The bookmark file shows the cleaned list that was stored: the repeated tag is gone and the
    // spaces around the comma are too.
    QVERIFY(bytesOf(bookmarks).contains("TAGS=\"Reading,daily news\""));
    TestFolder other;
    const auto inOther = [&other](const QStringList& args) {
        return runZendrel(QStringList{"--data", other.path()} + args);
    };
    // The other catalogue starts without any category and the command names neither type nor
    // category. The line compared next contains News, so the category comes along with the
    // bookmarks.
    QCOMPARE(inOther({"import", bookmarks}).exitCode, 0);
    QCOMPARE(inOther({"list", "--tag", "daily news"}).out, a);
    QCOMPARE(inOther({"search", "tag:later"}).out, b);
}

// An index that has fallen behind its records while its layout is whole is found by the check alone.
void tst_CommandLine::checkComparesTheIndexWithTheRecords()
{
    QCOMPARE(run({"category", "add", "News"}).exitCode, 0);
    QCOMPARE(run({"add", "http://a.example", "--category", "News", "--description", "Alpha"}).exitCode, 0);
    // The check is run on the sound file first, so that the damage found later can come just from
    // the change made in between.
    QCOMPARE(run({"check"}).out.section(QLatin1Char('\n'), 0, 0), QStringLiteral("URL_L.TPS: ok"));
    const QString locations = m_folder->file(QStringLiteral("URL_L.TPS"));
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(locations.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'data_fts_update'", -1, &stmt,
                       nullptr);
    QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
    // The text is copied into the byte array before the statement is finalized, because the
    // pointer from SQLite is valid no longer than that.
    const QByteArray trigger = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // Without its trigger the update does not reach the full-text index, which goes on holding the
    // words of Alpha while the record says Omega.
    execSql(locations, "DROP TRIGGER data_fts_update; UPDATE data SET Description = 'Omega'");
    // The trigger is put back from its own saved text, so the schema is complete again and the
    // stale words are the one thing left for the check to find.
    execSql(locations, trigger.constData());
    const CommandResult r = run({"check"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.out.startsWith(QStringLiteral("URL_L.TPS: damaged (full-text index: ")), qPrintable(r.out));
}

// Follows one category through its life: a duplicate that is refused, a rename, and a delete that
// needs confirmation. The steps build on each other, so their order matters.
void tst_CommandLine::categoryCommands()
{
    QCOMPARE(run({"category", "add", "News"}).exitCode, 0);
    QCOMPARE(run({"category", "add", "Sport"}).exitCode, 0);
    CommandResult r = run({"category", "add", "SPORT"});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(
        r.err,
        QStringLiteral(
            "Duplicate Key Error: Adding this record creates a duplicate entry for the key: Category\n"));
    QCOMPARE(run({"add", "http://n", "--category", "News"}).exitCode, 0);

    // The new name differs from Sport in letter case alone, so the rename would make a duplicate
    // key and is refused.
    r = run({"category", "rename", "News", "sport"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.err.startsWith(QStringLiteral("Record was not updated: ")));
    // The category is addressed in lower case; the new name is stored as given.
    QCOMPARE(run({"category", "rename", "news", "Press"}).exitCode, 0);
    // The location was added under News and is now listed under Press, so the rename carries over
    // to the locations. The two tabs in a row enclose its empty description.
    QCOMPARE(run({"list", "--category", "Press"}).out, QStringLiteral("http://n\t\tPress\t0\thttp\n"));
    QCOMPARE(run({"category", "rename", "Absent", "X"}).exitCode, 1);

    // Deleting also removes what belongs to the category, so without --yes the command explains
    // this and does nothing; the listing below still has its one line.
    r = run({"category", "delete", "Press"});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, QStringLiteral("zendrel: deleting the category Press deletes its locations and HTML "
                                   "fragments too; add --yes to delete it\n"));
    QCOMPARE(run({"list", "--order", "location"}).out.count(QLatin1Char('\n')), 1);
    QCOMPARE(run({"category", "delete", "Press", "--yes"}).exitCode, 0);
    // The location went with its category, and Sport, which had nothing to do with it, is still
    // there in the next line.
    QCOMPARE(run({"list", "--order", "category"}).out, QString());
    QCOMPARE(run({"category", "list"}).out, QStringLiteral("Sport\t\n"));
}

void tst_CommandLine::fragmentCommands()
{
    QCOMPARE(run({"category", "add", "News"}).exitCode, 0);
    // The category and the place are both given in lower case. The listing shows the place in its
    // standard spelling, Before Category.
    QCOMPARE(run({"category", "fragment", "news", "before category", "--text", "<hr>\n<b>"}).exitCode, 0);
    QCOMPARE(run({"category", "fragment", "News", "Replace Title", "--text", "Old"}).exitCode, 0);
    // A category holds one fragment for each place, so this second text replaces Old instead of
    // adding a line.
    QCOMPARE(run({"category", "fragment", "News", "Replace Title", "--text", "New"}).exitCode, 0);
    QCOMPARE(run({"category", "fragments", "NEWS"}).out,
             QStringLiteral("Before Category\t<hr>\\n<b>\nReplace Title\tNew\n"));
    QCOMPARE(run({"category", "fragment", "News", "Replace Title", "--delete"}).exitCode, 0);
    QCOMPARE(run({"category", "fragments", "News"}).out, QStringLiteral("Before Category\t<hr>\\n<b>\n"));

    // The place is a valid one, so the missing category Sport is what gets the command refused.
    const CommandResult missing = run({"category", "fragment", "Sport", "After Category", "--text", "x"});
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(missing.err,
             QStringLiteral(
                 "Field contents error: The value of HTM:Category must be found in the Categories file.\n"));
    // Middle is not one of the known places, which is a wrong command line and so exits with 2,
    // unlike the missing category above.
    QCOMPARE(run({"category", "fragment", "News", "Middle", "--text", "x"}).exitCode, 2);
    // Neither --text nor --delete is given, so the command does not say what to do with the
    // fragment.
    QCOMPARE(run({"category", "fragment", "News", "After Category"}).exitCode, 2);
    // The fragments go with their category.
    QCOMPARE(run({"category", "rename", "News", "Press"}).exitCode, 0);
    // One fragment is left after the deletion above, and it must be found under the new name.
    QCOMPARE(run({"category", "fragments", "Press"}).out.count(QLatin1Char('\n')), 1);
}

void tst_CommandLine::notADatabaseIsRefused()
{
    QFile file(m_folder->file(QStringLiteral("URL_L.TPS")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html>not a database</html>");
    file.close();
    const CommandResult r = run({"list"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(
        r.err.startsWith(QStringLiteral("File Access Error: File (URL_L) could not be opened.  Error: ")),
        qPrintable(r.err));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes must be the ones written above: a file that is not a database is neither replaced
    // by a new one nor started afresh.
    QCOMPARE(file.readAll(), QByteArray("<html>not a database</html>"));
}

// Files written before descending numbers had their own column read in rating order and take adds.
void tst_CommandLine::fileOfTheFirstLayoutIsBroughtForward()
{
    for (const char* name : {"URL_L.TPS", "URL_C.TPS"}) {
        // ZENDREL_LAYOUT_FILES has to be a string literal set by the build, because it is joined
        // to the path by placing the two side by side.
        QVERIFY(QFile::copy(QStringLiteral(ZENDREL_LAYOUT_FILES "/v1/") + QLatin1String(name),
                            m_folder->file(QLatin1String(name))));
        // QFile::copy takes over the permissions of the source, which may be read-only. The add
        // below has to write to these copies.
        QFile::setPermissions(m_folder->file(QLatin1String(name)),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // The add has to work on the old file, and its rating places the new record among the old
    // ones, so the order below covers both kinds.
    QCOMPARE(
        run({"add", "http://g", "--category", "Sport", "--description", "Gamma", "--rating", "7"}).exitCode,
        0);
    const CommandResult r = run({"list", "--order", "rating"});
    QCOMPARE(r.exitCode, 0);
    QStringList locations;
    for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        locations << line.section(QLatin1Char('\t'), 0, 0);
    // The extra parentheses keep the commas of the list from being read as separate arguments of
    // the macro.
    QCOMPARE(locations, (QStringList{"ftp://e", "HTTP://C", "http://a", "http://b", "http://g", "http://f",
                                     "", "mailto:d@x"}));
}

// A locations file that cannot be used refuses every command with exit 1, and no command changes
// any data file or leaves an export behind.
void tst_CommandLine::refusedLocationsFileIsLeftAsItIs_data()
{
    // Each of the four damages is combined with each of the six commands, which gives 24 rows,
    // named in the form "newer layout: list".
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("command");
    const QStringList damages{"newer layout", "column missing", "column of another type", "foreign database"};
    const QList<QStringList> commands{{"list"},
                                      {"list", "--order", "keyword"},
                                      {"add", "http://new", "--category", "News"},
                                      {"export", "out.txt", "--type", "ASCII"},
                                      {"category", "rename", "News", "Press"},
                                      {"category", "delete", "News", "--yes"}};
    for (const QString& damage : damages)
        for (const QStringList& command : commands)
            QTest::addRow("%s: %s", qPrintable(damage), qPrintable(command.join(QLatin1Char(' '))))
                << damage << command;
}

// Builds a sound catalogue, alters its locations file, and then compares the folder before and
// after one command. The categories and fragments are there so that a rename or delete that
// started with those files would be noticed.
void tst_CommandLine::refusedLocationsFileIsLeftAsItIs()
{
    QFETCH(QString, damage);
    QFETCH(QStringList, command);
    QCOMPARE(run({"category", "add", "News"}).exitCode, 0);
    QCOMPARE(run({"add", "http://a", "--category", "News", "--description", "A", "--keyword", "k"}).exitCode,
             0);
    QCOMPARE(run({"add", "http://b", "--category", "News", "--description", "B"}).exitCode, 0);
    QCOMPARE(run({"category", "fragment", "News", "After Category", "--text", "<hr>"}).exitCode, 0);
    const QString locations = m_folder->file(QStringLiteral("URL_L.TPS"));
    if (damage == QLatin1String("newer layout")) {
        // The program has just written the file, so adding one takes the version past the one it
        // writes itself.
        execSql(locations, "UPDATE zendrel_layout SET version = version + 1");
    } else if (damage == QLatin1String("column missing")) {
        execSql(locations, "ALTER TABLE data DROP COLUMN zchange");
    } else if (damage == QLatin1String("column of another type")) {
        // With writable_schema on, the stored table definition can be edited as text. The declared
        // type changes while the records stay as they are.
        execSql(locations, "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, "
                           "'\"Rating\" INTEGER', '\"Rating\" TEXT') WHERE name = 'data'");
    } else {
        // The file is removed first so that SQLite starts a new one. It has a table with the
        // expected name data but not the expected columns.
        QVERIFY(QFile::remove(locations));
        execSql(locations,
                "CREATE TABLE data(Location TEXT, Category TEXT); INSERT INTO data VALUES('x', 'News')");
    }
    // Taken after the damage and before the command, so that any difference found later comes from
    // the command.
    QStringList names = QDir(m_folder->path()).entryList(QDir::Files);
    std::map<QString, QByteArray> before;
    for (const QString& name : names)
        before[name] = bytesOf(m_folder->file(name));

    // The data folder is also the working directory, so an out.txt left by the export would appear
    // in the list of names compared below.
    const CommandResult r = runZendrel(QStringList{"--data", m_folder->path()} + command, m_folder->path());
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("File (URL_L) could not be opened")), qPrintable(r.err));
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), names);
    for (const QString& name : names)
        QVERIFY2(bytesOf(m_folder->file(name)) == before[name], qPrintable(name));
}

// The byte E9 stands for é in Latin-1 but is not valid UTF-8 on its own. How it is decoded depends
// on the locale, so the test asks just for the readable beginning and for text that is well
// formed.
void tst_CommandLine::bytesThatAreNotUtf8()
{
    QCOMPARE(run({"category", "add", "News"}).exitCode, 0);
    QProcess p;
    p.start(qEnvironmentVariable("ZENDREL_BINARY"),
            {"--data", m_folder->path(), "add", QString::fromLatin1("http://x"), "--category", "News",
             "--description", QString::fromLocal8Bit(QByteArray("caf\xE9"))});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    const CommandResult r = run({"list"});
    QCOMPARE(r.exitCode, 0);
    const QString description = r.out.section(QLatin1Char('\t'), 1, 1);
    QVERIFY2(description.startsWith(QStringLiteral("caf")), qPrintable(r.out));
    // Converting to UTF-8 and back changes a string that holds half of a surrogate pair, so
    // equality shows that the listed description is proper text.
    QCOMPARE(QString::fromUtf8(description.toUtf8()), description);
}

// The damage is either the word last, for the last page of the file, or the name of a table or
// index whose root page is to be zeroed.
void tst_CommandLine::damageIsReported_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("output");
    const QString invalidKey = QStringLiteral("Invalid Key: URL_L key file is invalid. Key must be rebuilt.");
    const QString damaged = QStringLiteral("URL_L.TPS: damaged (");
    QTest::newRow("last page: check") << "last" << QStringList{"check"} << damaged;
    QTest::newRow("keyword key: check") << "key_K_Keyword" << QStringList{"check"} << damaged;
    // Listing by keyword has to walk this index, so it meets the zeroed page although the records
    // themselves are whole.
    QTest::newRow("keyword key: list in its order")
        << "key_K_Keyword" << QStringList{"list", "--order", "keyword"} << invalidKey;
    // A new record must be entered in the keyword index too, so the add fails even though it names
    // no keyword.
    QTest::newRow("keyword key: add")
        << "key_K_Keyword" << QStringList{"add", "http://new", "--category", "News"} << invalidKey;
    // Here the root of the record table itself is gone, so no order can deliver the records.
    QTest::newRow("records: list") << "data" << QStringList{"list"} << invalidKey;
    QTest::newRow("records: export") << "data" << QStringList{"export", "out.txt", "--type", "ASCII"}
                                     << invalidKey;
}

// Damage that SQLite finds only when it reads the damaged page is told whenever it is met, and the
// check finds it without reading in any order.
void tst_CommandLine::damageIsReported()
{
    QFETCH(QString, damage);
    QFETCH(QStringList, command);
    QFETCH(QString, output);
    {
        ScriptedMessages messages;
        Store store(m_folder->path(), messages);
        store.locations().open();
        CategoryRecord news;
        news.category = QStringLiteral("News");
        QCOMPARE(store.categories().fileManager().insert(news), Outcome::Done);
        // One transaction holds all the inserts, so they are committed together below. Without
        // that commit they would be rolled back when it goes out of scope.
        EngineTransaction t(store.engine(), 2000);
        for (int i = 0; i < 3000; ++i) {
            LocationRecord url;
            url.location = QStringLiteral("http://site/%1").arg(i);
            url.description = QStringLiteral("Site %1").arg(i);
            url.category = QStringLiteral("News");
            // The remainder gives seven keywords, k0 to k6, each shared by many records; number 9,
            // for example, gets k2.
            url.keyword = QStringLiteral("k%1").arg(i % 7);
            QCOMPARE(store.locations().fileManager().insert(url, InsertMode::Quiet), Outcome::Done);
        }
        QVERIFY(t.commit().ok());
        store.locations().close();
    }
    const QString locations = m_folder->file(QStringLiteral("URL_L.TPS"));
    // The sound file has to pass first, so that the failure below can be put down to the zeroed
    // page.
    if (command.first() == QLatin1String("check"))
        QCOMPARE(run({"check"}).exitCode, 0);
    const QByteArray sql = "SELECT rootpage FROM sqlite_master WHERE name = '" + damage.toUtf8() + "'";
    // The page number is looked up after the store is closed, when the file has its final size. A
    // b-tree page filled with zeros has no valid page type, so SQLite reports corruption once it
    // reads it.
    zeroPage(locations, damage == QLatin1String("last") ? queryNumber(locations, "PRAGMA page_count")
                                                        : queryNumber(locations, sql.constData()));
    const CommandResult r = runZendrel(QStringList{"--data", m_folder->path()} + command, m_folder->path());
    QCOMPARE(r.exitCode, 1);
    // The check prints its findings as its regular output, while the other commands report the
    // damage as an error.
    const QString shown = command.first() == QLatin1String("check") ? r.out : r.err;
    QVERIFY2(shown.contains(output), qPrintable(shown));
    // One damaged file does not end the check: the categories file is still examined and found in
    // order.
    if (command.first() == QLatin1String("check"))
        QVERIFY2(r.out.contains(QStringLiteral("URL_C.TPS: ok\n")), qPrintable(r.out));
}

// Supplies main() with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
