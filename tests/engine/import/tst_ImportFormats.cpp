/*
 * Imports bookmark files of many kinds into a temporary store and compares the stored records with
 * what each document says. Most tests pass a path and a type to importFile, which does a whole
 * ImportRun in one call, then read the records back through storedLocations. Three tests hand
 * start() bookmarks already read and drive the run themselves: processBatch until it reports Done,
 * answering any question on the way, then finish. Documents that cannot be read must give one
 * message and store nothing.
 */
#include "engine/import/ImportRun.h"
#include "engine/locations/ProposedKeyword.h"
#include "support/StoreFixture.h"

#include <QtTest>

#include <map>

#include <lz4.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace zendrel;
using namespace zendrel::test;

// Qt Test needs the type registered before it can be a data column, and the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(zendrel::ImportType)

namespace {

const QString kData = QStringLiteral(ZENDREL_IMPORT_DATA);

QString fixture(const QString& name)
{
    return kData + QLatin1Char('/') + name;
}

// The type is given by its display name, such as "HTML Document", and looked up. Tests that hold
// an ImportType already pass an empty name and then set the type field themselves.
ImportOptions options(const QString& file, const char* type,
                      CategoryMethod method = CategoryMethod::BestGuess, const QString& category = QString())
{
    ImportOptions o;
    o.fileName = file;
    o.type = importTypeNamed(QString::fromLatin1(type));
    o.categoryMethod = method;
    o.selectedCategory = category;
    return o;
}

// The summary is copied out because the run that owns it ends with this function. Callers that
// don't need it leave the pointer null.
ImportResult importFile(StoreFixture& f, const ImportOptions& o, ImportSummary* summary = nullptr)
{
    ImportRun run(*f.store, o);
    const ImportResult result = run.run();
    if (summary)
        *summary = run.summary();
    return result;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // The file closes when it goes out of scope, so the bytes are on disk before a test starts its
    // import.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that can't be opened gives an empty array, so the failure shows up later, in the
    // comparisons of the calling test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Categories = QMap<QString, QString>; // location -> category

BrowserBookmark bookmark(const QString& url, const QString& title, const QString& root,
                         const QStringList& folders, const QString& note = QString(),
                         const QString& keyword = QString())
{
    BrowserBookmark b;
    b.url = url;
    b.title = title;
    b.root = root;
    b.folders = folders;
    b.note = note;
    b.keyword = keyword;
    return b;
}

BrowserReading someBookmarks()
{
    BrowserReading r;
    // Each bookmark covers a different way to find a category: a root without folders, nested
    // folders under a root, neither of the two, and a single folder. The second also has a blank
    // title, a note and a keyword.
    r.bookmarks = {bookmark("https://toolbar.example/", "On the toolbar", "Bookmarks Toolbar", {}),
                   bookmark("https://deep.example/", "", "Bookmarks Menu", {"Work", "Deep"}, "A note", "dp"),
                   bookmark("https://loose.example/", "Loose", "", {}),
                   bookmark("https://work.example/", "Work site", "Bookmarks Menu", {"Work"})};
    // This stands for items the reader has already dropped. The run has to carry the number into
    // its summary without counting them as read.
    r.leftOut = 3;
    return r;
}

} // namespace

class tst_ImportFormats : public QObject
{
    Q_OBJECT

private slots:
    void nestedFolders_data();
    void nestedFolders();
    void oneLineFileNestsToo();
    void megabyteFaviconKeepsTheTitle();
    void commaSeparatedWithHeader_data();
    void commaSeparatedWithHeader();
    void oneTabList_data();
    void oneTabList();
    void keywordFromTheDocument();
    void aFoldersDescriptionIsNoBookmarks();
    void documentsNotRead_data();
    void documentsNotRead();
    void notARegularFileIsNeverOpened();
    void bookmarksReadWholeByBestGuess();
    void bookmarksReadWholeUnderTheSelectedCategory();
    void bookmarksReadWholeAskWithTheInnermostFolder();
    void chromiumBookmarksDetected();
    void documentsReadWhole_data();
    void documentsReadWhole();
    void tagsAreStored();
};

void tst_ImportFormats::nestedFolders_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("type");
    QTest::addColumn<Categories>("expected");
    // The entries after a nested list matter most: work.example/two comes back to "Work" after
    // "Deep" has closed, and bar.example/after comes back to "Bookmarks bar" after "Work".
    const Categories chromium{{"https://bar.example/", "Bookmarks bar"},
                              {"https://work.example/one", "Work"},
                              {"https://deep.example/", "Deep"},
                              {"https://work.example/two", "Work"},
                              {"https://bar.example/after", "Bookmarks bar"},
                              {"https://other.example/", "Bookmarks"}};
    const Categories ie{{"http://bar.example.com/", "Favorites Bar"},
                        {"http://cafe.example.com/", QString::fromUtf8("Cafés")},
                        {"http://bar.example.com/second", "Favorites Bar"},
                        {"http://top.example.com/", "Bookmarks"}};
    QTest::newRow("Chromium") << fixture("chromium-nested.html") << "HTML Document" << chromium;
    // The same document is read with its type named and with its type detected, and both must give
    // the same records.
    QTest::newRow("Chromium, detected") << fixture("chromium-nested.html") << "Other (Detected)" << chromium;
    QTest::newRow("IE11, CR LF and Windows-1252") << fixture("ie11-nested.htm") << "HTML Document" << ie;
}

void tst_ImportFormats::nestedFolders()
{
    QFETCH(QString, file);
    QFETCH(QString, type);
    QFETCH(Categories, expected);
    StoreFixture f;
    ImportSummary summary;
    QCOMPARE(importFile(f, options(file, type.toLatin1().constData()), &summary), ImportResult::Completed);
    const std::map<QString, LocationRecord> got = f.storedLocations();
    // Comparing the sizes first catches locations that were stored but not expected, which the
    // loop below would not notice.
    QCOMPARE(qsizetype(got.size()), expected.size());
    // Looking up an address that was not stored throws from std::map::at, so a missing record
    // can't pass unseen.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(got.at(it.key()).category, it.value());
    QCOMPARE(summary.added, qint64(expected.size()));
    // Windows-1252 has a euro sign and Latin-1 has none, so this text comes out right only if the
    // two encodings are told apart.
    if (file.endsWith(QLatin1String(".htm")))
        QCOMPARE(got.at("http://cafe.example.com/").description, QString::fromUtf8("Café € 5"));
}

// The same file written on one line: the lists nest as they did over lines.
void tst_ImportFormats::oneLineFileNestsToo()
{
    StoreFixture f;
    QByteArray bytes = fileBytes(fixture("chromium-nested.html"));
    // With the line ends gone, the reader can't rely on a tag starting a new line to see where a
    // list opens or closes.
    bytes.replace('\n', "");
    const QString path = f.folder.file("one-line.html");
    writeFile(path, bytes);
    ImportSummary summary;
    QCOMPARE(importFile(f, options(path, "HTML Document"), &summary), ImportResult::Completed);
    // One line is counted although six bookmarks come from it, because the summary of an HTML
    // document counts lines.
    QCOMPARE(summary.lines, qint64(1));
    const std::map<QString, LocationRecord> got = f.storedLocations();
    QCOMPARE(got.size(), std::size_t(6));
    QCOMPARE(got.at("https://deep.example/").category, QStringLiteral("Deep"));
    QCOMPARE(got.at("https://work.example/two").category, QStringLiteral("Work"));
    QCOMPARE(got.at("https://bar.example/after").category, QStringLiteral("Bookmarks bar"));
    QCOMPARE(got.at("https://bar.example/after").description, QStringLiteral("Bar after Work"));
}

void tst_ImportFormats::megabyteFaviconKeepsTheTitle()
{
    StoreFixture f;
    // The icon is 1 << 20 = 1048576 characters long, and it is repeated in each of the three
    // bookmarks, so a single line is over a megabyte.
    const QByteArray icon = "data:image/png;base64," + QByteArray(1 << 20, 'A');
    QByteArray doc = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><H3>Icons</H3>\n<DL><p>\n";
    for (int i = 0; i < 3; ++i)
        doc += "<DT><A HREF=\"https://icon" + QByteArray::number(i) + ".example/\" ADD_DATE=\"1\" ICON=\"" +
               icon + "\" TAGS=\"a,b\">Title " + QByteArray::number(i) + "</A>\n<DD>About " +
               QByteArray::number(i) + "\n";
    doc += "</DL><p>\n</DL>\n";
    const QString path = f.folder.file("icons.html");
    writeFile(path, doc);
    ImportSummary summary;
    QCOMPARE(importFile(f, options(path, "Other (Detected)"), &summary), ImportResult::Completed);
    QCOMPARE(summary.added, qint64(3));
    const std::map<QString, LocationRecord> got = f.storedLocations();
    for (int i = 0; i < 3; ++i) {
        const LocationRecord& r = got.at(QStringLiteral("https://icon%1.example/").arg(i));
        QCOMPARE(r.description, QStringLiteral("Title %1").arg(i));
        QCOMPARE(r.siteInfo, QStringLiteral("About %1").arg(i));
        QCOMPARE(r.category, QStringLiteral("Icons"));
    }
}

void tst_ImportFormats::commaSeparatedWithHeader_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("expected"); // location | description | category | site information
    QTest::addColumn<qint64>("leftOut");
    // The expected rows have to be in ascending order of address, because the stored records are
    // read back from a map sorted by it.
    const QStringList pocket{R"(https://p1.example/article|Reading, Writing and "Arithmetic"|New|)",
                             "https://p2.example/|https://p2.example/|New|",
                             "https://p3.example/?a=1&b=2|Another one|New|"};
    const QStringList instapaper{
        "https://i1.example/|Long read|Unread|",
        "https://i2.example/x|Two, words|Archive|A highlighted\npassage over two lines",
        "https://i3.example/|Starred item|Starred|"};
    const QStringList raindrop{"https://r1.example/|Raindrop one|Reading|My note",
                               R"(https://r2.example/|Raindrop "two"|Unsorted|Excerpt, with comma)"};
    QTest::newRow("Pocket") << fixture("pocket.csv") << "Comma-delimited file" << pocket << qint64(0);
    QTest::newRow("Pocket, detected") << fixture("pocket.csv") << "Other (Detected)" << pocket << qint64(0);
    // One of the four records is left out, which leaves the three expected rows.
    QTest::newRow("Instapaper") << fixture("instapaper.csv") << "Comma-delimited file" << instapaper
                                << qint64(1);
    QTest::newRow("Instapaper, detected")
        << fixture("instapaper.csv") << "Other (Detected)" << instapaper << qint64(1);
    QTest::newRow("Raindrop.io, detected")
        << fixture("raindrop.csv") << "Other (Detected)" << raindrop << qint64(0);
}

void tst_ImportFormats::commaSeparatedWithHeader()
{
    QFETCH(QString, file);
    QFETCH(QString, type);
    QFETCH(QStringList, expected);
    QFETCH(qint64, leftOut);
    StoreFixture f;
    ImportSummary summary;
    QCOMPARE(importFile(f, options(file, type.toLatin1().constData()), &summary), ImportResult::Completed);
    QStringList got;
    // The fields are joined with a bar so that one list comparison covers all four and shows the
    // whole record when it fails.
    for (const auto& [location, r] : f.storedLocations())
        got << r.location + '|' + r.description + '|' + r.category + '|' + r.siteInfo;
    QCOMPARE(got, expected);
    QCOMPARE(summary.added, qint64(expected.size()));
    QCOMPARE(summary.leftOut, leftOut);
    // Leaving a record out is reported in the summary only and must not bring up a message.
    QVERIFY(f.messages.shown().empty());
}

void tst_ImportFormats::oneTabList_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("text") << "Any ASCII text file";
    QTest::newRow("detected") << "Other (Detected)";
}

void tst_ImportFormats::oneTabList()
{
    QFETCH(QString, type);
    StoreFixture f;
    QCOMPARE(importFile(f, options(fixture("onetab.txt"), type.toLatin1().constData())),
             ImportResult::Completed);
    const std::map<QString, LocationRecord> got = f.storedLocations();
    QCOMPARE(got.size(), std::size_t(3));
    QCOMPARE(got.at("https://one.example/a").description, QStringLiteral("Page A"));
    QCOMPARE(got.at("https://one.example/a").siteInfo, QString());
    // The list gives no keywords, so this one is derived from the address.
    QCOMPARE(got.at("https://one.example/a").keyword, QStringLiteral("https"));
    // Only the first bar separates the address from the title. A later one belongs to the title
    // and is kept.
    QCOMPARE(got.at("https://one.example/b?x=1").description, QStringLiteral("Page B | with a bar"));
    QCOMPARE(got.at("http://one.example/c").description, QString::fromUtf8("Café"));
}

void tst_ImportFormats::keywordFromTheDocument()
{
    StoreFixture f;
    const QString path = f.folder.file("keywords.html");
    // The first bookmark brings its own keyword in SHORTCUTURL and the second has none, so the two
    // show the given value winning and the derived one filling in.
    writeFile(path, "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n"
                    "<DT><A HREF=\"https://k.example/\" SHORTCUTURL=\"kx\">Given</A>\n"
                    "<DT><A HREF=\"https://n.example/\">Derived</A>\n</DL>\n");
    QCOMPARE(importFile(f, options(path, "HTML Document")), ImportResult::Completed);
    const std::map<QString, LocationRecord> got = f.storedLocations();
    QCOMPARE(got.at("https://k.example/").keyword, QStringLiteral("kx"));
    QCOMPARE(got.at("https://n.example/").keyword, QStringLiteral("https"));
}

// Firefox describes its toolbar folder with a "<DD>" line under the folder's heading.
void tst_ImportFormats::aFoldersDescriptionIsNoBookmarks()
{
    StoreFixture f;
    const QString path = f.folder.file("described.html");
    writeFile(path, "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<H1>Bookmarks Menu</H1>\n<DL><p>\n"
                    "    <DT><A HREF=\"https://before.example/\">Before</A>\n"
                    "    <DT><H3 PERSONAL_TOOLBAR_FOLDER=\"true\">Bookmarks Toolbar</H3>\n"
                    "    <DD>Add bookmarks to this folder to see them displayed on the Bookmarks Toolbar\n"
                    "    <DL><p>\n"
                    "        <DT><A HREF=\"https://on.example/\">On the toolbar</A>\n"
                    "        <DD>Its own description\n"
                    "    </DL><p>\n</DL>\n");
    QCOMPARE(importFile(f, options(path, "HTML Document")), ImportResult::Completed);
    const std::map<QString, LocationRecord> got = f.storedLocations();
    // The description under the toolbar heading follows this bookmark in the document, with just
    // the heading between them. It must not be stored as the bookmark's own site information.
    QCOMPARE(got.at("https://before.example/").siteInfo, QString());
    // The H1 heading names the outermost list, so a bookmark outside any inner folder takes that
    // name as its category.
    QCOMPARE(got.at("https://before.example/").category, QStringLiteral("Bookmarks Menu"));
    QCOMPARE(got.at("https://on.example/").siteInfo, QStringLiteral("Its own description"));
    QCOMPARE(got.at("https://on.example/").category, QStringLiteral("Bookmarks Toolbar"));
}

void tst_ImportFormats::documentsNotRead_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: a folder
    QTest::addColumn<ImportType>("type");
    QTest::addColumn<QString>("message"); // after the file's name
    // The messages are beginnings only. Where one ends in a colon or in the middle of a sentence,
    // the detail that follows is not compared.
    QTest::newRow("a folder") << QByteArray() << ImportType::Html << " is a folder";
    QTest::newRow("a folder, detected") << QByteArray() << ImportType::Detected << " is a folder";
    QTest::newRow("JSON of another kind")
        << QByteArray("{\"name\": \"settings\", \"values\": [1, 2]}") << ImportType::Detected
        << " is a JSON document, but not one of the bookmark files Zendrel reads: a Firefox bookmark backup, "
           "a "
           "Chromium Bookmarks file, or a Pinboard or Delicious export";
    QTest::newRow("a Firefox backup that breaks off")
        << QByteArray(
               "{\"guid\":\"root________\",\"type\":\"text/x-moz-place-container\",\"root\":\"placesRoot\","
               "\"children\":[{\"title\":")
        << ImportType::Detected << " is a Firefox JSON backup: its text is ";
    // The length is given because the content holds zero bytes, where a plain C string would end.
    // The 14 bytes are laid out as in mozLz4 below: 8 of header, 4 of size and 2 of data.
    QTest::newRow("a compressed backup that is damaged")
        << QByteArray("mozLz40\0\x40\0\0\0\x10x", 14) << ImportType::Detected
        << " is a Firefox JSON backup: the compressed data is damaged";
    QTest::newRow("a Chromium file that is not one") << QByteArray("{\"checksum\": \"x\", \"roots\": [")
                                                     << ImportType::Detected << " is not a bookmarks file: ";
    QTest::newRow("an XBEL file that breaks off")
        << QByteArray("<?xml version=\"1.0\"?>\n<xbel version=\"1.0\"><folder><title>F</title>")
        << ImportType::Detected << " is an XBEL file: it breaks off";
    // When the type is forced, the message denies that the document is of that type. The row above
    // was detected as XBEL, so its message names the kind and says what went wrong.
    QTest::newRow("not XBEL, forced")
        << QByteArray("just words") << ImportType::Xbel << " is not an XBEL file: ";
}

void tst_ImportFormats::documentsNotRead()
{
    QFETCH(QByteArray, content);
    QFETCH(ImportType, type);
    QFETCH(QString, message);
    StoreFixture f;
    QString path = f.folder.file("document");
    // A row without content asks for a folder at the path where the other rows have a file.
    if (content.isEmpty())
        QVERIFY(QDir().mkpath(path));
    else
        writeFile(path, content);
    ImportOptions o = options(path, "");
    // The row holds the type as an enum value, so it replaces whatever options() looked up by
    // name.
    o.type = type;
    QCOMPARE(importFile(f, o), ImportResult::NotStarted);
    // Exactly one message is allowed: the user is told once why nothing was imported.
    QCOMPARE(f.messages.shown().size(), std::size_t(1));
    QVERIFY2(f.messages.shown()[0].text.startsWith(path + message), qPrintable(f.messages.shown()[0].text));
    QVERIFY(f.storedLocations().empty());
}

void tst_ImportFormats::notARegularFileIsNeverOpened()
{
#ifdef Q_OS_UNIX
    StoreFixture f;
    const QString path = f.folder.file("pipe");
    // The path is converted to the bytes the file system uses, as mkfifo takes a C string. Zero
    // means that the pipe was made, and without it the test would prove nothing.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Opening a pipe without a writer would wait for ever: the run says what it is and ends.
    QCOMPARE(importFile(f, options(path, "Other (Detected)")), ImportResult::NotStarted);
    QCOMPARE(f.messages.shown().size(), std::size_t(1));
    QCOMPARE(f.messages.shown()[0].text, path + " is not a regular file");
#else
    QSKIP("Named pipes are made this way on Unix only");
#endif
}

void tst_ImportFormats::bookmarksReadWholeByBestGuess()
{
    StoreFixture f;
    // No file name is needed because start() is given the bookmarks directly.
    ImportRun run(*f.store, options(QString(), "Other (Detected)"));
    QVERIFY(run.start(someBookmarks()));
    int batches = 0;
    // Done arrives on a call of its own: four calls handle one bookmark each and the fifth finds
    // nothing left, so batches ends at 4.
    while (run.processBatch(1) != ImportRun::Batch::Done)
        ++batches;
    QCOMPARE(batches, 4); // one bookmark a batch
    QCOMPARE(run.finish(), ImportResult::Completed);
    const std::map<QString, LocationRecord> got = f.storedLocations();
    QCOMPARE(got.size(), std::size_t(4));
    QCOMPARE(got.at("https://toolbar.example/").category, QStringLiteral("Bookmarks Toolbar"));
    const LocationRecord& deep = got.at("https://deep.example/");
    // The innermost folder wins, so "Deep" is chosen over "Work" and over the root "Bookmarks
    // Menu".
    QCOMPARE(deep.category, QStringLiteral("Deep"));
    // A blank title is replaced by the address, so a record still has a description to show.
    QCOMPARE(deep.description, QStringLiteral("https://deep.example/"));
    QCOMPARE(deep.siteInfo, QStringLiteral("A note"));
    QCOMPARE(deep.keyword, QStringLiteral("dp"));
    // With neither a folder nor a root to go by, the location falls under "New".
    QCOMPARE(got.at("https://loose.example/").category, QStringLiteral("New"));
    QCOMPARE(got.at("https://work.example/").category, QStringLiteral("Work"));
    QCOMPARE(got.at("https://work.example/").keyword, QStringLiteral("https"));
    const ImportSummary& s = run.summary();
    QCOMPARE(s.lines, qint64(4));
    QCOMPARE(s.leftOut, qint64(3));
    // The four categories added are "Bookmarks Toolbar", "Deep", "New" and "Work". The three left
    // out come on top of the four bookmarks read and are not part of them.
    QCOMPARE(s.text(),
             QStringLiteral("4 bookmarks read: 4 locations added, 0 passed over as already stored, 3 passed "
                            "over as separators, queries, bookmarklets or data addresses, 0 refused, 4 "
                            "categories added."));
}

void tst_ImportFormats::bookmarksReadWholeUnderTheSelectedCategory()
{
    StoreFixture f;
    QVERIFY(f.addCategory("Picked"));
    // One of the four addresses is stored beforehand, so the run has to pass it over: 3 added and
    // 1 already stored.
    QVERIFY(f.addLocation("https://work.example/", "Picked"));
    ImportRun run(*f.store, options(QString(), "Other (Detected)", CategoryMethod::Selected, "Picked"));
    QVERIFY(run.start(someBookmarks()));
    // Called without a limit, processBatch gets through all four bookmarks in this single call.
    QCOMPARE(run.processBatch(), ImportRun::Batch::Done);
    QCOMPARE(run.finish(), ImportResult::Completed);
    for (const auto& [location, r] : f.storedLocations())
        QCOMPARE(r.category, QStringLiteral("Picked"));
    QCOMPARE(run.summary().added, qint64(3));
    QCOMPARE(run.summary().alreadyStored, qint64(1));
    // The selected category exists already, and the folders in the bookmarks must not create
    // others.
    QCOMPARE(run.summary().categoriesAdded, qint64(0));
}

void tst_ImportFormats::bookmarksReadWholeAskWithTheInnermostFolder()
{
    StoreFixture f;
    ImportRun run(*f.store, options(QString(), "Other (Detected)", CategoryMethod::Ask));
    QVERIFY(run.start(someBookmarks()));
    // The run stops at a bookmark and gives control back. The caller reads the pending guess or
    // location, passes an answer to categoryAnswered and calls processBatch again to go on.
    QCOMPARE(run.processBatch(), ImportRun::Batch::NeedsCategory);
    QCOMPARE(run.pendingGuess(), QStringLiteral("Bookmarks Toolbar"));
    run.categoryAnswered(QStringLiteral("Mine"));
    QCOMPARE(run.processBatch(), ImportRun::Batch::NeedsCategory);
    QCOMPARE(run.pendingLocation().location, QStringLiteral("https://deep.example/"));
    QCOMPARE(run.pendingGuess(), QStringLiteral("Deep"));
    // An empty optional declines to choose. The location is still stored, but under "New" and not
    // under the guess "Deep", as checked at the end.
    run.categoryAnswered(std::nullopt);
    QCOMPARE(run.processBatch(), ImportRun::Batch::NeedsCategory);
    // This answers for loose.example, which has no folder. The order of the answers has to follow
    // the order in someBookmarks.
    run.categoryAnswered(std::nullopt);
    QCOMPARE(run.processBatch(), ImportRun::Batch::NeedsCategory);
    QCOMPARE(run.pendingGuess(), QStringLiteral("Work"));
    run.categoryAnswered(QStringLiteral("Work"));
    QCOMPARE(run.processBatch(), ImportRun::Batch::Done);
    QCOMPARE(run.finish(), ImportResult::Completed);
    const std::map<QString, LocationRecord> got = f.storedLocations();
    QCOMPARE(got.at("https://toolbar.example/").category, QStringLiteral("Mine"));
    QCOMPARE(got.at("https://deep.example/").category, QStringLiteral("New"));
    // Declining a category affects the category alone. The keyword that came with the bookmark is
    // kept.
    QCOMPARE(got.at("https://deep.example/").keyword, QStringLiteral("dp"));
    QCOMPARE(got.at("https://work.example/").category, QStringLiteral("Work"));
}

void tst_ImportFormats::chromiumBookmarksDetected()
{
    StoreFixture f;
    const QString path = f.folder.file("Bookmarks");
    writeFile(path, R"({
   "checksum": "0",
   "roots": {
      "bookmark_bar": { "children": [ { "name": "Bar", "type": "url", "url": "https://bar.example/" },
         { "children": [ { "name": "Inner", "type": "url", "url": "https://inner.example/" } ],
           "name": "Folder", "type": "folder" } ], "name": "Bookmarks bar", "type": "folder" },
      "other": { "children": [], "name": "Other bookmarks", "type": "folder" }
   },
   "version": 1
})");
    ImportSummary summary;
    QCOMPARE(importFile(f, options(path, "Other (Detected)"), &summary), ImportResult::Completed);
    const std::map<QString, LocationRecord> got = f.storedLocations();
    // A bookmark directly in a root folder takes the root's name, while one in a folder below
    // takes the name of that folder.
    QCOMPARE(got.at("https://bar.example/").category, QStringLiteral("Bookmarks bar"));
    QCOMPARE(got.at("https://inner.example/").category, QStringLiteral("Folder"));
    QCOMPARE(summary.unit, ImportSummary::Unit::Bookmarks);
    // Folders are not counted, so two bookmarks are read although the file also holds two roots
    // and an inner folder.
    QCOMPARE(summary.lines, qint64(2));
}

// Firefox's own compressed form of a document.
QByteArray mozLz4(const QByteArray& json)
{
    // The buffer starts at the largest size LZ4 could need for this input, so that compression
    // can't run out of room.
    QByteArray block(LZ4_compressBound(int(json.size())), '\0');
    // LZ4 returns the number of bytes it wrote, and the block is cut to that length so that no
    // unused bytes follow the data.
    block.resize(LZ4_compress_default(json.constData(), block.data(), int(json.size()), int(block.size())));
    QByteArray size(4, '\0');
    // The uncompressed size is stored lowest byte first. A document of 300 bytes gives 44, 1, 0,
    // 0, since 1 * 256 + 44 = 300.
    for (int i = 0; i < 4; ++i)
        size[i] = char((json.size() >> (8 * i)) & 0xff);
    // The length 8 is needed to keep the zero byte that ends the header.
    return QByteArray("mozLz40\0", 8) + size + block;
}

void tst_ImportFormats::documentsReadWhole_data()
{
    QTest::addColumn<QString>("name"); // a fixture, or one made from it
    QTest::addColumn<ImportType>("type");
    // location | description | category | site information | keyword | tags
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<qint64>("leftOut");
    const QStringList firefox{QString::fromUtf8("https://bar.example/|Bar|Bookmarks Toolbar|||"),
                              QString::fromUtf8("https://docs.example/|Docs — reference|Work||dx|ref,work"),
                              QString::fromUtf8("https://menu.example/|Menu item|Bookmarks Menu|||")};
    // The same backup is read detected, named and compressed, and the three rows share one list
    // because neither the type setting nor the compression may change the result.
    QTest::newRow("Firefox backup") << "firefox-backup.json" << ImportType::Detected << firefox << qint64(1);
    QTest::newRow("Firefox backup, named")
        << "firefox-backup.json" << ImportType::Json << firefox << qint64(1);
    QTest::newRow("Firefox backup, compressed")
        << "firefox-backup.jsonlz4" << ImportType::Detected << firefox << qint64(1);
    QTest::newRow("XBEL") << "konqueror.xbel" << ImportType::Detected
                          << QStringList{"https://x1.example/|X one|Outer|About X||",
                                         "https://x2.example/?a=1&b=2|X two|Inner & more|||",
                                         "https://x3.example/|After inner|Outer|||",
                                         "https://x4.example/|Top|New|||"}
                          << qint64(1);
    QTest::newRow("Pinboard") << "pinboard.json" << ImportType::Detected
                              << QStringList{"https://pb1.example/|Pin one|New|Long note||a,b",
                                             "https://pb2.example/|Pin two|New|||"}
                              << qint64(0);
}

void tst_ImportFormats::documentsReadWhole()
{
    QFETCH(QString, name);
    QFETCH(ImportType, type);
    QFETCH(QStringList, expected);
    QFETCH(qint64, leftOut);
    StoreFixture f;
    QString path = fixture(name);
    // The compressed document is made from the plain one at run time, so the two can't drift
    // apart.
    if (name.endsWith(QLatin1String(".jsonlz4"))) {
        path = f.folder.file(name);
        writeFile(path, mozLz4(fileBytes(fixture(QStringLiteral("firefox-backup.json")))));
    }
    ImportOptions o = options(path, "");
    o.type = type;
    ImportSummary summary;
    QCOMPARE(importFile(f, o, &summary), ImportResult::Completed);
    QStringList got;
    for (const auto& [location, r] : f.storedLocations())
        got << QStringList{r.location,
                           r.description,
                           r.category,
                           r.siteInfo,
                           r.keyword == proposedKeyword(r.location) ? QString() : r.keyword,
                           r.tags}
                   .join('|');
    QCOMPARE(got, expected);
    QCOMPARE(summary.unit, ImportSummary::Unit::Bookmarks);
    // What was left out is not counted as read: the Firefox backup has three expected rows, and
    // gives 3 read and 1 left out.
    QCOMPARE(summary.lines, qint64(expected.size()));
    QCOMPARE(summary.leftOut, leftOut);
    QVERIFY(f.messages.shown().empty());
}

void tst_ImportFormats::tagsAreStored()
{
    StoreFixture f;
    QCOMPARE(importFile(f, options(fixture("bookmarks.html"), "HTML Document")), ImportResult::Completed);
    const std::map<QString, LocationRecord> got = f.storedLocations();
    QCOMPARE(got.at("https://news.example.com/").tags, QStringLiteral("daily,world"));
    // A bookmark without tags gets an empty text and doesn't take over the tags of another one.
    QCOMPARE(got.at("ftp://ftp.example.org/pub/").tags, QString());
    // Pocket's tags, from their column.
    QCOMPARE(importFile(f, options(fixture("pocket.csv"), "Other (Detected)")), ImportResult::Completed);
    QCOMPARE(f.storedLocations().at("https://p1.example/article").tags, QStringLiteral("school,maths"));
}

// QTEST_MAIN creates an application object to suit the Qt modules in use, where the other two
// tests ask for one without a GUI. The moc file is included after it because the Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_MAIN(tst_ImportFormats)
#include "tst_ImportFormats.moc"
