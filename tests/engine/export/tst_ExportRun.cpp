/*
 * Runs whole exports from a filled store and checks the files, messages and results they leave
 * behind. Each test makes a store fixture, fills it with one of several fixed catalogues, turns
 * plain choices into export options and gives both to a run, together with a scripted answer for
 * its error stops. A fresh temporary folder is the current directory during each test, so relative
 * export names land there and its listing shows anything left over. One group compares the output
 * byte for byte with stored folders; the others get in the way of the run with a size limit,
 * folders, links, pipes or a missing directory. A run goes through start, batches of records and
 * finish, either in one call or step by step where a test has to act in between.
 */
#include "database/KeyedFile.h"
#include "engine/export/ExportRun.h"
#include "store/DataDictionary.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#endif

using namespace zendrel;
using namespace zendrel::test;

namespace {

// Handed to every run as its date, so that output depending on it is the same on whatever day the
// tests are run.
const QDate kHeadDate(2001, 3, 14);

// Chooses what fillCatalogue() puts in the store. Empty has no branch there: nothing is added and
// the filling counts as successful.
enum class Catalogue
{
    Standard,
    // Standard without the "Replace Title" fragment of "_Before All"; everything else is the same.
    WithoutDocumentTitle,
    LongSiteInfo,
    Empty,
    Many,
    Markup // values that hold < > & " as pages copied from elsewhere do
};

// Answers every stop alike and keeps the texts it was shown.
class ScriptedStop : public ErrorStop
{
public:
    explicit ScriptedStop(StopChoice answer = StopChoice::GoOn) : m_answer(answer) {}
    StopChoice stop(const QString& text) override
    {
        texts << text;
        return m_answer;
    }
    // One entry for each time the run asked, in order. An empty list after a run means that no
    // error went through the stop.
    QStringList texts;

private:
    StopChoice m_answer;
};

// A location filed under a blank category: the field check refuses it, so it goes to the file directly.
bool addUncategorised(StoreFixture& f, const QString& location, const QString& description, qint64 rating)
{
    FileManager& fm = f.store->locations().fileManager();
    // The file has to be open before file() is used, since add() is called on it directly and not
    // through the manager's insert().
    if (!fm.ensureOpen())
        return false;
    // The category is never set, which is the point of this record.
    LocationRecord r;
    r.location = location;
    r.description = description;
    r.rating = rating;
    StoredRecord stored;
    return fm.file()->add(r.toValues(), &stored).ok();
}

// Goes through the manager's insert(), so the field check applies, unlike in addUncategorised().
// Any outcome but Done counts as failure.
bool addLocation(StoreFixture& f, const QString& location, const QString& category,
                 const QString& description, qint64 rating, const QString& siteInfo)
{
    LocationRecord url;
    url.location = location;
    url.category = category;
    url.description = description;
    url.rating = rating;
    url.siteInfo = siteInfo;
    return f.store->locations().fileManager().insert(url, InsertMode::Quiet) == Outcome::Done;
}

// Every step is joined with "ok &&", so the first failure skips the rest and comes back as false.
// Callers check this with QVERIFY, so that a half-filled store is not mistaken for a fault of the
// export.
bool fillCatalogue(StoreFixture& f, Catalogue catalogue)
{
    bool ok = true;
    if (catalogue == Catalogue::Standard || catalogue == Catalogue::WithoutDocumentTitle) {
        for (const char* name : {"_Before All", "_After All", "Arts", "News"})
            ok = ok && f.addCategory(QString::fromLatin1(name));
        if (catalogue == Catalogue::Standard)
            ok = ok && f.addFragment("_Before All", "Replace Title", "My Sites");
        // "_before all" here and "news" among the locations below differ in case from the
        // categories added above, so the expected files depend on how names are matched. The
        // fragment of blanks for News and the one with a line break inside are edge cases of their
        // own.
        ok = ok && f.addFragment("_Before All", "Before Category", "<p>Welcome</p>") &&
             f.addFragment("_Before All", "Before Category Title", "<!-- head -->") &&
             f.addFragment("_before all", "After Category", "<p>Read on</p>") &&
             f.addFragment("_After All", "Replace Title", "<p>The end</p>") &&
             f.addFragment("_After All", "After Category", "<address>me</address>") &&
             f.addFragment("Arts", "Replace Title", "Arts &amp; Crafts") &&
             f.addFragment("Arts", "Before Category", "<!-- arts -->") &&
             f.addFragment("Arts", "Before Category Title", "<em>") &&
             f.addFragment("Arts", "After Category Title", "</em>") &&
             f.addFragment("Arts", "After Category", "<p>End of arts</p>\r\n<p>Second line</p>") &&
             f.addFragment("News", "Before Category", "   ") &&
             f.addFragment("News", "After Category", "<p>More news</p>");
        // The News locations go in as c, b, a, so output in the order of entry would show. Arts is
        // where the two sort orders part: by location "http:" comes before "mailto:", while by
        // description the empty text of the mailto record sorts ahead of "Gallery". The quotes and
        // comma in "Second "news", late" matter to the comma-delimited layout, and the ratings
        // include both 0 and 10.
        ok = ok && addUncategorised(f, "http://blank.example/", "Uncategorised", 3) &&
             addLocation(f, "http://arts.example/gallery", "Arts", "Gallery", 7,
                         "Paintings & <b>prints</b>") &&
             addLocation(f, "mailto:editor@arts.example", "Arts", "", 0, "") &&
             addLocation(f, "http://c.news.example/", "News", "Third news", 10, "Line one\r\nLine two") &&
             addLocation(f, "http://b.news.example/", "news", "Second \"news\", late", 0,
                         "Lower-case category") &&
             addLocation(f, "http://a.news.example/", "News", "First news", 5, "");
    } else if (catalogue == Catalogue::Markup) {
        // The category's own fragment is HTML by design; every value around it is text.
        ok = f.addCategory("AT&T <News>") &&
             f.addFragment("AT&T <News>", "After Category Title", "<em>&amp;</em>") &&
             addLocation(f, "http://x.example/?a=1&b=\"2\" onerror=\"alert(1)\"", "AT&T <News>",
                         "<script>alert('hi')</script>", 3, "Tom & Jerry's \"best\" <b>bits</b>") &&
             addLocation(f, "http://y.example/<img src=x>", "AT&T <News>", "", 0, "a > b");
    } else if (catalogue == Catalogue::LongSiteInfo) {
        // Ten characters repeated 60 times give a site info of 600 characters without a space or
        // line break.
        ok = f.addCategory("Long") && addLocation(f, "http://long.example/", "Long", "Long one", 4,
                                                  QString("0123456789").repeated(60));
    } else if (catalogue == Catalogue::Many) {
        // Sized for the test with a limited file size: 300 descriptions of 90 characters are
        // 27,000 characters, well past its limit of 16 * 1024 = 16,384 bytes even before the
        // addresses are counted.
        ok = f.addCategory("Many");
        // The number is padded to three digits, "000" to "299", so that sorting by text keeps the
        // numeric order. The rating runs through 0 to 10 again and again.
        for (int i = 0; ok && i < 300; ++i)
            ok = addLocation(f, QStringLiteral("http://many.example/%1").arg(i, 3, 10, QLatin1Char('0')),
                             "Many", QString(90, QLatin1Char('d')), i % 11, "");
    }
    return ok;
}

// A file that cannot be opened gives "(missing)" and not an empty array, so it can't pass for an
// empty file in a comparison.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Lists folders and hidden files too, so that temporary files left by a run are noticed. QDir
// leaves out pipes unless QDir::System is given, which is why targetsRefused() looks at its pipe
// with stat().
QStringList fileNames(const QString& dir)
{
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // Sorted again by character code, which the lists written out in the tests follow: "Sites.htm"
    // before "Sites_1.htm", digits before letters, capitals before small letters.
    names.sort();
    return names;
}

// Where two files first differ, by line, for the failure message.
QByteArray firstDifference(const QByteArray& actual, const QByteArray& expected)
{
    // Splitting at "\n" alone leaves the "\r" on the line, so a difference in line endings is
    // found as well.
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i) {
        const QByteArray la = a.value(i, "(end)");
        const QByteArray le = e.value(i, "(end)");
        if (la != le)
            return "line " + QByteArray::number(i + 1) + ":\n  actual:   " + la + "\n  expected: " + le;
    }
    return QByteArray();
}

// The options as the window's choices give them: a `selected` category is exported alone ("Selected").
ExportOptions exportOptions(const QString& fileName, const QString& type, const QString& order = "Location",
                            const QString& selected = QString(), bool siteInfo = false, bool ratings = false,
                            bool bodyTags = true)
{
    // Builds the settings first and lets fromSettings() convert them, so the tests depend on that
    // conversion too and not just on the run.
    ExportSettings settings;
    settings.fileName = fileName;
    settings.type = type;
    settings.order = order;
    // An empty `selected` means all categories; a name switches to "Selected" and is passed on
    // beside the settings.
    settings.categories = selected.isEmpty() ? QStringLiteral("All") : QStringLiteral("Selected");
    settings.siteInfo = siteInfo ? 1 : 0;
    settings.ratings = ratings ? 1 : 0;
    return ExportOptions::fromSettings(settings, selected,
                                       bodyTags ? FrameBodyTags::With : FrameBodyTags::Without);
}

QString fileNameFor(const QString& type)
{
    // The HTML types used here all begin with "H"; "ASCII" and "Comma-Delimited" fall to the text
    // name.
    return type.startsWith(QLatin1Char('H')) ? QStringLiteral("Sites.htm") : QStringLiteral("sites.txt");
}

#ifdef Q_OS_LINUX
// Lets no file of this process grow past `bytes` while it lives, as a full disk would.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write fails with EFBIG instead, and the run can report it. The signal stays
        // ignored after this object is gone.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // Starts from a copy so that the hard limit is kept and only the soft one is lowered. A
        // process may raise its soft limit again up to the hard one, and the destructor relies on
        // that.
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit holds for every file the process writes, not just the export, so it has to end
    // with the scope that needs it.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_previous); }

private:
    rlimit m_previous{};
};
#endif

} // namespace

// Lets the enums be used as columns of test data and fetched with QFETCH. The macro has to stand
// at global scope, outside the namespaces of the types.
Q_DECLARE_METATYPE(Catalogue)
Q_DECLARE_METATYPE(zendrel::StopChoice)

class tst_ExportRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void goldenFiles_data();
    void goldenFiles();
    void unfinishedRunLeavesTheEarlierExport();
    void failedWritesGoThroughTheErrorStop_data();
    void failedWritesGoThroughTheErrorStop();
    void framePagesThatCannotBeOpened();
    void filesThatCannotBeMovedIntoPlace_data();
    void filesThatCannotBeMovedIntoPlace();
    void targetsWrittenThrough_data();
    void targetsWrittenThrough();
    void targetsRefused_data();
    void targetsRefused();
    void exportFileThatCannotBeMade();

private:
    // Made anew for each test function and each data row, because Qt Test calls init() and
    // cleanup() around every one of them.
    std::unique_ptr<QTemporaryDir> m_output;
    QString m_previousDirectory;
};

void tst_ExportRun::init()
{
    m_output = std::make_unique<QTemporaryDir>();
    m_previousDirectory = QDir::currentPath();
    // The tests name their files relative to the current directory, so all of them depend on this
    // change. If it fails, the test itself is not run.
    QVERIFY(QDir::setCurrent(m_output->path()));
}

void tst_ExportRun::cleanup()
{
    // Leaves the folder before it is deleted: some systems refuse to remove a directory that is
    // the current one of a process. The reset() then deletes the folder with everything in it.
    QDir::setCurrent(m_previousDirectory);
    m_output.reset();
}

void tst_ExportRun::goldenFiles_data()
{
    QTest::addColumn<QString>("golden"); // the folder of the files expected in the output folder
    QTest::addColumn<Catalogue>("catalogue");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("selected"); // blank: all categories
    QTest::addColumn<bool>("siteInfo");
    QTest::addColumn<bool>("ratings");
    QTest::addColumn<bool>("bodyTags");
    QTest::addColumn<int>("cancelAfter"); // records read before Cancel; -1: none

    // `golden` serves twice, as the name of the row and as the name of the folder with the
    // expected files, so each row needs a folder of that name.
    const auto row = [](const char* golden, Catalogue c, const char* type, const char* order,
                        const char* selected, bool siteInfo, bool ratings, bool bodyTags = true,
                        int cancelAfter = -1) {
        QTest::newRow(golden) << golden << c << type << order << selected << siteInfo << ratings << bodyTags
                              << cancelAfter;
    };
    const Catalogue standard = Catalogue::Standard;
    const Catalogue untitled = Catalogue::WithoutDocumentTitle;
    row("table_plain", standard, "HTML - Table", "Location", "", false, false);
    row("table_full", standard, "HTML - Table", "Location", "", true, true);
    row("table_description", standard, "HTML - Table", "Description", "", true, true);
    // Cancels after three of the six standard records. The result still has its own expected
    // folder: a cancelled run puts out what it has, unlike one that is destroyed unfinished.
    row("table_cancel", standard, "HTML - Table", "Location", "", false, false, true, 3);
    row("table_empty", Catalogue::Empty, "HTML - Table", "Location", "", true, true);
    row("table_long", Catalogue::LongSiteInfo, "HTML - Table", "Location", "", true, true);
    row("simple_plain", untitled, "HTML - Simple", "Location", "", false, false);
    row("simple_full", standard, "HTML - Simple", "Location", "", true, true);
    row("frame_full", standard, "HTML - Frame", "Location", "", true, true);
    // "NEWS" here and "arts" in the next row differ in case from the stored "News" and "Arts".
    row("frame_plain_selected", untitled, "HTML - Frame", "Location", "NEWS", false, false);
    row("frame_bodyless", standard, "HTML - Frame", "Location", "arts", false, false, false);
    row("frame_description", untitled, "HTML - Frame", "Description", "", false, false);
    row("frame_empty", Catalogue::Empty, "HTML - Frame", "Location", "", false, false);
    row("ascii_plain", standard, "ASCII", "Location", "", false, false);
    row("ascii_ratings", standard, "ASCII", "Location", "", false, true);
    row("ascii_full", standard, "ASCII", "Location", "", true, true);
    row("ascii_long", Catalogue::LongSiteInfo, "ASCII", "Location", "", true, true);
    row("ascii_empty", Catalogue::Empty, "ASCII", "Location", "", true, true);
    row("csv_plain", standard, "Comma-Delimited", "Location", "", false, false);
    row("csv_ratings", standard, "Comma-Delimited", "Location", "", false, true);
    row("csv_full", standard, "Comma-Delimited", "Location", "", true, true);
    row("csv_long", Catalogue::LongSiteInfo, "Comma-Delimited", "Location", "", true, true);
    // Values holding markup: escaped in every HTML layout, as they stand in the text layouts.
    const Catalogue markup = Catalogue::Markup;
    row("table_markup", markup, "HTML - Table", "Location", "", true, true);
    row("simple_markup", markup, "HTML - Simple", "Location", "", true, true);
    row("frame_markup", markup, "HTML - Frame", "Location", "", true, true);
    row("ascii_markup", markup, "ASCII", "Location", "", true, true);
    row("csv_markup", markup, "Comma-Delimited", "Location", "", true, true);
}

void tst_ExportRun::goldenFiles()
{
    QFETCH(QString, golden);
    QFETCH(Catalogue, catalogue);
    QFETCH(QString, type);
    QFETCH(QString, order);
    QFETCH(QString, selected);
    QFETCH(bool, siteInfo);
    QFETCH(bool, ratings);
    QFETCH(bool, bodyTags);
    QFETCH(int, cancelAfter);

    StoreFixture f;
    QVERIFY(fillCatalogue(f, catalogue));
    // An earlier, longer export under the same name: only the new one may remain.
    const QString fileName = fileNameFor(type);
    {
        // The inner block closes the file before the run starts, so that its bytes are on disk and
        // no handle is left open.
        QFile earlier(fileName);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        // 19 bytes written 500 times make 9,500. A tail of them left behind a shorter export would
        // fail the comparison below.
        earlier.write(QByteArray("an earlier export\r\n").repeated(500));
    }
    const ExportOptions options = exportOptions(fileName, type, order, selected, siteInfo, ratings, bodyTags);

    ScriptedStop stop;
    ExportRun run(*f.store, stop, options, kHeadDate);
    ExportResult result;
    if (cancelAfter < 0) {
        result = run.run();
    } else {
        // Takes the run step by step, since run() gives no chance to cancel. After cancel() the
        // next batch must answer Done without reading to the end, and finish() must still be
        // called to get the result and the files.
        QVERIFY(run.start());
        QCOMPARE(run.processBatch(cancelAfter), ExportRun::Batch::More);
        run.cancel();
        QCOMPARE(run.processBatch(), ExportRun::Batch::Done);
        result = run.finish();
    }
    QCOMPARE(result, cancelAfter < 0 ? ExportResult::Completed : ExportResult::Cancelled);
    QCOMPARE(run.procedureName(), order == "Description" ? "ExportFileDescription" : "ExportFile");
    if (cancelAfter < 0)
        QCOMPARE(run.percentDone(), 100);
    // A run without trouble asks nothing through the error stop, and shows no numbered message
    // either.
    QCOMPARE(stop.texts, QStringList());
    QCOMPARE(f.shownNumbers(), std::vector<int>());

    // ZENDREL_EXPORT_GOLDEN must be defined as a string literal, as it is joined with "/" at
    // compile time.
    const QString expectedFolder = QStringLiteral(ZENDREL_EXPORT_GOLDEN "/") + golden;
    // Compares the names first, so that a page too many or too few fails here; the loop below goes
    // only through the expected ones.
    QCOMPARE(fileNames(m_output->path()), fileNames(expectedFolder));
    for (const QString& name : fileNames(expectedFolder)) {
        const QByteArray actual = contents(m_output->filePath(name));
        const QByteArray expected = contents(expectedFolder + QLatin1Char('/') + name);
        QVERIFY2(actual == expected, qPrintable(name + QLatin1Char(' ') + firstDifference(actual, expected)));
    }
}

void tst_ExportRun::unfinishedRunLeavesTheEarlierExport()
{
    StoreFixture f;
    QVERIFY(fillCatalogue(f, Catalogue::Standard));
    const QByteArray earlier = "an earlier export\r\n";
    {
        QFile file("Sites.htm");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    const ExportOptions options = exportOptions("Sites.htm", "HTML - Frame");
    // Noted before the run exists, to be compared once it is destroyed: a run given up must hand
    // back its use of the locations file.
    const int filesInUse = f.store->locations().fileManager().useCount();
    ScriptedStop stop;
    {
        ExportRun run(*f.store, stop, options, kHeadDate);
        QVERIFY(run.start());
        // Four of the six records, so the run is in the middle of its work and must answer More.
        QCOMPARE(run.processBatch(4), ExportRun::Batch::More);
        QCOMPARE(contents("Sites.htm"), earlier);
    }
    // Given up half-way, as a crash would leave it: the earlier file whole, nothing of the new one.
    QCOMPARE(contents("Sites.htm"), earlier);
    // The list has hidden files in it too, so this also shows that destroying the run removed
    // whatever it had been writing to.
    QCOMPARE(fileNames(m_output->path()), QStringList{"Sites.htm"});
    QCOMPARE(f.store->locations().fileManager().useCount(), filesInUse);
}

void tst_ExportRun::failedWritesGoThroughTheErrorStop_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<StopChoice>("answer");
    QTest::newRow("ASCII, end the program") << "ASCII" << StopChoice::EndProgram;
    QTest::newRow("Comma-Delimited, end the program") << "Comma-Delimited" << StopChoice::EndProgram;
    QTest::newRow("HTML - Table, end the program") << "HTML - Table" << StopChoice::EndProgram;
    QTest::newRow("ASCII, go on") << "ASCII" << StopChoice::GoOn;
}

void tst_ExportRun::failedWritesGoThroughTheErrorStop()
{
#ifdef Q_OS_LINUX
    QFETCH(QString, type);
    QFETCH(StopChoice, answer);
    StoreFixture f;
    QVERIFY(fillCatalogue(f, Catalogue::Many));
    f.store->fragments().open();
    // The size limit would hit the store's files as well, and a failure there would not be the one
    // this test is about.
    QVERIFY(f.store->fragments().fileManager().ensureOpen()); // made before the disk fills up
    const QString fileName = fileNameFor(type);
    const QByteArray earlier = "an earlier export\r\n";
    {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    const ExportOptions options = exportOptions(fileName, type);
    ScriptedStop stop(answer);
    ExportResult result;
    {
        // Declared before the run and so destroyed after it: even the run's own clean-up happens
        // under the limit.
        const FileSizeLimit full(16 * 1024);
        ExportRun run(*f.store, stop, options, kHeadDate);
        result = run.run();
    }
    QVERIFY(!stop.texts.isEmpty());
    // Each with the system's reason, the first one too.
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const QString& text : stop.texts)
        QVERIFY2(text == QStringLiteral("Error adding to ") + fileName + QStringLiteral(": ") + reason,
                 qPrintable(text));
    if (answer == StopChoice::EndProgram) {
        // Asked once; the earlier export is left as it was.
        QCOMPARE(stop.texts.size(), 1);
        QCOMPARE(result, ExportResult::ProgramEnding);
        QCOMPARE(contents(fileName), earlier);
    } else {
        // Each line that could not be written was reported, and the run went on to its end.
        QVERIFY(stop.texts.size() > 1);
        QCOMPARE(result, ExportResult::Completed);
        // After going on, the export takes the place of the earlier file although lines are
        // missing from it.
        QVERIFY(contents(fileName) != earlier);
        QVERIFY(contents(fileName).size() <= 16 * 1024);
    }
    // Holds for both answers: no temporary file stays beside the export.
    QCOMPARE(fileNames(m_output->path()), QStringList{fileName});
    // Matches the open() made before the limit was set.
    f.store->fragments().close();
#else
    QSKIP("needs a limit on the size of files");
#endif
}

void tst_ExportRun::framePagesThatCannotBeOpened()
{
    StoreFixture f;
    QVERIFY(fillCatalogue(f, Catalogue::Standard));
    // A folder where the first page and the second category page would be.
    QVERIFY(QDir().mkdir(QStringLiteral("Sites_m.htm")));
    QVERIFY(QDir().mkdir(QStringLiteral("Sites_1.htm")));
    const ExportOptions options = exportOptions("Sites.htm", "HTML - Frame");
    ScriptedStop stop(StopChoice::GoOn);
    ExportRun run(*f.store, stop, options, kHeadDate);
    QCOMPARE(run.run(), ExportResult::Completed);

    const QStringList firstPage = stop.texts.filter(QStringLiteral(" Sites_m.htm: "));
    const QStringList secondPage = stop.texts.filter(QStringLiteral(" Sites_1.htm: "));
    // Each message must name one of the two blocked pages. One about any other file would make the
    // total larger than the sum.
    QCOMPARE(firstPage.size() + secondPage.size(), stop.texts.size());
    QVERIFY(firstPage.size() > 1);
    // The first page reports its failed opening once, and after that each failed write to it.
    QVERIFY(firstPage.first().startsWith(QStringLiteral("Error opening Sites_m.htm: ")));
    for (const QString& text : firstPage.mid(1))
        QVERIFY2(text.startsWith(QStringLiteral("Error adding to Sites_m.htm: ")), qPrintable(text));
    // For the category page the test expects messages about adding only, with none about opening.
    QVERIFY(secondPage.size() > 1);
    for (const QString& text : secondPage)
        QVERIFY2(text.startsWith(QStringLiteral("Error adding to Sites_1.htm: ")), qPrintable(text));
    // Going on, the run wrote everything else.
    QCOMPARE(fileNames(m_output->path()),
             (QStringList{"Sites.htm", "Sites_1.htm", "Sites_2.htm", "Sites_3.htm", "Sites_b.htm",
                          "Sites_c.htm", "Sites_m.htm"}));
    // The folders must still be folders: the run may not remove them to make room for its pages.
    QVERIFY(QFileInfo(QStringLiteral("Sites_m.htm")).isDir());
    QVERIFY(QFileInfo(QStringLiteral("Sites_1.htm")).isDir());
    // The closing tags show that the main page was written to its end in spite of the failures.
    QVERIFY(contents("Sites.htm").endsWith("</noframes>\r\n</frameset>\r\n</body></html>\r\n"));
}

void tst_ExportRun::filesThatCannotBeMovedIntoPlace_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("blocked"); // a folder comes to stand where this file would go
    QTest::newRow("the export file") << "HTML - Table"
                                     << "Sites.htm";
    QTest::newRow("the first page, moved first") << "HTML - Frame"
                                                 << "Sites_m.htm";
}

void tst_ExportRun::filesThatCannotBeMovedIntoPlace()
{
    QFETCH(QString, type);
    QFETCH(QString, blocked);
    StoreFixture f;
    QVERIFY(fillCatalogue(f, Catalogue::Standard));
    const QByteArray earlier = "an earlier export\r\n";
    // Where Sites.htm is itself the blocked name it must not exist yet, or the mkdir() below would
    // fail. In the other row it is there to show that an earlier export survives.
    if (blocked != "Sites.htm") {
        QFile file("Sites.htm");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    const ExportOptions options = exportOptions("Sites.htm", type);
    ScriptedStop stop(StopChoice::EndProgram);
    ExportRun run(*f.store, stop, options, kHeadDate);
    QVERIFY(run.start());
    // Made while the run writes: a target that is no file from the start is refused when it opens.
    QVERIFY(QDir().mkdir(blocked));
    // The records are all worked through in spite of the folder. It is finish() that must return
    // ProgramEnding.
    QCOMPARE(run.processBatch(), ExportRun::Batch::Done);
    QCOMPARE(run.finish(), ExportResult::ProgramEnding);
    // Once the answer is to end the program, the run must not ask again about its other files.
    QCOMPARE(stop.texts.size(), 1);
    QVERIFY2(stop.texts.first().startsWith(QStringLiteral("Error opening ") + blocked + QStringLiteral(": ")),
             qPrintable(stop.texts.first()));
    // Ending there, nothing else of the new export takes the place of the earlier one.
    QStringList expected{"Sites.htm", blocked};
    // In the first row both names are "Sites.htm", and the list shrinks to one entry. In the
    // second it stays at "Sites.htm" and "Sites_m.htm".
    expected.removeDuplicates();
    expected.sort();
    QCOMPARE(fileNames(m_output->path()), expected);
    QVERIFY(QFileInfo(blocked).isDir());
    if (blocked != "Sites.htm")
        QCOMPARE(contents("Sites.htm"), earlier);
}

// What the export name stands for that is not a plain file: written through, and a user's file of any
// name beside it is left alone.
void tst_ExportRun::targetsWrittenThrough_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("written");   // the file that holds the export afterwards
    QTest::addColumn<QStringList>("names"); // of the output folder afterwards
    QTest::newRow("symbolic link to a file in another folder")
        << "link"
        << "web/index.htm" << QStringList{"Sites.htm", "web"};
    QTest::newRow("symbolic link to a file not there yet")
        << "dangling link"
        << "web/new.htm" << QStringList{"Sites.htm", "web"};
    QTest::newRow("link to a link") << "link to link"
                                    << "web/index.htm" << QStringList{"Second.htm", "Sites.htm", "web"};
    // Sites.htm does not exist beforehand in this row, so the export is an ordinary new file.
    // "web" is listed because the test makes that folder for every row.
    QTest::newRow("user's own NAME.part beside it")
        << "part"
        << "Sites.htm" << QStringList{"Sites.htm", "Sites.htm.part", "web"};
}

void tst_ExportRun::targetsWrittenThrough()
{
    QFETCH(QString, setUp);
    QFETCH(QString, written);
    QFETCH(QStringList, names);
    StoreFixture f;
    QVERIFY(fillCatalogue(f, Catalogue::Standard));
    QVERIFY(QDir().mkdir("web"));
    const QByteArray mine = "the user's own file\r\n";
    // Tells of a short write as well as a failed opening. The file closes on return, before the
    // run looks at it.
    auto writeFile = [](const QString& name, const QByteArray& bytes) {
        QFile file(name);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    if (setUp == "link") {
        QVERIFY(writeFile("web/index.htm", mine));
        // QFile::link() takes the file pointed to first and the name of the link second. The
        // relative path is resolved from the folder of the link, which is the output folder.
        QVERIFY(QFile::link("web/index.htm", "Sites.htm"));
    } else if (setUp == "dangling link") {
        QVERIFY(QFile::link("web/new.htm", "Sites.htm"));
    } else if (setUp == "link to link") {
        QVERIFY(writeFile("web/index.htm", mine));
        QVERIFY(QFile::link("web/index.htm", "Second.htm"));
        // Sites.htm leads to Second.htm and that one to web/index.htm, so following a single step
        // would replace the second link with a file.
        QVERIFY(QFile::link("Second.htm", "Sites.htm"));
    } else {
        QVERIFY(writeFile("Sites.htm.part", mine));
    }
    const ExportOptions options = exportOptions("Sites.htm", "HTML - Table");
    ScriptedStop stop;
    ExportRun run(*f.store, stop, options, kHeadDate);
    QCOMPARE(run.run(), ExportResult::Completed);
    QCOMPARE(stop.texts, QStringList());
    // The title comes from the "Replace Title" fragment of "_Before All". The beginning is enough
    // to tell the new export from the user's bytes; goldenFiles() compares whole files.
    QVERIFY(contents(written).startsWith("<html><head><title>My Sites</title></head><body>"));
    QCOMPARE(fileNames(m_output->path()), names);
    if (setUp == "part") {
        QCOMPARE(contents("Sites.htm.part"), mine);
    } else {
        // The link has to survive: moving a new file onto the name Sites.htm would have replaced
        // it with a plain one.
        QVERIFY(QFileInfo("Sites.htm").isSymLink());
        // The folder the link leads to may hold the export and nothing else, such as a temporary
        // file made there.
        QCOMPARE(fileNames("web"), QStringList{QFileInfo(written).fileName()});
    }
}

void tst_ExportRun::targetsRefused_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("folder") << "Sites.htm";
    QTest::newRow("named pipe") << "pipe.htm";
    QTest::newRow("device") << "/dev/null";
    QTest::newRow("symbolic link to a device") << "null.htm";
}

void tst_ExportRun::targetsRefused()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, target);
    StoreFixture f;
    QVERIFY(fillCatalogue(f, Catalogue::Standard));
    // All the odd targets are made for every row, whichever one it aims at, so the checks at the
    // end are the same for each.
    QVERIFY(QDir().mkdir("Sites.htm"));
    // Opening a pipe for writing normally waits until someone reads from it. A run that opened
    // this one without first looking at what it is could hang the test.
    QCOMPARE(::mkfifo("pipe.htm", 0600), 0);
    QVERIFY(QFile::link("/dev/null", "null.htm"));
    const QStringList before = fileNames(m_output->path());
    const ExportOptions options = exportOptions(target, "HTML - Table");
    ScriptedStop stop;
    ExportRun run(*f.store, stop, options, kHeadDate);
    QVERIFY(!run.start());
    // finish() may be called after a failed start() and then answers NotStarted.
    QCOMPARE(run.finish(), ExportResult::NotStarted);
    // The refusal is shown as message 23, the same number as for a file that cannot be made.
    QCOMPARE(f.shownNumbers(), std::vector<int>{23});
    QVERIFY2(f.messages.shown().back().text.contains(QStringLiteral("It is not a regular file")),
             qPrintable(f.messages.shown().back().text));
    QCOMPARE(fileNames(m_output->path()), before);
    QVERIFY(QFileInfo("Sites.htm").isDir());
    QVERIFY(QFileInfo("null.htm").isSymLink());
    // The word "struct" is needed because stat is also the name of a function.
    struct stat st
    {
    };
    // stat() looks at the pipe without opening it, so it does not wait for a reader.
    QCOMPARE(::stat("pipe.htm", &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    QCOMPARE(::stat("/dev/null", &st), 0);
    // /dev/null has to remain a character device, not be replaced by an exported file. This also
    // covers the row that reaches it through the link.
    QVERIFY(S_ISCHR(st.st_mode));
#else
    QSKIP("named pipes and devices are files of Unix");
#endif
}

void tst_ExportRun::exportFileThatCannotBeMade()
{
    StoreFixture f;
    QVERIFY(fillCatalogue(f, Catalogue::Standard));
    // No folder "missing" is made, so the file cannot be created in it.
    const ExportOptions options = exportOptions("missing/Sites.htm", "ASCII");
    ScriptedStop stop;
    ExportRun run(*f.store, stop, options, kHeadDate);
    QVERIFY(!run.start());
    // After a failed start a batch answers Done at once, so a caller that loops until Done comes
    // to an end.
    QCOMPARE(run.processBatch(), ExportRun::Batch::Done);
    QCOMPARE(run.finish(), ExportResult::NotStarted);
    QCOMPARE(f.shownNumbers(), std::vector<int>{23});
    QVERIFY2(f.messages.shown().back().text.startsWith(
                 QStringLiteral("File (missing/Sites.htm) could not be opened.")),
             qPrintable(f.messages.shown().back().text));
    // Failing to open the export file at the start is told by a message alone. The error stop is
    // for failures once the run is under way, as with the blocked frame pages.
    QCOMPARE(stop.texts, QStringList());
    // Nothing was created, and that includes the folder named in the path.
    QCOMPARE(fileNames(m_output->path()), QStringList());
}

// The tests show no windows, so a QCoreApplication is enough and no display is needed. The moc
// output is included below because the class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_ExportRun)
#include "tst_ExportRun.moc"
