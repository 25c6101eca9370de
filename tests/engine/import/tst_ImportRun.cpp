/*
 * Runs imports of bookmark pages, comma-delimited files and plain text into a store, and checks
 * what the store then holds. A test builds its own StoreFixture, names a document and its options,
 * and compares the stored locations, the categories and the run's summary with expected values.
 * Most go through importFile, which takes an ImportRun from start to end in one call. The others
 * drive the run by hand: start(), then processBatch() until it returns Done, then finish(), with
 * categoryAnswered() after each NeedsCategory. Documents come from the fixture folder or are
 * written into the store's temporary folder by writeFile.
 */
#include "database/KeyedFile.h"
#include "engine/export/CommaDelimitedLayout.h"
#include "engine/import/ImportRun.h"
#include "platform/LineFile.h"
#include "store/DataDictionary.h"
#include "support/StoreFixture.h"

#include <QtTest>

#include <map>

using namespace zendrel;
using namespace zendrel::test;

namespace {

// The build has to define ZENDREL_IMPORT_DATA as a quoted string, since QStringLiteral accepts
// nothing but a literal.
const QString kData = QStringLiteral(ZENDREL_IMPORT_DATA);

QString fixture(const char* name)
{
    return kData + QLatin1Char('/') + QLatin1String(name);
}

// Reads the category file through its ByCategory key, so the names come back in key order and not
// in the order they were added. The tests compare whole lists and rely on that order.
QStringList categories(StoreFixture& f)
{
    QStringList out;
    FileManager& fm = f.store->categories().fileManager();
    KeyCursor cursor(*fm.file(), CategoryKey::ByCategory);
    StoredRecord r;
    while (cursor.next(&r).ok()) {
        CategoryRecord record;
        record.fromValues(r.values);
        out << record.category;
    }
    return out;
}

// The options as the window's choices name them; `category` is the one chosen for "Selected Category".
ImportOptions importOptions(const QString& file, const char* type, const char* method,
                            const QString& category = QString())
{
    // The type and method are looked up by name, so a misspelt name still compiles and only shows
    // in the result of the run. selectedCategory matters to "Selected Category" and stays empty
    // for the other methods.
    ImportOptions options;
    options.fileName = file;
    options.type = importTypeNamed(QString::fromLatin1(type));
    options.categoryMethod = categoryMethodNamed(QString::fromLatin1(method));
    options.selectedCategory = category;
    return options;
}

// The summary is copied out whatever the result is, so a run that failed can be examined too. The
// ImportRun is gone when this returns, so what the caller then reads from the store no longer
// depends on a run in progress.
ImportResult importFile(StoreFixture& f, const QString& file, const char* type, const char* method,
                        ImportSummary* summary = nullptr, const QString& category = QString())
{
    ImportRun run(*f.store, importOptions(file, type, method, category));
    const ImportResult result = run.run();
    if (summary)
        *summary = run.summary();
    return result;
}

// A failed QVERIFY here marks the test as failed but returns only from this helper, and the caller
// goes on. The file is opened without QIODevice::Text, so line ends reach the disk exactly as
// given. QFile closes, and so flushes, when it goes out of scope, which makes the document
// complete before an import reads it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Collects the lines that an export layout writes.
class CollectedLines : public LineSink
{
public:
    // Nothing is put between the lines here, so the line end has to come from encodeLine for the
    // collected bytes to work as a file.
    void addLine(const QString& line) override { bytes += LineFileWriter::encodeLine(line); }
    QByteArray bytes;
};

} // namespace

// Qt Test runs the private slots in the order declared; a slot ending in "_data" is not a test but
// fills the rows for the slot of the same name. The class has no fields, so no test can depend on
// what another left behind.
class tst_ImportRun : public QObject
{
    Q_OBJECT

private slots:
    void bookmarkFileEndToEnd_data();
    void bookmarkFileEndToEnd();
    void secondImportAddsNothing();
    void importIsOneStepToUndoAndRedo();
    void ddChangesNothingWithoutTheDoctype();
    void siteInfoInAnyBatchSize();
    void longSingleLineReadsEveryAnchor();
    void commaDelimitedFile();
    void commaDelimitedExportReadsBack_data();
    void commaDelimitedExportReadsBack();
    void textFile();
    void textThatIsNotUtf8();
    void missingDocumentIsReportedNotCreated();
    void selectedCategory();
    void missingSelectedCategoryIsReportedOnce();
    void bestGuessFindsCategoryInAnyLetterCase();
    void cancelKeepsWhatWasAdded();
    void fullDiskStopsTheRunAndCountsWhatIsStored_data();
    void fullDiskStopsTheRunAndCountsWhatIsStored();
    void askForEachLocation();
    void unknownTypeReadsLinesOnly();
    void documentsKeywordsAndTagsAreKept_data();
    void documentsKeywordsAndTagsAreKept();
};

void tst_ImportRun::bookmarkFileEndToEnd_data()
{
    // The column names and types have to match the QFETCH lines of the test, as they are looked up
    // while the test runs and not checked by the compiler.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("siteInfo");
    QTest::newRow("LF") << fixture("bookmarks.html") << true;
    QTest::newRow("CR LF") << fixture("bookmarks-crlf.html") << true;
    // Every "<DD>" follows its anchor on the same line, so it gives no site information.
    QTest::newRow("one line") << fixture("bookmarks-one-line.html") << false;
}

void tst_ImportRun::bookmarkFileEndToEnd()
{
    QFETCH(QString, file);
    QFETCH(bool, siteInfo);
    StoreFixture f;
    ImportSummary summary;
    QCOMPARE(importFile(f, file, "HTML Document", "Make Best Guess", &summary), ImportResult::Completed);
    QCOMPARE(f.messages.shown().size(), std::size_t(0));

    const std::map<QString, LocationRecord> got = f.storedLocations();
    QStringList locations;
    for (const auto& [location, record] : got)
        locations << location;
    // std::map sorts by address, so the expected list is in code unit order and says nothing of
    // the order in the document.
    QCOMPARE(
        locations,
        (QStringList{"ftp://ftp.example.org/pub/", QString::fromUtf8("https://café.example.fr/menu"),
                     "https://news.example.com/", "https://search.example.com/?q=zendrel&lang=en",
                     "javascript:void(0)", "mailto:editor@news.example.com", "place:sort=8&maxResults=10"}));
    const LocationRecord& news = got.at("https://news.example.com/");
    QCOMPARE(news.description, QStringLiteral("Daily News"));
    QCOMPARE(news.category, QStringLiteral("News"));
    QCOMPARE(news.keyword, QStringLiteral("https"));
    QCOMPARE(news.rating, qint64(0));
    // QString compares a null string equal to an empty one, so QString() stands for "no site
    // information" however the record holds it.
    QCOMPARE(news.siteInfo, siteInfo ? QStringLiteral("All about the day's news") : QString());
    const LocationRecord& cafe = got.at(QString::fromUtf8("https://café.example.fr/menu"));
    QCOMPARE(cafe.description, QString::fromUtf8("Le Café — 日本"));
    QCOMPARE(cafe.category, QString::fromUtf8("Cafés à Paris"));
    QCOMPARE(cafe.siteInfo, siteInfo ? QString::fromUtf8("Crème brûlée & coffee") : QString());
    QCOMPARE(got.at("https://search.example.com/?q=zendrel&lang=en").description,
             QStringLiteral("Search & Find"));
    // Folders nest: after the inner folder's list ends, the bookmark is in the folder around it.
    QCOMPARE(got.at("mailto:editor@news.example.com").category, QStringLiteral("News"));
    // An address with "://" gives its scheme alone, as "ftp" below, while a mailto address keeps
    // the colon in its keyword. The "place:" address further down gets "?".
    QCOMPARE(got.at("mailto:editor@news.example.com").keyword, QStringLiteral("mailto:"));
    QCOMPARE(got.at("ftp://ftp.example.org/pub/").category, QStringLiteral("Tools"));
    QCOMPARE(got.at("ftp://ftp.example.org/pub/").keyword, QStringLiteral("ftp"));
    QCOMPARE(got.at("place:sort=8&maxResults=10").keyword, QStringLiteral("?"));

    QCOMPARE(categories(f), (QStringList{QString::fromUtf8("Cafés à Paris"), "News", "Tools"}));
    for (const QString& name : categories(f)) {
        const std::optional<CategoryRecord> added = f.fetchCategory(name);
        QVERIFY(added);
        QCOMPARE(added->description, QString());
    }
    // Seven added and one already stored make the eight addresses of the document.
    // secondImportAddsNothing relies on the same eight.
    QCOMPARE(summary.added, qint64(7));
    QCOMPARE(summary.alreadyStored, qint64(1)); // the address written in capitals
    QCOMPARE(summary.refused, qint64(0));
    QCOMPARE(summary.categoriesAdded, qint64(3));
    QVERIFY(summary.lines > 0);
}

// Imports the same bookmarks twice, the second time from the copy with CR LF line ends, so the
// repeats must be recognised by address whatever the line ends are.
void tst_ImportRun::secondImportAddsNothing()
{
    StoreFixture f;
    QCOMPARE(importFile(f, fixture("bookmarks.html"), "HTML Document", "Make Best Guess"),
             ImportResult::Completed);
    const std::map<QString, LocationRecord> first = f.storedLocations();
    ImportSummary summary;
    QCOMPARE(importFile(f, fixture("bookmarks-crlf.html"), "HTML Document", "Make Best Guess", &summary),
             ImportResult::Completed);
    QCOMPARE(summary.added, qint64(0));
    // The seven locations of the first import and the one repeated within the document itself: all
    // eight are passed over this time.
    QCOMPARE(summary.alreadyStored, qint64(8));
    QCOMPARE(summary.categoriesAdded, qint64(0));
    QCOMPARE(f.messages.shown().size(), std::size_t(0));
    const std::map<QString, LocationRecord> second = f.storedLocations();
    QCOMPARE(second.size(), first.size());
    // A "<DD>" after a location passed over changes nothing.
    QCOMPARE(second.at("https://news.example.com/").siteInfo, QStringLiteral("All about the day's news"));
}

void tst_ImportRun::importIsOneStepToUndoAndRedo()
{
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("Kept")));
    QVERIFY(f.addLocation(QStringLiteral("https://kept.example/"), QStringLiteral("Kept")));
    // The two records are added before recording is switched on, so the single undo() below has
    // the import to take back and must leave them in place.
    f.store->undo().setRecording(true);
    const std::map<QString, LocationRecord> before = f.storedLocations();
    const QStringList categoriesBefore = categories(f);
    // Batches of two lines: the run commits many times, and its "<DD>" lines change what it added.
    {
        ImportRun run(*f.store, importOptions(fixture("bookmarks.html"), "HTML Document", "Make Best Guess"));
        QVERIFY(run.start());
        // The loop answers no NeedsCategory and would spin on one, so it suits only a method that
        // does not ask.
        while (run.processBatch(2) != ImportRun::Batch::Done) {
        }
        QCOMPARE(run.finish(), ImportResult::Completed);
    }
    const std::map<QString, LocationRecord> after = f.storedLocations();
    // One location and one category were there before, so eight locations and four categories are
    // expected now.
    QCOMPARE(after.size(), before.size() + 7);
    QCOMPARE(categories(f).size(), categoriesBefore.size() + 3);
    // The step is named after the file without its folder, with the counts of what the run added.
    QCOMPARE(f.store->undo().undoText(),
             QStringLiteral("Import of bookmarks.html (7 locations, 3 categories)"));

    // A single undo() has to reach back over all the commits of the run, and take away the
    // categories as well as the locations.
    QCOMPARE(f.store->undo().undo(), Outcome::Done);
    QCOMPARE(f.storedLocations().size(), before.size());
    QCOMPARE(categories(f), categoriesBefore);
    QCOMPARE(f.store->undo().redo(), Outcome::Done);
    const std::map<QString, LocationRecord> redone = f.storedLocations();
    QCOMPARE(redone.size(), after.size());
    // Site information arrives on a line after its location, so this shows that redo brings back
    // the finished record and not one without its "<DD>" text.
    QCOMPARE(redone.at("https://news.example.com/").siteInfo, QStringLiteral("All about the day's news"));
    QVERIFY(f.messages.shown().empty());
}

void tst_ImportRun::ddChangesNothingWithoutTheDoctype()
{
    StoreFixture f;
    const QString withDoctype = f.folder.file("with.htm");
    const QString without = f.folder.file("without.htm");
    QByteArray body = "<H3>News</H3>\n<DT><A HREF=\"http://a.example/\">Site A</A>\n"
                      "<DD>All about A<BR>more words\n";
    writeFile(withDoctype, "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n" + body);
    // QByteArray::replace changes body itself, so the file with the doctype has to be written
    // first. The address must differ because both files go into one store, where a second
    // "a.example" would be passed over as already stored and the check would show nothing.
    writeFile(without, "<!DOCTYPE html>\n" + body.replace("a.example", "b.example"));
    QCOMPARE(importFile(f, withDoctype, "HTML Document", "Make Best Guess"), ImportResult::Completed);
    QCOMPARE(importFile(f, without, "HTML Document", "Make Best Guess"), ImportResult::Completed);
    const std::map<QString, LocationRecord> got = f.storedLocations();
    // The site information stops at "<BR>": "more words" is left out.
    QCOMPARE(got.at("http://a.example/").siteInfo, QStringLiteral("All about A"));
    QCOMPARE(got.at("http://a.example/").category, QStringLiteral("News"));
    QCOMPARE(got.at("http://b.example/").siteInfo, QString());
    // Only the "<DD>" text depends on the doctype; the anchor is read in both files.
    QCOMPARE(got.at("http://b.example/").description, QStringLiteral("Site A"));
}

// A location waits for its "<DD>" line, across steps and batches, and is written once with it. Here
// the batch ends at every step of one line (something else in the process writes between the steps,
// which ends the batch held open), to the same result.
void tst_ImportRun::siteInfoInAnyBatchSize()
{
    std::map<QString, LocationRecord> results[2];
    const int batchLines[2] = {1, ImportRun::kStepLines};
    for (int i = 0; i < 2; ++i) {
        // A new store for each pass, or the locations of the first pass would make the second one
        // find nothing to add.
        StoreFixture f;
        const ImportOptions options =
            importOptions(fixture("bookmarks.html"), "HTML Document", "Make Best Guess");
        ImportRun run(*f.store, options);
        QVERIFY(run.start());
        int steps = 0;
        while (run.processBatch(batchLines[i]) != ImportRun::Batch::Done) {
            // The counter gives each category a new name, "Between 1", "Between 2" and so on, so
            // no addCategory fails as a duplicate. Only the pass with batches of one line writes
            // in between; the other is the plain run to compare with.
            if (i == 0)
                QVERIFY(f.addCategory(QStringLiteral("Between %1").arg(++steps)));
        }
        QCOMPARE(run.finish(), ImportResult::Completed);
        QCOMPARE(run.summary().added, qint64(7));
        results[i] = f.storedLocations();
    }
    // Equal sizes are checked first because at() throws for an address that is absent from the
    // other map.
    QCOMPARE(results[0].size(), results[1].size());
    for (const auto& [location, record] : results[1]) {
        const LocationRecord& other = results[0].at(location);
        QCOMPARE(other.siteInfo, record.siteInfo);
        QCOMPARE(other.category, record.category);
        QCOMPARE(other.description, record.description);
    }
    QCOMPARE(results[0].at("https://news.example.com/").siteInfo, QStringLiteral("All about the day's news"));
    QCOMPARE(results[0].at(QString::fromUtf8("https://café.example.fr/menu")).siteInfo,
             QString::fromUtf8("Crème brûlée & coffee"));
}

// Builds a document with no line break at all: ten folders of fifty anchors, each anchor a little
// over 100 bytes, or about 50 KB in one line.
void tst_ImportRun::longSingleLineReadsEveryAnchor()
{
    StoreFixture f;
    QByteArray line = "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><p>";
    for (int folder = 0; folder < 10; ++folder) {
        line += "<DT><H3 ADD_DATE=\"1\">Folder " + QByteArray::number(folder) + "</H3><DL><p>";
        // Numbers run from folder * 100 to folder * 100 + 49, so no two folders share an address
        // and all 500 count as added.
        for (int i = 0; i < 50; ++i)
            line += "<DT><A HREF=\"https://site" + QByteArray::number(folder * 100 + i) +
                    ".example/\" ADD_DATE=\"1700000000\" ICON=\"data:image/png;base64,AAAA\">Site " +
                    QByteArray::number(i) + "</A>";
        line += "</DL><p>";
    }
    line += "</DL>";
    // Guards the test itself: on a line shorter than this it would show nothing about long lines.
    QVERIFY(line.size() > 10 * kLineWidth);
    const QString path = f.folder.file("one-line.htm");
    writeFile(path, line);
    ImportSummary summary;
    QCOMPARE(importFile(f, path, "HTML Document", "Make Best Guess", &summary), ImportResult::Completed);
    QCOMPARE(summary.added, qint64(500));
    const std::map<QString, LocationRecord> got = f.storedLocations();
    // The last anchor of the document, 9 * 100 + 49 = 949, shows that reading went on to the end
    // of the line and that the folder still followed along.
    QCOMPARE(got.at("https://site949.example/").category, QStringLiteral("Folder 9"));
    QCOMPARE(got.at("https://site949.example/").description, QStringLiteral("Site 49"));
    QCOMPARE(got.at("https://site0.example/").category, QStringLiteral("Folder 0"));
}

void tst_ImportRun::commaDelimitedFile()
{
    StoreFixture f;
    ImportSummary summary;
    QCOMPARE(importFile(f, fixture("locations.csv"), "Comma-delimited file", "Make Best Guess", &summary),
             ImportResult::Completed);
    const std::map<QString, LocationRecord> got = f.storedLocations();
    QCOMPARE(got.size(), std::size_t(4));
    const LocationRecord& a = got.at("http://a.example/");
    QCOMPARE(a.category, QStringLiteral("News"));
    QCOMPARE(a.description, QStringLiteral("Site A"));
    QCOMPARE(a.siteInfo, QStringLiteral("All about A"));
    QCOMPARE(a.rating, qint64(7));
    QCOMPARE(got.at("http://b.example/").rating, qint64(3));
    QCOMPARE(got.at("ftp://c.example/pub").siteInfo, QStringLiteral("Files"));
    // The file gives no category to guess from for this location, so it goes under "New";
    // askForEachLocation sees an empty guess for the same line.
    QCOMPARE(got.at("http://d.example/").category, QStringLiteral("New"));
    // Lines are counted whether or not they give a location: of these eight, four add one and one
    // repeats an address, and the other three appear in neither count.
    QCOMPARE(summary.lines, qint64(8));
    QCOMPARE(summary.added, qint64(4));
    QCOMPARE(summary.alreadyStored, qint64(1));
    QCOMPARE(summary.categoriesAdded, qint64(3));
}

void tst_ImportRun::commaDelimitedExportReadsBack_data()
{
    QTest::addColumn<bool>("siteInfo");
    QTest::addColumn<bool>("ratings");
    // Site information and ratings are optional columns, so the four rows cover each layout that
    // the reader has to tell apart.
    QTest::newRow("neither") << false << false;
    QTest::newRow("site info") << true << false;
    QTest::newRow("ratings") << false << true;
    QTest::newRow("both") << true << true;
}

// Writes twelve records with the export's own layout and imports the result, so the two sides are
// held to one format. A change to the columns on one side alone fails here.
void tst_ImportRun::commaDelimitedExportReadsBack()
{
    QFETCH(bool, siteInfo);
    QFETCH(bool, ratings);
    std::vector<LocationRecord> records;
    for (int i = 0; i < 12; ++i) {
        LocationRecord r;
        r.category = i % 3 == 0 ? QStringLiteral("News") : QString::fromUtf8("Café %1").arg(i % 2);
        // The commas in the address and in the texts below are there on purpose: a reader that
        // split at every comma would shift the columns.
        r.location = QStringLiteral("http://site%1.example/path?a=1,b=2").arg(i);
        // Record 4 has no description and record 5 no site information, so an empty column must
        // keep its place and not pull the next one forward.
        r.description = i == 4 ? QString() : QStringLiteral("Site, number %1").arg(i);
        r.siteInfo = i == 5 ? QString() : QStringLiteral("About site %1, in words").arg(i);
        // Gives each rating from 0 to 10 once, and record 11 gets 0 again.
        r.rating = i % 11;
        records.push_back(r);
    }
    ExportOptions options;
    options.type = ExportType::CommaDelimited;
    options.siteInfo = siteInfo;
    options.ratings = ratings;
    CollectedLines lines;
    // The layout writes to lines while location() is called, so lines has to be declared before
    // it.
    CommaDelimitedLayout layout(lines, options);
    for (const LocationRecord& r : records)
        layout.location(r);

    StoreFixture f;
    const QString path = f.folder.file("export.txt");
    writeFile(path, lines.bytes);
    QCOMPARE(importFile(f, path, "Comma-delimited file", "Make Best Guess"), ImportResult::Completed);
    const std::map<QString, LocationRecord> got = f.storedLocations();
    QCOMPARE(got.size(), records.size());
    for (const LocationRecord& r : records) {
        const LocationRecord& back = got.at(r.location);
        QCOMPARE(back.category, r.category);
        QCOMPARE(back.description, r.description);
        // A column left out of the export must come back as an empty text or a rating of 0, and
        // not pick up the value of a neighbouring column.
        QCOMPARE(back.siteInfo, siteInfo ? r.siteInfo : QString());
        QCOMPARE(back.rating, ratings ? r.rating : 0);
    }
}

void tst_ImportRun::textFile()
{
    StoreFixture f;
    ImportSummary summary;
    QCOMPARE(importFile(f, fixture("notes.txt"), "Any ASCII text file", "Make Best Guess", &summary),
             ImportResult::Completed);
    const std::map<QString, LocationRecord> got = f.storedLocations();
    QStringList locations;
    for (const auto& [location, record] : got)
        locations << location;
    // The closing bracket in "a_(b)" belongs to the address and must not be cut off as
    // punctuation.
    QCOMPARE(locations, (QStringList{"ftp://ftp.example.org/pub/", "http://anchor.example/",
                                     "http://example.com/a_(b)", "http://www.example.com/start"}));
    // The text behind an address is kept whole even when it holds another address, and that second
    // address is also stored as a location of its own.
    QCOMPARE(got.at("ftp://ftp.example.org/pub/").description,
             QStringLiteral("and http://www.example.com/start is the home page."));
    QCOMPARE(got.at("http://www.example.com/start").siteInfo, QStringLiteral("is the home page."));
    QCOMPARE(got.at("http://anchor.example/").description, QStringLiteral("An anchor in text"));
    // Plain text gives no guess: every location is filed under "New", without a message.
    for (const auto& [location, record] : got)
        QCOMPARE(record.category, QStringLiteral("New"));
    QCOMPARE(f.messages.shown().size(), std::size_t(0));
    QCOMPARE(summary.categoriesAdded, qint64(1));
}

void tst_ImportRun::textThatIsNotUtf8()
{
    StoreFixture f;
    QCOMPARE(importFile(f, fixture("notes-1252.txt"), "Any ASCII text file", "Make Best Guess"),
             ImportResult::Completed);
    const std::map<QString, LocationRecord> got = f.storedLocations();
    // In Windows-1252 the euro sign is the single byte 0x80, which is not valid UTF-8 by itself;
    // read as Latin-1 it would become a control character.
    QCOMPARE(got.at("http://cp1252.example/menu").description, QString::fromUtf8("€ 5"));
    QCOMPARE(got.at("http://utf.example/").description, QStringLiteral("line"));
}

void tst_ImportRun::missingDocumentIsReportedNotCreated()
{
    StoreFixture f;
    const QString path = f.folder.file("nothing-here.htm");
    QCOMPARE(importFile(f, path, "HTML Document", "Make Best Guess"), ImportResult::NotFound);
    // Opening a missing file for writing would create it, so this shows that the import only tried
    // to read.
    QVERIFY(!QFile::exists(path));
    // The count is checked before the first message is used; QCOMPARE returns from the test on a
    // mismatch, so shown()[0] is not reached on an empty list.
    QCOMPARE(f.messages.shown().size(), std::size_t(1));
    QCOMPARE(f.messages.shown()[0].caption, QStringLiteral("Import"));
    QVERIFY(f.messages.shown()[0].text.startsWith(QStringLiteral("File not found: ")));
    QVERIFY(f.messages.shown()[0].text.contains(path));
}

void tst_ImportRun::selectedCategory()
{
    StoreFixture f;
    QVERIFY(f.addCategory("Imported"));
    ImportSummary summary;
    // The category is stored as "Imported" but chosen as "imported": it has to be found in any
    // letter case.
    QCOMPARE(
        importFile(f, fixture("bookmarks.html"), "HTML Document", "Selected Category", &summary, "imported"),
        ImportResult::Completed);
    QCOMPARE(summary.added, qint64(7));
    QCOMPARE(summary.categoriesAdded, qint64(0));
    // The locations take the spelling from the options, while the stored category keeps its own
    // and no second one is added.
    for (const auto& [location, record] : f.storedLocations())
        QCOMPARE(record.category, QStringLiteral("imported"));
    QCOMPARE(categories(f), QStringList{"Imported"});
}

void tst_ImportRun::missingSelectedCategoryIsReportedOnce()
{
    StoreFixture f;
    QCOMPARE(
        importFile(f, fixture("bookmarks.html"), "HTML Document", "Selected Category", nullptr, "Nowhere"),
        ImportResult::CategoryMissing);
    // The document holds eight addresses, yet message 14 appears once: the missing category ends
    // the run and is not reported for each location.
    QCOMPARE(f.shownNumbers(), std::vector<int>{14});
    QCOMPARE(f.storedLocations().size(), std::size_t(0));
    // Both the messages shown and the reporter's history are cleared, so that the message of the
    // second run is counted by itself.
    f.messages.clear();
    f.store->reporter().clearHistory();
    // No category chosen at all is treated like one that does not exist.
    QCOMPARE(
        importFile(f, fixture("bookmarks.html"), "HTML Document", "Selected Category", nullptr, QString()),
        ImportResult::CategoryMissing);
    QCOMPARE(f.shownNumbers(), std::vector<int>{14});
}

void tst_ImportRun::bestGuessFindsCategoryInAnyLetterCase()
{
    StoreFixture f;
    QVERIFY(f.addCategory("news"));
    QVERIFY(f.addCategory("tools"));
    ImportSummary summary;
    QCOMPARE(importFile(f, fixture("bookmarks.html"), "HTML Document", "Make Best Guess", &summary),
             ImportResult::Completed);
    QCOMPARE(summary.categoriesAdded, qint64(1)); // only the cafés
    // The location keeps the spelling of the document, and the check below shows that "news" was
    // not joined by a second category "News". QStringList::contains is case-sensitive, so it tells
    // the two apart.
    QCOMPARE(f.storedLocations().at("https://news.example.com/").category, QStringLiteral("News"));
    QVERIFY(!categories(f).contains("News"));
}

void tst_ImportRun::cancelKeepsWhatWasAdded()
{
    StoreFixture f;
    const ImportOptions options =
        importOptions(fixture("locations.csv"), "Comma-delimited file", "Make Best Guess");
    {
        ImportRun run(*f.store, options);
        QVERIFY(run.start());
        // The first two lines of the file give one location each, which is where the count of 2
        // after the cancel comes from.
        QCOMPARE(run.processBatch(2), ImportRun::Batch::More);
        QVERIFY(run.percentDone() > 0 && run.percentDone() < 100);
        // cancel() takes effect at the next processBatch(), which returns Done without adding
        // more; finish() is still called and gives the result.
        run.cancel();
        QCOMPARE(run.processBatch(2), ImportRun::Batch::Done);
        QCOMPARE(run.finish(), ImportResult::Cancelled);
        QCOMPARE(run.summary().added, qint64(2));
    }
    // Seen by another connection: the batch was committed.
    Store other(f.folder.path(), f.messages);
    other.locations().open();
    QCOMPARE(other.locations().fileManager().records(), qint64(2));
    other.locations().close();
}

void tst_ImportRun::fullDiskStopsTheRunAndCountsWhatIsStored_data()
{
    QTest::addColumn<int>("pages"); // how far the locations file may grow
    // With 2 pages the very first write already fails; with 120 some batches are stored before the
    // limit is met, so the counts have to survive a partial import.
    QTest::newRow("full at the first batch") << 2;
    QTest::newRow("full after some batches") << 120;
}

// A write that fails stops the run: the summary counts only what the files hold, names the cause
// once, and no location is refused one by one for a category that could not be stored.
void tst_ImportRun::fullDiskStopsTheRunAndCountsWhatIsStored()
{
    QFETCH(int, pages);
    StoreFixture f;
    // Fifty folders of a hundred bookmarks make 5000 locations, with long titles so that the
    // records fill the pages sooner.
    QByteArray html = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n";
    for (int folder = 0; folder < 50; ++folder) {
        html += "<DT><H3>Folder " + QByteArray::number(folder) + "</H3>\n<DL><p>\n";
        for (int i = 0; i < 100; ++i)
            html += "<DT><A HREF=\"http://site" + QByteArray::number(folder) + ".example/page/" +
                    QByteArray::number(i) + "\">A page with a rather long title, number " +
                    QByteArray::number(i) + "</A>\n";
        html += "</DL><p>\n";
    }
    const QString path = f.folder.file(QStringLiteral("many.htm"));
    writeFile(path, html);
    // Only the locations file is limited. The categories file can still grow, so the run itself
    // has to keep the two in step.
    f.limitGrowth(f.store->locations().fileManager(), pages);

    ImportSummary summary;
    QCOMPARE(importFile(f, path, "HTML Document", "Make Best Guess", &summary), ImportResult::WriteFailed);
    QVERIFY2(summary.failure.contains(QLatin1String("full")), qPrintable(summary.failure));
    QVERIFY(summary.text().contains(summary.failure));
    // Fewer than the 5000 in the document: the limit was really met, and the checks below are not
    // made on a complete import.
    QVERIFY(summary.added < 5000);
    // The summary is compared with the files themselves. Locations or categories of a batch that
    // was not stored must not be left in the counts.
    QCOMPARE(qint64(f.storedLocations().size()), summary.added);
    QCOMPARE(qint64(categories(f).size()), summary.categoriesAdded);
    QCOMPARE(summary.refused, qint64(0));
    for (const int shown : f.shownNumbers())
        QVERIFY2(shown != int(Message::FieldNotInFile), "a location refused for its category");
    QVERIFY(f.shownNumbers().size() <= 1);
}

void tst_ImportRun::askForEachLocation()
{
    StoreFixture f;
    QVERIFY(f.addCategory("Picked"));
    QVERIFY(f.addLocation("http://b.example/", "Picked"));
    const ImportOptions options =
        importOptions(fixture("locations.csv"), "Comma-delimited file", "Ask for Each URL");
    ImportRun run(*f.store, options);
    QVERIFY(run.start());
    // The run stops before the location is stored and holds it as pending until categoryAnswered()
    // is called; the next processBatch() stores it and reads on.
    QCOMPARE(run.processBatch(), ImportRun::Batch::NeedsCategory);
    QCOMPARE(run.pendingLocation().location, QStringLiteral("http://a.example/"));
    QCOMPARE(run.pendingGuess(), QStringLiteral("News"));
    // The answer overrides the guess "News", so that category is never created, as the list of
    // categories at the end shows.
    run.categoryAnswered(QStringLiteral("Picked"));
    // http://b.example/ is stored already: nobody is asked about it.
    QCOMPARE(run.processBatch(), ImportRun::Batch::NeedsCategory);
    QCOMPARE(run.pendingLocation().location, QStringLiteral("ftp://c.example/pub"));
    QCOMPARE(run.pendingGuess(), QStringLiteral("Tools"));
    // "Use Best Guess" answers with the guess: a category that is not stored yet.
    run.categoryAnswered(QStringLiteral("Tools"));
    QCOMPARE(run.processBatch(), ImportRun::Batch::NeedsCategory);
    QCOMPARE(run.pendingLocation().location, QStringLiteral("http://d.example/"));
    QCOMPARE(run.pendingGuess(), QString());
    // No answer files the location under "New", which is also where an import by best guess puts
    // one without a guess.
    run.categoryAnswered(std::nullopt);
    // The last line repeats http://a.example/, added meanwhile: passed over without asking.
    QCOMPARE(run.processBatch(), ImportRun::Batch::Done);
    QCOMPARE(run.finish(), ImportResult::Completed);
    // Added are a, c and d. Already stored are b, which was there before the run, and the second
    // a, which the run itself had added.
    QCOMPARE(run.summary().added, qint64(3));
    QCOMPARE(run.summary().alreadyStored, qint64(2));
    const std::map<QString, LocationRecord> got = f.storedLocations();
    QCOMPARE(got.at("http://a.example/").category, QStringLiteral("Picked"));
    QCOMPARE(got.at("ftp://c.example/pub").category, QStringLiteral("Tools"));
    QCOMPARE(got.at("http://d.example/").category, QStringLiteral("New"));
    QCOMPARE(categories(f), (QStringList{"New", "Picked", "Tools"}));
    // "Tools" and "New" were created by the run; "Picked" was there before.
    QCOMPARE(run.summary().categoriesAdded, qint64(2));
    QCOMPARE(f.messages.shown().size(), std::size_t(0));
}

// A type that no reader handles is not an error: the run completes and counts the eight lines but
// takes no location from them.
void tst_ImportRun::unknownTypeReadsLinesOnly()
{
    StoreFixture f;
    ImportSummary summary;
    QCOMPARE(importFile(f, fixture("locations.csv"), "Undefined", "Make Best Guess", &summary),
             ImportResult::Completed);
    QCOMPARE(summary.lines, qint64(8));
    QCOMPARE(summary.added, qint64(0));
}

void tst_ImportRun::documentsKeywordsAndTagsAreKept_data()
{
    QTest::addColumn<QString>("method");
    QTest::newRow("best guess") << "Make Best Guess";
    // When the user is asked, the location waits between being read and being stored, so its
    // keyword, tags and site information have to survive that pause as well.
    QTest::newRow("asked for each") << "Ask for Each URL";
}

// A keyword the document gives is stored as given, else the address gives one; its tags are stored
// in their one form.
void tst_ImportRun::documentsKeywordsAndTagsAreKept()
{
    QFETCH(QString, method);
    StoreFixture f;
    QVERIFY(f.addCategory("News"));
    const QString path = f.folder.file(QStringLiteral("bookmarks.html"));
    writeFile(path,
              "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><H3>News</H3>\n<DL><p>\n"
              "<DT><A HREF=\"https://a.example/\" SHORTCUTURL=\"nw\" TAGS=\"Reading, later,READING\">A</A>\n"
              "<DD>about A\n"
              "<DT><A HREF=\"https://b.example/\">B</A>\n</DL><p>\n</DL><p>\n");
    // The QByteArray from toLatin1() lives until the end of this statement, long enough for
    // importOptions to look the name up.
    ImportRun run(*f.store, importOptions(path, "HTML Document", method.toLatin1().constData()));
    QVERIFY(run.start());
    ImportRun::Batch batch;
    // Any stop before Done must be a question, so this also expects the short document to be read
    // without a batch ending as More.
    while ((batch = run.processBatch()) != ImportRun::Batch::Done) {
        QCOMPARE(batch, ImportRun::Batch::NeedsCategory);
        run.categoryAnswered(QStringLiteral("News"));
    }
    QCOMPARE(run.finish(), ImportResult::Completed);
    const std::map<QString, LocationRecord> got = f.storedLocations();
    QCOMPARE(got.size(), std::size_t(2));
    QCOMPARE(got.at("https://a.example/").keyword, QStringLiteral("nw"));
    // "Reading, later,READING" loses the space after the comma and the repeat that differs only in
    // letter case; the first spelling is kept.
    QCOMPARE(got.at("https://a.example/").tags, QStringLiteral("Reading,later"));
    QCOMPARE(got.at("https://a.example/").siteInfo, QStringLiteral("about A"));
    QCOMPARE(got.at("https://b.example/").keyword, QStringLiteral("https"));
    QCOMPARE(got.at("https://b.example/").tags, QString());
}

// Supplies main(), which runs the slots of the class. The .moc file has to be included here
// because a class with Q_OBJECT is declared in a .cpp file, and without it the link fails.
QTEST_MAIN(tst_ImportRun)
#include "tst_ImportRun.moc"
