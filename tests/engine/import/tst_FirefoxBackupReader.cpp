/*
 * Runs DocumentReaders::readFirefoxBackup over backup texts held in memory and compares everything
 * it returns: the failure text, the bookmarks and the count of items left out. The two long
 * samples and the short ones in the data functions become table rows, and bookmarkRows flattens a
 * reading into one text per bookmark, so whole trees compare as string lists. compressed() wraps a
 * text in Firefox's container, letting one sample serve the plain test, the compressed test and
 * the damaged inputs. A good input must give an empty failure; a bad one must give an exact
 * message and no bookmarks.
 */
#include "engine/import/DocumentReaders.h"
#include "support/BookmarkRows.h"

#include <QtTest>

#include <lz4.h>

using namespace zendrel;
using namespace zendrel::test;

// Firefox's bookmark backups (bookmarkbackups/*.json), as recent and old versions write them, plain
// and in Firefox's compressed form.
class tst_FirefoxBackupReader : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data: the _data slot fills the
    // table first, then the test slot runs once for each row. Renaming one without the other
    // breaks the pair.
    void readsTheTree_data();
    void readsTheTree();
    // Has no table: the one sample goes through the compressed form and must match the rows
    // expected of its plain text.
    void compressedBackupReadsAsThePlainOne();
    void faultsSayWhatIsWrong_data();
    void faultsSayWhatIsWrong();
};

namespace {

// A recent backup: typeCode beside type, guids for the roots, a keyword and the tags as a text, the
// tag folders, a separator and a query, folders nested with a bookmark after the inner one, and
// JSON's escapes (an astral character as a surrogate pair).
const char* const kRecent =
    R"json({"guid":"root________","title":"","index":0,"dateAdded":1690000000000000,"lastModified":1690000000000001,"id":1,"typeCode":2,"type":"text/x-moz-place-container","root":"placesRoot","children":[
{"guid":"menu________","title":"menu","index":0,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":2,"typeCode":2,"type":"text/x-moz-place-container","root":"bookmarksMenuFolder","children":[
 {"guid":"Yp3xHpNtGkRe","title":"Mozilla Firefox","index":0,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":7,"typeCode":2,"type":"text/x-moz-place-container","children":[
  {"guid":"4bLcTrs0Kf1r","title":"Get Help","index":0,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":8,"typeCode":1,"iconUri":"https://www.mozilla.org/favicon.ico","type":"text/x-moz-place","uri":"https://support.mozilla.org/products/firefox"}]},
 {"guid":"kE3Zr5x1Ysf4","title":"","index":1,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":9,"typeCode":3,"type":"text/x-moz-place-separator"},
 {"guid":"qU8rXpKd9aL2","title":"Recent Tags","index":2,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":10,"typeCode":1,"type":"text/x-moz-place","uri":"place:type=6&sort=14&maxResults=10"}]},
{"guid":"toolbar_____","title":"toolbar","index":1,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":3,"typeCode":2,"type":"text/x-moz-place-container","root":"toolbarFolder","children":[
 {"guid":"wPkq1bM8cD3e","title":"Wikipedia","index":0,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":11,"typeCode":1,"keyword":"wp","tags":"wiki,ref","type":"text/x-moz-place","uri":"https://en.wikipedia.org/w/index.php?search=%s&title=Special"},
 {"guid":"dEv0FoLdEr01","title":"Dev","index":1,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":12,"typeCode":2,"type":"text/x-moz-place-container","children":[
  {"guid":"cPpFoLdEr001","title":"C++","index":0,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":13,"typeCode":2,"type":"text/x-moz-place-container","children":[
   {"guid":"cPpRef000001","title":"cppreference","index":0,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":14,"typeCode":1,"type":"text/x-moz-place","uri":"https://en.cppreference.com/"}]},
  {"guid":"aFtEr0000001","title":"After C++","index":1,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":15,"typeCode":1,"type":"text/x-moz-place","uri":"https://after.example/"},
  {"guid":"bMlEt0000001","title":"Bookmarklet","index":2,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":16,"typeCode":1,"type":"text/x-moz-place","uri":"javascript:void(0)"}]}]},
{"guid":"tags________","title":"tags","index":2,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":4,"typeCode":2,"type":"text/x-moz-place-container","root":"tagsFolder","children":[
 {"guid":"tAgLaTeR0001","title":"later","index":0,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":20,"typeCode":2,"type":"text/x-moz-place-container","children":[
  {"guid":"tAgEnTrY0001","index":0,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":21,"typeCode":1,"type":"text/x-moz-place","uri":"https://en.wikipedia.org/w/index.php?search=%s&title=Special"},
  {"guid":"tAgEnTrY0002","index":1,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":22,"typeCode":1,"type":"text/x-moz-place","uri":"https://after.example/"}]},
 {"guid":"tAgWiKi00001","title":"wiki","index":1,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":23,"typeCode":2,"type":"text/x-moz-place-container","children":[
  {"guid":"tAgEnTrY0003","index":0,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":24,"typeCode":1,"type":"text/x-moz-place","uri":"https://en.wikipedia.org/w/index.php?search=%s&title=Special"}]}]},
{"guid":"unfiled_____","title":"unfiled","index":3,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":5,"typeCode":2,"type":"text/x-moz-place-container","root":"unfiledBookmarksFolder","children":[
 {"guid":"aWkWaRd00001","title":"Tom \u0026 \"Jerry\" \ud83d\ude00 \\ caf\u00e9 <b>","index":0,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":30,"typeCode":1,"type":"text/x-moz-place","uri":"https:\/\/awkward.example\/?a=1&b=\u00e9"}]},
{"guid":"mobile______","title":"mobile","index":4,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":6,"typeCode":2,"type":"text/x-moz-place-container","root":"mobileFolder","children":[
 {"guid":"mObIlE000001","title":"On the phone","index":0,"dateAdded":1690000000000000,"lastModified":1690000000000000,"id":31,"typeCode":1,"type":"text/x-moz-place","uri":"https://phone.example/"}]}]}
)json";

const QStringList kRecentRows = {
    "https://support.mozilla.org/products/firefox | Get Help |  | Bookmarks Menu | Mozilla Firefox |  | ",
    "https://en.wikipedia.org/w/index.php?search=%s&title=Special | Wikipedia | wp | Bookmarks Toolbar |  |  "
    "| wiki,ref,later",
    "https://en.cppreference.com/ | cppreference |  | Bookmarks Toolbar | Dev/C++ |  | ",
    "https://after.example/ | After C++ |  | Bookmarks Toolbar | Dev |  | later",
    QString::fromUtf8(
        "https://awkward.example/?a=1&b=é | Tom & \"Jerry\" 😀 \\ café <b> |  | Other Bookmarks |  "
        "|  | "),
    "https://phone.example/ | On the phone |  | Mobile Bookmarks |  |  | ",
};

// A backup of Firefox 3: no typeCode, no guids, the roots' own titles, a description as an
// annotation, a livemark (a folder with nothing in it), and a byte order mark.
const char* const kOld =
    "\xEF\xBB\xBF"
    R"json({"title":"","id":1,"dateAdded":1250000000000000,"lastModified":1250000000000000,"type":"text/x-moz-place-container","root":"placesRoot","children":[
{"title":"Bookmarks Menu","id":2,"parent":1,"dateAdded":1250000000000000,"lastModified":1250000000000000,"type":"text/x-moz-place-container","root":"bookmarksMenuFolder","children":[
 {"title":"Old site","id":7,"parent":2,"dateAdded":1250000000000000,"lastModified":1250000000000000,"annos":[{"name":"bookmarkProperties/description","flags":0,"expires":4,"mimeType":null,"type":3,"value":"An old\ndescription"}],"type":"text/x-moz-place","uri":"http://old.example/","keyword":"old"},
 {"title":"Latest Headlines","id":8,"parent":2,"annos":[{"name":"livemark/feedURI","flags":0,"expires":4,"mimeType":null,"type":3,"value":"http://feed.example/rss"}],"type":"text/x-moz-place-container","children":[]}]},
{"title":"Bookmarks Toolbar","id":3,"parent":1,"type":"text/x-moz-place-container","root":"toolbarFolder","children":[]},
{"title":"Tags","id":4,"parent":1,"type":"text/x-moz-place-container","root":"tagsFolder","children":[
 {"title":"vintage","id":9,"parent":4,"type":"text/x-moz-place-container","children":[{"title":null,"id":10,"parent":9,"type":"text/x-moz-place","uri":"http://old.example/"}]}]},
{"title":"Unsorted Bookmarks","id":5,"parent":1,"type":"text/x-moz-place-container","root":"unfiledBookmarksFolder","children":[
 {"title":"Unsorted one","id":11,"parent":5,"type":"text/x-moz-place","uri":"http://unsorted.example/"}]}]})json";

// Builds Firefox's container: 8 bytes of magic, the plain size in 4 bytes with the lowest first,
// then a raw LZ4 block. The fault rows below change bytes at fixed offsets, so they depend on this
// layout.
QByteArray compressed(const QByteArray& json)
{
    // LZ4_compressBound gives the worst-case size for this input, so the compression below can't
    // run out of room even when the text doesn't shrink.
    QByteArray block(LZ4_compressBound(int(json.size())), '\0');
    const int size =
        LZ4_compress_default(json.constData(), block.data(), int(json.size()), int(block.size()));
    // Cuts the buffer from the worst-case size to the bytes really written; the leftover zeros
    // would otherwise count as part of the block.
    block.resize(size);
    // The length is given because the magic ends in a zero byte, at which a plain C string would
    // stop, leaving 7 bytes and shifting all that follows.
    QByteArray out("mozLz40\0", 8);
    // A raw LZ4 block doesn't record its unpacked size, so the header carries it. A size of 0x1234
    // is written as 34 12 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        out += char((quint32(json.size()) >> shift) & 0xFF);
    return out + block;
}

} // namespace

// Each row is a document, the bookmarks it must give in document order, and how many items must be
// counted as left out.
void tst_FirefoxBackupReader::readsTheTree_data()
{
    // Names and types here must match the QFETCH lines of the test slot, and the values of each
    // row must follow the same order.
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<qint64>("leftOut");
    // The three left out are the separator, the place: query and the javascript: bookmarklet;
    // entries of the tag folders give tags and aren't counted. QByteArray and qint64 are spelled
    // out because a row's value must have its column's exact type, and bare literals would go in
    // as QString and int.
    QTest::newRow("recent Firefox") << QByteArray(kRecent) << kRecentRows << qint64(3);
    // "Unsorted Bookmarks" must come out as "Other Bookmarks", so old and recent backups land in
    // the same group. The empty livemark folder gives no row and isn't counted as left out, and
    // the line break in the description is kept.
    QTest::newRow("Firefox 3")
        << QByteArray(kOld)
        << QStringList{"http://old.example/ | Old site | old | Bookmarks Menu |  | An "
                       "old\ndescription | vintage",
                       "http://unsorted.example/ | Unsorted one |  | Other Bookmarks |  "
                       "|  | "}
        << qint64(0);
    // The top here is an ordinary folder without a root entry, so its title "Travel" stands as the
    // group and the folder path stays empty. Tags are trimmed and blank ones dropped: " trips ,
    // ,maps" gives "trips,maps". The bookmark without a uri is the one left out.
    QTest::newRow("a backup of one folder")
        << QByteArray(
               R"({"guid":"fOlDeR000001","title":"Travel","typeCode":2,"type":"text/x-moz-place-container",)"
               R"("children":[{"title":"Maps","typeCode":1,"type":"text/x-moz-place","uri":"https://maps.)"
               R"(example/","tags":" trips , ,maps"},{"typeCode":1,"title":"no address"}]})")
        << QStringList{"https://maps.example/ | Maps |  | Travel |  |  | trips,maps"} << qint64(1);
    // A tree with an empty "children" is a valid backup of nothing, unlike a text without
    // "children" at its top, which is a fault.
    QTest::newRow("an empty profile")
        << QByteArray(R"({"guid":"root________","typeCode":2,"root":"placesRoot","children":[]})")
        << QStringList{} << qint64(0);
}

void tst_FirefoxBackupReader::readsTheTree()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, rows);
    QFETCH(qint64, leftOut);
    const BrowserReading read = DocumentReaders::readFirefoxBackup(document);
    // Compared first because a failed QCOMPARE leaves the function: when reading fails, the report
    // then shows the reader's message instead of a missing row.
    QCOMPARE(read.failure, QString());
    QCOMPARE(bookmarkRows(read), rows);
    QCOMPARE(read.leftOut, leftOut);
}

// Compares with the same rows and count as the plain sample, so a change to kRecent needs no
// second set of expectations.
void tst_FirefoxBackupReader::compressedBackupReadsAsThePlainOne()
{
    const BrowserReading read = DocumentReaders::readFirefoxBackup(compressed(kRecent));
    QCOMPARE(read.failure, QString());
    QCOMPARE(bookmarkRows(read), kRecentRows);
    QCOMPARE(read.leftOut, qint64(3));
}

// The wording depends on what was recognised. Compressed input is called a Firefox backup even
// when its contents are broken, while plain text that isn't a bookmark tree "is not" one.
void tst_FirefoxBackupReader::faultsSayWhatIsWrong_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("failure");
    const QByteArray recent(kRecent);
    const QByteArray packed = compressed(recent);
    // The header is whole and only the block is short, so the fault has to come from unpacking.
    QTest::newRow("compressed, cut short")
        << packed.left(packed.size() / 2) << "is a Firefox JSON backup: the compressed data is damaged";
    // Ten bytes hold the magic and just two of the four size bytes, so the size itself can't be
    // read.
    QTest::newRow("compressed, header only")
        << packed.left(10) << "is a Firefox JSON backup: the compressed data is damaged";
    // Byte 8 is the lowest byte of the size. The block is untouched and still unpacks, so this row
    // needs the unpacked length to be compared with the header.
    QByteArray wrongSize = packed;
    wrongSize[8] = char(wrongSize[8] + 1);
    QTest::newRow("compressed, a size that is not the data's")
        << wrongSize << "is a Firefox JSON backup: the compressed data is damaged";
    // Byte 11 is the highest byte of the size, so the header claims at least 0x7F000000 bytes,
    // about 2 GB. The message must name the limit and not damage, so the claimed size has to be
    // judged before the block.
    QByteArray huge = packed;
    huge[11] = char(0x7F);
    QTest::newRow("compressed, an absurd size")
        << huge << "is a Firefox JSON backup: it would be larger than the 256 MB that the program reads";
    // Positions count from 1 and refer to the unpacked text, not to the compressed file.
    QTest::newRow("compressed, not JSON inside")
        << compressed("not json") << "is a Firefox JSON backup: its text is damaged at byte 1";
    // The cut falls well inside the tree, after the first bookmark is complete. The message gives
    // the length of what was there, 2000 bytes.
    QTest::newRow("plain, cut short")
        << recent.left(2000) << "is a Firefox JSON backup: its text is broken off after byte 2000";
    QTest::newRow("a bookmark file")
        << QByteArray("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n")
        << "is not a Firefox JSON backup: it is not valid JSON (damaged at byte 1)";
    // Valid JSON with a "children" inside, but under "roots" and not at the top, so finding the
    // name at some depth must not be enough.
    QTest::newRow("Chromium's bookmarks")
        << QByteArray(R"({"checksum":"x","roots":{"bookmark_bar":{"children":[]}},"version":1})")
        << "is not a Firefox JSON backup: it holds no bookmark tree (no \"children\" at its top)";
    QTest::newRow("a list of posts")
        << QByteArray(R"([{"href":"https://a.example/"}])")
        << "is not a Firefox JSON backup: it holds no bookmark tree (no \"children\" at "
           "its top)";
}

void tst_FirefoxBackupReader::faultsSayWhatIsWrong()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, failure);
    const BrowserReading read = DocumentReaders::readFirefoxBackup(document);
    QCOMPARE(read.failure, failure);
    // Nothing read before the fault may be handed over: the sample cut at byte 2000 already holds
    // the whole "Get Help" bookmark, and it must not appear.
    QVERIFY(read.bookmarks.empty());
}

// Runs the tests with a QCoreApplication and no GUI. The .moc include below is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(tst_FirefoxBackupReader)
#include "tst_FirefoxBackupReader.moc"
