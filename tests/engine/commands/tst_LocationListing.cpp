/*
 * Checks the exact text that list, search and export print as tab-separated lines, CSV, JSON or an
 * exported document. init() stores the same two locations before each row, and the expected texts
 * are built from their fields, so a change there has to be carried into the tests. Refused
 * commands must print nothing to standard output and explain themselves on standard error. For
 * export, the document sent to standard output is compared with the one the same options write to
 * a file.
 */
#include "engine/app/ZendrelProcess.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace zendrel::test;

// The layouts in which list and search print their locations.
class tst_LocationListing : public QObject
{
    Q_OBJECT

private:
    CommandResult run(const QStringList& args)
    {
        return runZendrel(QStringList{"--data", m_folder->path()} + args);
    }
    std::unique_ptr<TestFolder> m_folder;

private slots:
    void init();
    void layouts_data();
    void layouts();
    void jsonHoldsEveryFieldAndIsValid();
    void searchTakesTheSameLayouts();
    void emptyCatalogue_data();
    void emptyCatalogue();
    void refusals_data();
    void refusals();
    void exportToStandardOutput_data();
    void exportToStandardOutput();
};

// The values are chosen to strain the layouts: quotes, a comma and a line end in the first
// location, a tab in the second. The second has no rating, info or tags, which shows how missing
// values print. If a check fails here, Qt Test skips the test function itself.
void tst_LocationListing::init()
{
    m_folder = std::make_unique<TestFolder>();
    QCOMPARE(
        run({"add", "http://a.example", "--category", "News", "--add-category", "--description",
             "Say \"hi\", twice", "--rating", "7", "--info", "first\nsecond", "--tags", "news,two words"})
            .exitCode,
        0);
    QCOMPARE(run({"add", "http://b.example", "--category", "News", "--description", "tab\there", "--keyword",
                  "kw"})
                 .exitCode,
             0);
}

void tst_LocationListing::layouts_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("out");
    // Tab-separated output escapes the tab inside the description as \t, since a real one would
    // start a new column. Quotes and commas stay as they are.
    const QString tsv = QStringLiteral("http://a.example\tSay \"hi\", twice\tNews\t7\thttp\n"
                                       "http://b.example\ttab\\there\tNews\t0\tkw\n");
    QTest::newRow("tsv by default, as before") << QStringList{} << tsv;
    QTest::newRow("tsv named") << QStringList{"--format", "tsv"} << tsv;
    // Lines end in CR LF, and a field is quoted only where it needs it: Say "hi", twice holds a
    // comma and quotes, so it is wrapped and its inner quotes are doubled. The tab is left as it
    // is.
    QTest::newRow("csv with header and quoting")
        << QStringList{"--format", "csv"}
        << "location,description,category,rating,keyword\r\n"
           "http://a.example,\"Say \"\"hi\"\", twice\",News,7,http\r\n"
           "http://b.example,tab\there,News,0,kw\r\n";
    // Columns follow the order of --fields, not that of the default layout. The second location
    // has no info, so its line begins with the comma.
    QTest::newRow("csv fields in their order, info quoted")
        << QStringList{"--format", "csv", "--fields", "info,location"}
        << "info,location\r\n\"first\nsecond\",http://a.example\r\n,http://b.example\r\n";
    QTest::newRow("tsv fields") << QStringList{"--fields", "rating,keyword,tags"}
                                << "7\thttp\tnews,two words\n0\tkw\t\n";
    // The rating is printed as a number, without quotes.
    QTest::newRow("json fields") << QStringList{"--format", "json", "--fields", "location,rating"}
                                 << "[\n{\"location\": \"http://a.example\", \"rating\": 7},\n"
                                    "{\"location\": \"http://b.example\", \"rating\": 0}\n]\n";
}

void tst_LocationListing::layouts()
{
    QFETCH(QStringList, options);
    QFETCH(QString, out);
    const CommandResult r = run(QStringList{"list", "--order", "location"} + options);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, out);
}

void tst_LocationListing::jsonHoldsEveryFieldAndIsValid()
{
    // Holds what JSON must escape or a terminal might act on: ESC, DEL, the control character
    // 0x9B, a backslash and 0x01, then two letters outside ASCII that have to survive.
    const QString controls = QStringLiteral("a\x1b[2J\x7f") + QChar(0x9B) + QStringLiteral("\\ \x01 ü €");
    QCOMPARE(run({"edit", "http://b.example", "--info", controls}).exitCode, 0);
    const CommandResult r = run({"list", "--format", "json", "--order", "location"});
    QCOMPARE(r.exitCode, 0);
    // Nothing that a terminal would act on is printed as it is.
    for (const char c : r.out.toUtf8())
        QVERIFY2(c == '\n' || uchar(c) >= 0x20, qPrintable(r.out));
    // The byte check above lets these two through: DEL is 0x7F, and U+009B becomes the bytes C2 9B
    // in UTF-8, all of them above 0x20. They are therefore looked for as characters.
    QVERIFY2(!r.out.contains(QChar(0x9B)) && !r.out.contains(QChar(0x7F)), qPrintable(r.out));
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray locations = json.array();
    QCOMPARE(locations.size(), 2);
    const QJsonObject a = locations[0].toObject();
    // QJsonObject returns its keys sorted, so this list is alphabetical whatever order the fields
    // were printed in.
    QCOMPARE(a.keys(),
             (QStringList{"category", "description", "info", "keyword", "location", "rating", "tags"}));
    QCOMPARE(a.value(QStringLiteral("tags")).toArray(), (QJsonArray{"news", "two words"}));
    QCOMPARE(locations[1].toObject().value(QStringLiteral("tags")).toArray(), QJsonArray());
    QCOMPARE(a.value(QStringLiteral("description")).toString(), QStringLiteral("Say \"hi\", twice"));
    QCOMPARE(a.value(QStringLiteral("info")).toString(), QStringLiteral("first\nsecond"));
    // toInt() gives -1 for anything but a number, so a rating printed as the string "7" would
    // fail.
    QCOMPARE(a.value(QStringLiteral("rating")).toInt(-1), 7);
    // Reading the escapes back must give the very characters that were stored.
    QCOMPARE(locations[1].toObject().value(QStringLiteral("info")).toString(), controls);
}

// Both locations are in the category News, and search ignores letter case, so "news" finds all
// that list prints and list can serve as the expected text.
void tst_LocationListing::searchTakesTheSameLayouts()
{
    for (const QStringList& options : {QStringList{}, QStringList{"--format", "csv"},
                                       QStringList{"--format", "json", "--fields", "info"}}) {
        const CommandResult listed = run(QStringList{"list", "--order", "location"} + options);
        const CommandResult found = run(QStringList{"search", "news", "--order", "location"} + options);
        QCOMPARE(found.exitCode, 0);
        QCOMPARE(found.out, listed.out);
    }
    // "second" stands only in the first location's info: search looks there even when --fields
    // prints other fields.
    QCOMPARE(run({"search", "second", "--format", "json", "--fields", "location"}).out,
             QStringLiteral("[\n{\"location\": \"http://a.example\"}\n]\n"));
}

void tst_LocationListing::emptyCatalogue_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("out");
    QTest::newRow("tsv") << "tsv"
                         << "";
    QTest::newRow("csv") << "csv"
                         << "location,description,category,rating,keyword\r\n";
    QTest::newRow("json") << "json"
                          << "[]\n";
}

// The catalogue still holds the two locations of init(); it is the search that finds none. CSV
// keeps its header and JSON stays a valid empty array.
void tst_LocationListing::emptyCatalogue()
{
    QFETCH(QString, format);
    QFETCH(QString, out);
    QCOMPARE(run({"search", "nothing", "--format", format}).out, out);
}

void tst_LocationListing::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    QTest::newRow("unknown format") << QStringList{"list", "--format", "xml"} << 2
                                    << "zendrel: unknown format xml\n";
    QTest::newRow("unknown field") << QStringList{"search", "news", "--fields", "location,size"} << 2
                                   << "zendrel: unknown field size\n";
    // An empty list is read as one field with an empty name, hence the blank before the line end.
    QTest::newRow("no field") << QStringList{"list", "--fields", ""} << 2 << "zendrel: unknown field \n";
    QTest::newRow("a frame set has several files")
        << QStringList{"export", "-", "--type", "frame"} << 2
        << "zendrel: the frame set's pages cannot go to standard output\n";
    // The command line is well formed and only the catalogue lacks the category, so the exit code
    // is 1 and not 2.
    QTest::newRow("category that does not exist")
        << QStringList{"list", "--category", "Sport"} << 1 << "zendrel: there is no category Sport\n";
}

void tst_LocationListing::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    const CommandResult r = run(args);
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(r.out, QString());
    // Only the start is compared, which leaves room for further text after the message.
    QVERIFY2(r.err.startsWith(err), qPrintable(r.err));
}

// The type frame is left out, as refusals() expects it to be turned away.
void tst_LocationListing::exportToStandardOutput_data()
{
    QTest::addColumn<QString>("type");
    for (const char* type : {"table", "simple", "ascii", "csv", "bookmarks"})
        QTest::newRow(type) << type;
}

// The document that a file would hold, byte for byte, and nothing left behind.
void tst_LocationListing::exportToStandardOutput()
{
    QFETCH(QString, type);
    const TestFolder elsewhere;
    const QString file = elsewhere.file(QStringLiteral("export.out"));
    QCOMPARE(run({"export", file, "--type", type, "--site-info", "--ratings"}).exitCode, 0);
    QFile exported(file);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    // Started by hand and not through run(), to choose the working directory and to get the raw
    // bytes. ZENDREL_BINARY must hold the program's path, or the process does not start and
    // waitForFinished() returns false.
    QProcess p;
    p.setWorkingDirectory(elsewhere.path());
    p.start(qEnvironmentVariable("ZENDREL_BINARY"),
            {"--data", m_folder->path(), "export", "-", "--type", type, "--site-info", "--ratings"});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardError(), QByteArray());
    // A bookmark file dates its entries to the second it was written: the two runs may fall in two.
    const auto undated = [](QByteArray document) {
        // ADD_DATE="123" becomes ADD_DATE="" on both sides; a document without such dates passes
        // unchanged.
        return QString::fromUtf8(document).replace(QRegularExpression(R"(ADD_DATE="\d+")"),
                                                   QStringLiteral("ADD_DATE=\"\""));
    };
    QCOMPARE(undated(p.readAllStandardOutput()), undated(exported.readAll()));
    // Had "-" been taken for a file name, a second file would now lie in the working directory.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"export.out"});
}

QTEST_GUILESS_MAIN(tst_LocationListing)
#include "tst_LocationListing.moc"
