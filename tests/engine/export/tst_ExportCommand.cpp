/*
 * Runs the export command through runZendrel against a small data folder and judges it from
 * outside, by its exit code, its error text and the files it leaves. Before each test and each
 * row, init fills a new data folder, closes its store and makes an empty output folder for the
 * command to work in, so nothing carries over between cases. The exit code is 0 for a finished
 * export, 1 for one that failed and 2 for wrong usage.
 */
#include "engine/app/ZendrelProcess.h"
#include "support/StoreFixture.h"

#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QDir>
#include <QTemporaryDir>

#include <map>
#include <sqlite3.h>

using namespace zendrel;
using namespace zendrel::test;

namespace {

// The text given for a file that cannot be opened tells it from an empty one; the settings test
// compares against it.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Two such maps are equal when the names and the bytes agree, so a file left over, hidden ones
// included, shows as much as a changed one. Folders are not entered.
std::map<QString, QByteArray> folderContents(const QString& path)
{
    std::map<QString, QByteArray> out;
    for (const QString& name : QDir(path).entryList(QDir::Files | QDir::Hidden))
        out[name] = contents(QDir(path).filePath(name));
    return out;
}

// Zeroes a page of the locations' records halfway through the file, as a failing disk might, so that
// a read in any order meets it after some records.
void zeroRecordsPageHalfway(const QString& path)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // dbstat has a row for each page. The leaf pages of the table hold the records; with 40 of
    // them the offset is 20, so the 21st in file order is picked. The page size serves to turn the
    // page number into a position.
    sqlite3_prepare_v2(
        db,
        "SELECT pageno, (SELECT page_size FROM pragma_page_size) FROM dbstat WHERE name = 'data' "
        "AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET (SELECT count(*) / 2 FROM dbstat "
        "WHERE name = 'data' AND pagetype = 'leaf')",
        -1, &stmt, nullptr);
    // Also catches a query that could not be prepared, as stepping a null statement gives
    // SQLITE_MISUSE.
    QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
    const qint64 page = sqlite3_column_int64(stmt, 0);
    const qint64 size = sqlite3_column_int64(stmt, 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    QFile f(path);
    // ReadWrite keeps the rest of the file, where WriteOnly would empty it.
    QVERIFY(f.open(QIODevice::ReadWrite));
    // SQLite numbers pages from 1: page 5 of 4096 bytes starts at byte 16384.
    QVERIFY(f.seek((page - 1) * size));
    QCOMPARE(f.write(QByteArray(size, '\0')), size);
}

} // namespace

class tst_ExportCommand : public QObject
{
    Q_OBJECT

private:
    CommandResult exportTo(const QStringList& args)
    {
        // The output folder is the working directory, so a bare name such as Sites.htm lands
        // there.
        return runZendrel(QStringList{"--data", m_data->folder.path(), "export"} + args, m_output->path());
    }
    std::unique_ptr<StoreFixture> m_data;
    std::unique_ptr<QTemporaryDir> m_output;

private slots:
    void init();
    void usageErrors_data();
    void usageErrors();
    void shortTypeNames_data();
    void shortTypeNames();
    void exportsAsAskedAndKeepsNothing();
    void bodyInFrameSetting_data();
    void bodyInFrameSetting();
    void failureIsRefused();
    void failedReadLeavesTheEarlierExport_data();
    void failedReadLeavesTheEarlierExport();
    void staleStagingFilesAreRemoved();
};

// Qt Test calls this before each test function and before each row of its data.
void tst_ExportCommand::init()
{
    m_data = std::make_unique<StoreFixture>();
    QVERIFY(m_data->addCategory("News"));
    QVERIFY(m_data->addCategory("Tools"));
    // Stored as news under the category News, so that a match that ignores letter case can be told
    // from an exact one.
    QVERIFY(m_data->addLocation("http://b.example/", "news", "Beta", 4));
    QVERIFY(m_data->addLocation("http://a.example/", "News", "Alpha, \"first\"", 0));
    QVERIFY(m_data->addLocation("http://t.example/", "Tools", "Hammer", 9));
    // The command opens the files itself.
    m_data->store.reset();
    m_output = std::make_unique<QTemporaryDir>();
}

// The long type and order names have to match letter for letter, unlike the short ones. The last
// row's name has 252 + 4 = 256 characters, one too many.
void tst_ExportCommand::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no file") << QStringList{};
    QTest::newRow("two files") << QStringList{"a.htm", "b.htm"};
    QTest::newRow("type spelt otherwise") << QStringList{"a.htm", "--type", "HTML - table"};
    QTest::newRow("order spelt otherwise") << QStringList{"a.htm", "--order", "description"};
    QTest::newRow("unknown option") << QStringList{"a.htm", "--selected"};
    QTest::newRow("category without a name") << QStringList{"a.htm", "--category"};
    QTest::newRow("short type misspelt") << QStringList{"a.htm", "--type", "tables"};
    // Never cut to another name: nothing is written.
    QTest::newRow("name over 255 characters")
        << QStringList{QString(252, QLatin1Char('n')) + QStringLiteral(".htm")};
}

void tst_ExportCommand::usageErrors()
{
    QFETCH(QStringList, args);
    const CommandResult r = exportTo(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains("Usage: zendrel [--data DIR] export FILE"), qPrintable(r.err));
    QCOMPARE(QDir(m_output->path()).entryList(QDir::Files), QStringList());
}

// The short names a shell user types, in any letter case.
void tst_ExportCommand::shortTypeNames_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("table") << "table" << QByteArray("<html>");
    QTest::newRow("SIMPLE") << "SIMPLE" << QByteArray("<html>");
    QTest::newRow("Frame") << "Frame" << QByteArray("<html>");
    QTest::newRow("ascii") << "ascii" << QByteArray("News");
    QTest::newRow("Csv") << "Csv" << QByteArray("\"News\",");
}

void tst_ExportCommand::shortTypeNames()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, start);
    const CommandResult r = exportTo({"out.txt", "--type", type});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(contents(m_output->filePath("out.txt")).startsWith(start));
    // A frame set has further pages beside the file named, out_m.htm among them. Comparing two
    // booleans also checks that the other types make no such page.
    QCOMPARE(QFileInfo::exists(m_output->filePath("out_m.htm")), type == QLatin1String("Frame"));
}

void tst_ExportCommand::exportsAsAskedAndKeepsNothing()
{
    // The file must be gone at the start, or the last check could not tell who made one.
    QVERIFY(QFile::remove(m_data->folder.settingsPath() + "/ZENDRL.INI") ||
            !QFile::exists(m_data->folder.settingsPath() + "/ZENDRL.INI"));
    CommandResult r = exportTo({"out.txt", "--type", "Comma-Delimited", "--category", "NEWS", "--order",
                                "Description", "--ratings", "--site-info"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    // Sorted by description, Alpha comes before Beta although it was added later. NEWS finds both
    // spellings, and each row shows its own as stored.
    QCOMPARE(contents(m_output->filePath("out.txt")),
             QByteArray("\"News\",\"http://a.example/\",\"Alpha, \"first\"\",\"\",0\r\n"
                        "\"news\",\"http://b.example/\",\"Beta\",\"\",4\r\n"));
    // The same file again with other options: three lines mean that it was replaced, not added to,
    // and that the earlier category was not kept, which would give two.
    r = exportTo({"out.txt", "--type", "ASCII"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(contents(m_output->filePath("out.txt")).count("\r\n"), 3);
    // No history entry and no settings file: the command leaves the window's memory alone.
    QVERIFY(!QFile::exists(m_data->folder.file("URL_Y.TPS")));
    QCOMPARE(QDir(m_data->folder.settingsPath()).entryList(QDir::Files), QStringList());
}

void tst_ExportCommand::bodyInFrameSetting_data()
{
    QTest::addColumn<QByteArray>("settings"); // the whole of ZENDRL.INI; empty: no file
    QTest::addColumn<QByteArray>("pageEnd");
    QTest::newRow("no settings file") << QByteArray() << QByteArray("</ul></body></html>\r\n");
    // 1 alone leaves out the body tags; the other rows, an empty value included, give the same
    // page end as no file.
    QTest::newRow("BodyInFrame=1") << QByteArray("[Settings]\r\nBodyInFrame=1\r\n")
                                   << QByteArray("</ul></html>\r\n");
    QTest::newRow("BodyInFrame=0") << QByteArray("[Settings]\r\nBodyInFrame=0\r\n")
                                   << QByteArray("</ul></body></html>\r\n");
    QTest::newRow("BodyInFrame=2") << QByteArray("[settings]\r\nbodyinframe=2\r\n")
                                   << QByteArray("</ul></body></html>\r\n");
    QTest::newRow("BodyInFrame empty")
        << QByteArray("[Settings]\r\nBodyInFrame=\r\n") << QByteArray("</ul></body></html>\r\n");
}

void tst_ExportCommand::bodyInFrameSetting()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, pageEnd);
    const QString ini = m_data->folder.settingsPath() + "/ZENDRL.INI";
    QFile::remove(ini);
    if (!settings.isEmpty()) {
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settings);
    }
    const CommandResult r = exportTo({"Sites.htm", "--type", "HTML - Frame", "--category", "tools"});
    QCOMPARE(r.exitCode, 0);
    const QByteArray page = contents(m_output->filePath("Sites_m.htm"));
    QVERIFY2(page.endsWith(pageEnd), page.constData());
    // The opening and closing tags have to agree, so the expected start is picked from the
    // expected end. Asked for as tools, the category appears in the title as stored.
    QVERIFY(page.startsWith(pageEnd.contains("body") ? "<html><head><title>Tools</title></head><body>\r\n"
                                                     : "<html><head><title>Tools</title></head>\r\n"));
    // Read, never written.
    QCOMPARE(contents(ini), settings.isEmpty() ? QByteArray("(missing)") : settings);
}

void tst_ExportCommand::failureIsRefused()
{
    // The export file cannot be made: the data store's message, and the earlier file is kept.
    CommandResult r = exportTo({"missing/out.htm"});
    QCOMPARE(r.exitCode, 1);
    // The error's text and number; a mistyped name does not end the program.
    QCOMPARE(r.err,
             QStringLiteral("File Access Error: File (missing/out.htm) could not be opened.  Error: No such "
                            "file or directory (5).\n"));
    // Nobody presses a button on the command line.
    QVERIFY2(!r.err.contains("Press OK"), qPrintable(r.err));

    // A folder where the file would go is no file to replace: refused before anything is written.
    QVERIFY(QDir(m_output->path()).mkdir("out.htm"));
    r = exportTo({"out.htm"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.startsWith("File Access Error: File (out.htm) could not be opened.  Error: It is not a "
                              "regular file (5)."),
             qPrintable(r.err));
    QCOMPARE(QDir(m_output->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{"out.htm"});
}

void tst_ExportCommand::failedReadLeavesTheEarlierExport_data()
{
    QTest::addColumn<QString>("type");
    for (const char* type : {"table", "simple", "frame", "ascii", "csv"})
        QTest::newRow(type) << QString::fromLatin1(type);
}

// An export that cannot read every location replaces nothing: the earlier export stays as it was,
// every page of a frame set included, and the run leaves no file of its own.
void tst_ExportCommand::failedReadLeavesTheEarlierExport()
{
    QFETCH(QString, type);
    {
        // The store is closed at the end of this block, before the command runs and before the
        // file is damaged.
        ScriptedMessages messages;
        Store store(m_data->folder.path(), messages);
        store.locations().open();
        QVERIFY(store.categories().fileManager().ensureOpen());
        EngineTransaction t(store.engine(), 2000);
        // Enough records to fill many pages, so that some are read before the damaged one. Odd
        // numbers go to News and even ones to Tools, so both categories have records throughout.
        for (int i = 0; i < 3000; ++i) {
            LocationRecord url;
            url.location = QStringLiteral("http://site.example/%1").arg(i);
            url.description = QStringLiteral("Site %1").arg(i);
            url.category = i % 2 ? QStringLiteral("News") : QStringLiteral("Tools");
            QCOMPARE(store.locations().fileManager().insert(url, InsertMode::Quiet), Outcome::Done);
        }
        QVERIFY(t.commit().ok());
        store.locations().close();
    }
    QCOMPARE(exportTo({"Sites.htm", "--type", type}).exitCode, 0);
    const std::map<QString, QByteArray> earlier = folderContents(m_output->path());
    zeroRecordsPageHalfway(m_data->folder.file("URL_L.TPS"));
    // Ratings make the new text differ from the earlier, so a file that was replaced would show in
    // the comparison.
    const CommandResult r = exportTo({"Sites.htm", "--type", type, "--ratings"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("Error"), qPrintable(r.err));
    QVERIFY(folderContents(m_output->path()) == earlier);
}

// Staging files that a killed run of an earlier version left, recorded by no run, go with the next
// export to their folder; a user's own files stay, whatever their names.
void tst_ExportCommand::staleStagingFilesAreRemoved()
{
    // These names end in .part and have either .~ followed by small letters or digits, or
    // ~zendrel- at the start. Each name in the second list misses a mark: it has no .~, has
    // capital letters after it, or ends otherwise.
    const QStringList stale{"Sites.htm.~k3j9q2x1.part", "Sites_m.htm.~0a.part", "~zendrel-5f3k.part"};
    const QStringList own{"notes.part", "Sites.htm.~K3J.part", "Sites.htm.part", "a.~b.part.txt"};
    for (const QString& name : stale + own) {
        QFile f(m_output->filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QCOMPARE(exportTo({"Sites.htm", "--type", "frame"}).exitCode, 0);
    QStringList left = QDir(m_output->path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : stale)
        QVERIFY2(!left.contains(name), qPrintable(name));
    for (const QString& name : own)
        QVERIFY2(left.contains(name), qPrintable(name));
}

QTEST_GUILESS_MAIN(tst_ExportCommand)
#include "tst_ExportCommand.moc"
