/*
 * Runs zendrel commands on a fresh data folder for each test and compares exit codes, output and
 * error texts. Most tests go through run(), and what one command stores reaches the next through
 * that folder; listed() takes a picture of the catalogue, so that a refused command can be shown
 * to have changed nothing. Exit code 0 means done, 1 a refusal, and 2 an error answered with the
 * command's usage. The two tests of open call openCommand() directly, because they hand it a
 * desktop double and read its log.
 */
#include "engine/app/ZendrelProcess.h"
#include "engine/commands/Commands.h"
#include "support/DesktopDouble.h"
#include "support/StoreFixture.h"
#include "support/TestFolder.h"

#include <QDir>

using namespace zendrel;
using namespace zendrel::test;

// The commands that work on one location: add, delete, edit, show and open, with their refusals.
class tst_LocationCommands : public QObject
{
    Q_OBJECT

private:
    // --data stands before the command's name, as the usage text `zendrel [--data DIR] add` has
    // it. m_folder must be set by then, which init() sees to.
    CommandResult run(const QStringList& args)
    {
        return runZendrel(QStringList{"--data", m_folder->path()} + args);
    }
    // Sorted by location, so the text does not depend on the order of adding. A line holds
    // location, description, category, rating and keyword; tags and site info are not in it, so
    // tests of those ask show or list --fields.
    QString listed() { return run({"list", "--order", "location"}).out; }
    std::unique_ptr<TestFolder> m_folder;

private slots:
    // Qt Test calls this before each test function and before each row of a data-driven one, so no
    // row sees what another stored.
    void init() { m_folder = std::make_unique<TestFolder>(); }
    void firstAddSaysHowToGoOn_data();
    void firstAddSaysHowToGoOn();
    void addCategoryGoesInWithTheLocation();
    void blankLocationIsAUsageError_data();
    void blankLocationIsAUsageError();
    void deleteIsAllOrNothing();
    void editChangesOnlyTheFieldsGiven();
    void editRefusals_data();
    void editRefusals();
    void showPrintsEveryField();
    void locationNotStored_data();
    void locationNotStored();
    void openHandsTheLocationToTheDesktop();
    void openAsksBeforeAProgramRuns();
};

void tst_LocationCommands::firstAddSaysHowToGoOn_data()
{
    QTest::addColumn<QStringList>("category");
    QTest::addColumn<QString>("hint");
    QTest::newRow("named category") << QStringList{"--category", "News"}
                                    << "zendrel: add the category with `zendrel category add News`, or give "
                                       "--add-category\n";
    QTest::newRow("no category") << QStringList{}
                                 << "zendrel: add the category with `zendrel category add NAME`, or give "
                                    "--add-category with --category NAME\n";
}

// A new catalogue has no category: the refusal says how to go on, and nothing is stored.
void tst_LocationCommands::firstAddSaysHowToGoOn()
{
    QFETCH(QStringList, category);
    QFETCH(QString, hint);
    const CommandResult r = run(QStringList{"add", "https://x.example"} + category);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, QStringLiteral("Field contents error: The value of URL:Category must be found in the "
                                   "Categories file.\n") +
                        hint);
    // Both lists are read back, since a refusal must leave neither the location nor a category
    // behind.
    QCOMPARE(listed(), QString());
    QCOMPARE(run({"category", "list"}).out, QString());
}

void tst_LocationCommands::addCategoryGoesInWithTheLocation()
{
    QCOMPARE(run({"add", "https://x.example", "--category", "News", "--add-category"}).exitCode, 0);
    QCOMPARE(run({"category", "list"}).out, QStringLiteral("News\t\n"));
    // Without --rating and --keyword the rating is 0 and the keyword comes from the location, here
    // https.
    QCOMPARE(listed(), QStringLiteral("https://x.example\t\tNews\t0\thttps\n"));
    // An existing category in other letter case is used as it is.
    QCOMPARE(run({"add", "https://y.example", "--category", "NEWS", "--add-category"}).exitCode, 0);
    QCOMPARE(run({"category", "list"}).out, QStringLiteral("News\t\n"));
    // Refused location: the category it would have brought is not kept either.
    const CommandResult r = run({"add", "HTTPS://X.example", "--category", "Press", "--add-category"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.startsWith(QStringLiteral("Duplicate Key Error: ")), qPrintable(r.err));
    QCOMPARE(run({"category", "list"}).out, QStringLiteral("News\t\n"));
    // A blank category cannot be added.
    QCOMPARE(run({"add", "https://z.example", "--add-category"}).exitCode, 1);
    // Two line ends mean two locations, x.example and y.example.
    QCOMPARE(listed().count(QLatin1Char('\n')), 2);
}

// The first argument of each row must be the command's name, since the test builds the expected
// usage line from it.
void tst_LocationCommands::blankLocationIsAUsageError_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("add empty") << QStringList{"add", "", "--category", "News"};
    QTest::newRow("add blanks") << QStringList{"add", "   ", "--category", "News"};
    QTest::newRow("add two") << QStringList{"add", "http://a", "http://b", "--category", "News"};
    QTest::newRow("delete nothing") << QStringList{"delete"};
    QTest::newRow("edit nothing to change") << QStringList{"edit", "http://a"};
    QTest::newRow("edit to a blank location") << QStringList{"edit", "http://a", "--location", " "};
    // A single tag of 300 letters is wrong usage and gives 2, whereas a rating out of range in
    // editRefusals gives 1.
    QTest::newRow("edit to tags that do not fit")
        << QStringList{"edit", "http://a", "--tags", QString(300, QLatin1Char('t'))};
    QTest::newRow("show nothing") << QStringList{"show"};
    QTest::newRow("open two") << QStringList{"open", "http://a", "http://b"};
    QTest::newRow("open unknown option") << QStringList{"open", "http://a", "--now"};
}

void tst_LocationCommands::blankLocationIsAUsageError()
{
    QFETCH(QStringList, args);
    // The location that the edit rows name is stored first, so that their refusal comes from the
    // arguments and not from a missing location, which would give exit code 1.
    QCOMPARE(run({"add", "http://a", "--category", "News", "--add-category"}).exitCode, 0);
    const QString before = listed();
    const CommandResult r = run(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(QStringLiteral("Usage: zendrel [--data DIR] ") + args.first()),
             qPrintable(r.err));
    QCOMPARE(listed(), before);
}

void tst_LocationCommands::deleteIsAllOrNothing()
{
    for (const char* location : {"http://a", "http://b", "http://c"})
        QCOMPARE(run({"add", location, "--category", "News", "--add-category"}).exitCode, 0);
    // One location not stored: none is deleted.
    CommandResult r = run({"delete", "http://a", "http://nope", "http://b"});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, QStringLiteral("zendrel: no location is stored as http://nope\n"));
    QCOMPARE(listed().count(QLatin1Char('\n')), 3);
    // Letter case ignored; a location named twice is deleted once.
    r = run({"delete", "HTTP://A", "http://b", "http://a"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    QCOMPARE(listed(), QStringLiteral("http://c\t\tNews\t0\thttp\n"));
    QCOMPARE(run({"category", "list"}).out, QStringLiteral("News\t\n"));
}

void tst_LocationCommands::editChangesOnlyTheFieldsGiven()
{
    QCOMPARE(run({"add", "http://a", "--category", "News", "--add-category", "--description", "Alpha",
                  "--rating", "3", "--keyword", "k", "--info", "note"})
                 .exitCode,
             0);
    QCOMPARE(run({"edit", "HTTP://A", "--description", "Beta", "--rating", "8"}).exitCode, 0);
    // Split at commas, trimmed, and the second red dropped: red and Blue remain, in the order
    // given and with their letter case.
    QCOMPARE(run({"edit", "http://a", "--tags", " red, Blue ,red"}).exitCode, 0);
    QCOMPARE(run({"show", "http://a"}).out, QStringLiteral("Location: http://a\nDescription: Beta\n"
                                                           "Category: News\nRating: 8\nKeyword: k\n"
                                                           "Site Info: note\nTags: red, Blue\n"));
    // An empty value clears its field: the keyword is not derived anew from https, so the listing
    // below ends in a tab.
    QCOMPARE(run({"edit", "http://a", "--location", "https://a.example", "--keyword", "", "--info",
                  "two\nlines", "--category", "Press", "--add-category"})
                 .exitCode,
             0);
    QCOMPARE(listed(), QStringLiteral("https://a.example\tBeta\tPress\t8\t\n"));
    // --tag ignores letter case, so blue finds Blue. Tags are joined by a bare comma here, where
    // show adds a blank.
    QCOMPARE(run({"list", "--tag", "blue", "--fields", "location,tags"}).out,
             QStringLiteral("https://a.example\tred,Blue\n"));
    QCOMPARE(run({"edit", "https://a.example", "--tags", ""}).exitCode, 0);
    // A location without tags still prints its line, which is then empty.
    QCOMPARE(run({"list", "--fields", "tags"}).out, QStringLiteral("\n"));
    // The word "lines" occurs only in the site info, so a match proves that search reads that
    // field too.
    QCOMPARE(run({"search", "lines"}).out, listed());
    QCOMPARE(run({"category", "list"}).out, QStringLiteral("News\t\nPress\t\n"));
}

void tst_LocationCommands::editRefusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown category")
        << QStringList{"--category", "Nope"}
        << "Field contents error: The value of URL:Category must be found in the Categories file.\n"
           "zendrel: add the category with `zendrel category add Nope`, or give --add-category\n";
    QTest::newRow("rating out of range")
        << QStringList{"--rating", "11"}
        << "Range Error: The value of URL:Rating must be between 0 and 10.\n";
    QTest::newRow("location of another")
        << QStringList{"--location", "HTTP://B"}
        << "Record was not updated: An error (Duplicate entry for the key Site Location (2067)) was "
           "experienced when making changes to the URL_L file.\n";
}

void tst_LocationCommands::editRefusals()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QCOMPARE(run({"add", "http://a", "--category", "News", "--add-category"}).exitCode, 0);
    QCOMPARE(run({"add", "http://b", "--category", "News"}).exitCode, 0);
    const QString before = listed();
    const CommandResult r = run(QStringList{"edit", "http://a"} + args);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, message);
    QCOMPARE(listed(), before);
}

// Special characters come out as escapes, which keeps each field on one line and stops a terminal
// from obeying them: tab as \t, line end as \n, ESC as \x1B. A backslash is doubled so that it
// cannot be mistaken for the start of an escape.
void tst_LocationCommands::showPrintsEveryField()
{
    QCOMPARE(run({"add", "mailto:me@example.org", "--category", "Mail", "--add-category", "--description",
                  "tab\there", "--info", "line one\nline two \\ \x1b[2J"})
                 .exitCode,
             0);
    const CommandResult r = run({"show", "MAILTO:me@example.org"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("Location: mailto:me@example.org\nDescription: tab\\there\n"
                                   "Category: Mail\nRating: 0\nKeyword: mailto:\n"
                                   "Site Info: line one\\nline two \\\\ \\x1B[2J\nTags: \n"));
}

void tst_LocationCommands::locationNotStored_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("delete") << QStringList{"delete", "http://nope"};
    // edit needs a field to change here, or it would end with 2 like the row "edit nothing to
    // change".
    QTest::newRow("edit") << QStringList{"edit", "http://nope", "--rating", "1"};
    QTest::newRow("show") << QStringList{"show", "http://nope"};
    QTest::newRow("open") << QStringList{"open", "http://nope"};
}

void tst_LocationCommands::locationNotStored()
{
    QFETCH(QStringList, args);
    QCOMPARE(run({"add", "http://a", "--category", "News", "--add-category"}).exitCode, 0);
    const CommandResult r = run(args);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QString());
    QCOMPARE(r.err, QStringLiteral("zendrel: no location is stored as http://nope\n"));
}

// A web address goes to the desktop's handler at once, as the window's Launch button sends it.
void tst_LocationCommands::openHandsTheLocationToTheDesktop()
{
    StoreFixture fixture;
    QVERIFY(fixture.addCategory(QStringLiteral("News")));
    QVERIFY(fixture.addLocation(QStringLiteral("https://x.example/a"), QStringLiteral("News")));
    DesktopDouble desktop;
    desktop.acceptEverything();
    const CommandLine::CommandServices services{*fixture.store, fixture.messages, nullptr, &desktop};
    // Typed in capitals but sent as stored: the log shows the small letters. It is compared as a
    // whole, so a further entry would fail the test.
    QCOMPARE(CommandLine::openCommand(services, {QStringLiteral("HTTPS://X.EXAMPLE/A")}), 0);
    QCOMPARE(desktop.log(), QStringList{"open https://x.example/a |  | "});
    // A location the desktop cannot open is refused, and nothing is started in its place.
    DesktopDouble refusing;
    const CommandLine::CommandServices refused{*fixture.store, fixture.messages, nullptr, &refusing};
    QCOMPARE(CommandLine::openCommand(refused, {QStringLiteral("https://x.example/a")}), 1);
    QVERIFY(refusing.log().filter(QStringLiteral("start")).isEmpty());
}

// A location that would start a program runs it only with --yes, as the window runs it only on Yes.
void tst_LocationCommands::openAsksBeforeAProgramRuns()
{
    StoreFixture fixture;
    QVERIFY(fixture.addCategory(QStringLiteral("News")));
    QVERIFY(fixture.addLocation(QStringLiteral("tool --flag"), QStringLiteral("News")));
    DesktopDouble desktop;
    desktop.treatAsProgram(QStringLiteral("tool"), QStringLiteral("/usr/bin/tool"));
    // The desktop would accept the tool, so the refusal without --yes is not the desktop's.
    desktop.accept(QStringLiteral("tool"));
    const CommandLine::CommandServices services{*fixture.store, fixture.messages, nullptr, &desktop};
    QCOMPARE(CommandLine::openCommand(services, {QStringLiteral("tool --flag")}), 1);
    QVERIFY2(!desktop.log().contains(QStringLiteral("open tool | --flag | ")),
             qPrintable(desktop.log().join('\n')));
    // The stored text is split for the desktop: tool is what it opens, --flag the argument.
    QCOMPARE(CommandLine::openCommand(services, {QStringLiteral("tool --flag"), QStringLiteral("--yes")}), 0);
    QVERIFY2(desktop.log().contains(QStringLiteral("open tool | --flag | ")),
             qPrintable(desktop.log().join('\n')));
    // Without a shell nothing is opened.
    const CommandLine::CommandServices noShell{*fixture.store, fixture.messages, nullptr};
    // --yes is given, so only the desktop left out of the services can be the reason for the
    // refusal.
    QCOMPARE(CommandLine::openCommand(noShell, {QStringLiteral("tool --flag"), QStringLiteral("--yes")}), 1);
}

QTEST_GUILESS_MAIN(tst_LocationCommands)
#include "tst_LocationCommands.moc"
