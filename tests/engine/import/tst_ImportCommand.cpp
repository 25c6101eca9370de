/*
 * Tests the import command from outside, by its exit code, its printed text and what later
 * commands find in the same data folder. Most tests go through importing(), which puts the data
 * folder and the import command in front of the arguments. Exit code 2 means the command line was
 * wrong, 1 that the import was refused, and 0 that it ran. The last test instead starts the
 * program as a separate process and writes to the same store while it works.
 */
#include "engine/app/ZendrelProcess.h"
#include "support/StoreFixture.h"

#include <QDir>

using namespace zendrel;
using namespace zendrel::test;

namespace {

// The folder of sample documents is fixed when the test is built, through a macro that the build
// has to define as a string.
const QString kData = QStringLiteral(ZENDREL_IMPORT_DATA);

} // namespace

class tst_ImportCommand : public QObject
{
    Q_OBJECT

private:
    // The --data option comes before the command name, as the usage text shows. The directory is
    // the one the command is run from, and it matters only to a test that gives a relative file
    // name.
    CommandResult importing(const QStringList& args, const QString& directory = QString())
    {
        return runZendrel(QStringList{"--data", m_folder->path(), "import"} + args, directory);
    }
    std::unique_ptr<TestFolder> m_folder;

private slots:
    // Qt Test calls init before each test function and again for each data row, so no row sees
    // locations or categories stored by another.
    void init() { m_folder = std::make_unique<TestFolder>(); }
    void usageErrors_data();
    void usageErrors();
    void importsAndPrintsTheSummary();
    void relativeNameFromTheShellsDirectory();
    void unreadableDocumentIsRefused();
    void selectedCategoryMustExist();
    void kindToldFromTheContent_data();
    void kindToldFromTheContent();
    void documentsItCannotRead_data();
    void documentsItCannotRead();
    void writerBesideALongImportGetsItsTurn();
};

void tst_ImportCommand::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no file") << QStringList{};
    QTest::newRow("two files") << QStringList{"a.htm", "b.htm"};
    // The type must be one of the command's own names, such as csv, text, json, pocket or auto in
    // the tests below.
    QTest::newRow("unknown type") << QStringList{"a.htm", "--type", "HTML"};
    QTest::newRow("ask is for the window") << QStringList{"a.htm", "--method", "ask"};
    QTest::newRow("category without selected") << QStringList{"a.htm", "--category", "News"};
}

void tst_ImportCommand::usageErrors()
{
    QFETCH(QStringList, args);
    const CommandResult r = importing(args);
    // The exit code alone would not show that the user was told what to type, so the usage line is
    // checked as well.
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains("Usage: zendrel [--data DIR] import FILE"), qPrintable(r.err));
}

void tst_ImportCommand::importsAndPrintsTheSummary()
{
    CommandResult r = importing({kData + "/bookmarks.html"});
    QCOMPARE(r.exitCode, 0);
    // The 33 are lines of the document, not bookmarks. The addresses found add up to 7 + 1 + 2 + 0
    // = 10.
    QCOMPARE(r.out.trimmed(),
             QStringLiteral("33 lines read: 7 locations added, 1 passed over as already stored, "
                            "2 passed over as relative links, places in the same page or blank addresses, "
                            "0 refused, 3 categories added."));
    // This runs on the same data folder as the import above, so both documents end up in one
    // store.
    r = importing({kData + "/locations.csv", "--type", "csv"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.contains("4 locations added, 1 passed over"), qPrintable(r.out));
    const CommandResult list = runZendrel({"--data", m_folder->path(), "list", "--category", "News"});
    QVERIFY2(list.out.contains("http://b.example/\tSite B\tNews\t3\thttp"), qPrintable(list.out));
}

void tst_ImportCommand::relativeNameFromTheShellsDirectory()
{
    // The name is relative and the command is run from the sample folder, so the file is found
    // only if the name is resolved there and not in the folder given by --data.
    const CommandResult r = importing({"notes.txt", "--type", "text"}, kData);
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.contains("4 locations added"), qPrintable(r.out));
}

void tst_ImportCommand::unreadableDocumentIsRefused()
{
    const CommandResult r = importing({m_folder->file("missing.htm")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("File not found: " + m_folder->file("missing.htm")), qPrintable(r.err));
    // A failed import must not leave an empty file behind under the name it was asked to read.
    QVERIFY(!QFile::exists(m_folder->file("missing.htm")));
}

void tst_ImportCommand::selectedCategoryMustExist()
{
    CommandResult r =
        importing({kData + "/notes.txt", "--type", "text", "--method", "selected", "--category", "X"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("must be found in the Categories file"), qPrintable(r.err));
    QVERIFY(runZendrel({"--data", m_folder->path(), "category", "add", "X"}).exitCode == 0);
    // The category was added as "X" and is given here as "x", so the lookup has to ignore case.
    // Four locations added also shows that the refused run stored none of them, or they would be
    // passed over as already stored.
    r = importing({kData + "/notes.txt", "--type", "text", "--method", "selected", "--category", "x"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.contains("4 locations added"), qPrintable(r.out));
}

void tst_ImportCommand::kindToldFromTheContent_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("summary");
    QTest::newRow("Pocket") << QStringList{kData + "/pocket.csv"} << "3 records read: 3 locations added";
    QTest::newRow("Pocket, named") << QStringList{kData + "/pocket.csv", "--type", "pocket"}
                                   << "3 records read: 3 locations added";
    // A record over two lines is one record.
    QTest::newRow("Instapaper") << QStringList{kData + "/instapaper.csv"}
                                << "4 records read: 3 locations added";
    QTest::newRow("OneTab") << QStringList{kData + "/onetab.txt"} << "4 lines read: 3 locations added";
    QTest::newRow("IE11") << QStringList{kData + "/ie11-nested.htm", "--type", "auto"} << "4 locations added";
    // Reading the file as plain text finds the same number of addresses as its bookmark structure
    // holds, six.
    QTest::newRow("bookmark file read as text")
        << QStringList{kData + "/chromium-nested.html", "--type", "text"} << "6 locations added";
}

void tst_ImportCommand::kindToldFromTheContent()
{
    QFETCH(QStringList, args);
    QFETCH(QString, summary);
    const CommandResult r = importing(args);
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.contains(summary), qPrintable(r.out));
}

void tst_ImportCommand::documentsItCannotRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("error");
    QTest::newRow("a folder") << "" << QStringList{} << " is a folder";
    QTest::newRow("text forced as JSON")
        << "notes.txt" << QStringList{"--type", "json"} << " is not a JSON document: it is a text file";
}

void tst_ImportCommand::documentsItCannotRead()
{
    QFETCH(QString, name);
    QFETCH(QStringList, options);
    QFETCH(QString, error);
    // An empty name stands for the data folder itself, which gives the "a folder" row a path that
    // exists but is not a file.
    const QString path = name.isEmpty() ? m_folder->path() : kData + "/" + name;
    const CommandResult r = importing(QStringList{path} + options);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(path + error), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
}

// While an import goes on in another process, a program that adds one location at a time (the
// location form, `zendrel add`) gets in between two of its batches instead of waiting past its wait.
// The import is long enough for several batches of about a second each.
void tst_ImportCommand::writerBesideALongImportGetsItsTurn()
{
    constexpr int kLines = 200000;
    QFile csv(m_folder->file(QStringLiteral("many.csv")));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    for (int i = 0; i < kLines; ++i)
        csv.write(QStringLiteral("\"Folder %1\",\"http://site%2.example/\",\"Site %2\"\n")
                      .arg(i % 50)
                      .arg(i)
                      .toUtf8());
    // Closing writes out what is still buffered, so the other process finds the whole document.
    csv.close();
    ScriptedMessages messages;
    Store store(m_folder->path(), messages);
    store.locations().open();
    store.categories().open();
    CategoryRecord news;
    news.category = QStringLiteral("News");
    // The category is stored before the import starts, so the locations added beside it can refer
    // to a category that exists.
    QCOMPARE(store.categories().fileManager().insert(news), Outcome::Done);

    QProcess import;
    import.start(qEnvironmentVariable("ZENDREL_BINARY"),
                 {"--data", m_folder->path(), "import", csv.fileName(), "--type", "csv"});
    QVERIFY(import.waitForStarted());
    // The wait of a transaction: two seconds.
    store.engine().setWait(2000);
    FileManager& locations = store.locations().fileManager();
    int added = 0;
    int addedWhileImporting = 0;
    // The second condition makes sure that at least one location is added even if the import ends
    // before the first pass.
    while (import.state() != QProcess::NotRunning || added == 0) {
        LocationRecord url;
        url.location = QStringLiteral("http://beside%1.example/").arg(added);
        url.category = QStringLiteral("News");
        // Done is required of each insert, so one that ran out of its wait would fail the test
        // here.
        QCOMPARE(locations.insert(url), Outcome::Done);
        ++added;
        // The call pauses for up to 20 ms and also lets QProcess notice that the program has
        // ended, as no event loop is running. An add is counted only if the import was still going
        // after the pause.
        if (import.state() != QProcess::NotRunning && !import.waitForFinished(20))
            ++addedWhileImporting;
    }
    QCOMPARE(import.exitCode(), 0);
    // Not one add that waited for the whole import: they went in between its batches.
    QVERIFY2(addedWhileImporting >= 2, qPrintable(QString::number(addedWhileImporting)));
    QVERIFY(messages.shown().empty());
    // Neither writer may lose or overwrite a record of the other, so the total is 200000 plus the
    // locations added here.
    QCOMPARE(locations.records(), qint64(kLines + added));
    store.categories().close();
    store.locations().close();
}

QTEST_GUILESS_MAIN(tst_ImportCommand)
#include "tst_ImportCommand.moc"
