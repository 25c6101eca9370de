/*
 * Feeds JSON exports to the reader and checks the bookmarks it gives, the count of entries it
 * leaves out and the wording of its failures. Three shapes are accepted: an array of posts with
 * long field names, an array with short ones, and an object that holds the array under "posts".
 * Single unusable posts only add to the count, while a document that is not such an export gives a
 * failure and no bookmarks.
 */
#include "engine/import/DocumentReaders.h"
#include "support/BookmarkRows.h"

#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

// The JSON exports of Pinboard and Delicious, as their pages and programming interfaces give them.
class tst_ServiceExportReader : public QObject
{
    Q_OBJECT

private slots:
    void readsThePosts_data();
    void readsThePosts();
    void faultsSayWhatIsWrong_data();
    void faultsSayWhatIsWrong();
};

namespace {

// Pinboard's export page: slashes escaped, every field a text, tags separated by blanks.
const char* const kPinboard =
    R"json([{"href":"https:\/\/pinboard.example\/u:someone\/","description":"Pinboard \u2014 \"social\" bookmarking & more","extended":"Line one\nline two <em>","meta":"5c1b1f0f","hash":"0a1b2c","time":"2021-03-04T05:06:07Z","shared":"yes","toread":"no","tags":"bookmarks  social caf\u00e9 bookmarks"},
{"href":"http:\/\/untagged.example\/","description":"","extended":"","meta":"1","hash":"2","time":"2020-01-01T00:00:00Z","shared":"no","toread":"yes","tags":""},
{"href":"javascript:void(0)","description":"A bookmarklet","extended":"","tags":"tool"},
{"href":"","description":"No address"},
"not a post",
{"description":"No href at all"}]
)json";

// Delicious's feeds: short names, the tags as a list.
const char* const kDeliciousFeed =
    R"json([{"a":"someone","d":"Delicious feed \ud83d\ude00","n":"A note","u":"https://feed.example/?a=1&b=2","t":["one","two words",""," one "],"dt":"2010-01-01T00:00:00Z"}])json";

// An answer of the programming interface: the posts inside an object.
const char* const kApiAnswer =
    R"json({"date":"2021-03-04T05:06:07Z","user":"someone","posts":[{"href":"https://api.example/","description":"From the API","extended":"","tags":"api"}]})json";

} // namespace

void tst_ServiceExportReader::readsThePosts_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<qint64>("leftOut");
    // Left out are the javascript: address, the empty one, the entry that is a plain text and the
    // post without a href, which makes 4. The untagged post stays, though it has nothing but an
    // address. The double blank makes no empty tag, and "bookmarks" is listed once.
    QTest::newRow("Pinboard") << QByteArray(kPinboard)
                              << QStringList{QString::fromUtf8(
                                                 "https://pinboard.example/u:someone/ | Pinboard — "
                                                 "\"social\" bookmarking & more |  |  |  | Line "
                                                 "one\nline two <em> | bookmarks,social,café"),
                                             "http://untagged.example/ |  |  |  |  |  | "}
                              << qint64(4);
    QTest::newRow("Pinboard, with a byte order mark")
        << QByteArray("\xEF\xBB\xBF") + kApiAnswer
        << QStringList{"https://api.example/ | From the API |  |  |  |  | api"} << qint64(0);
    // List items are trimmed but not split: "two words" stays one tag, " one " counts as a repeat
    // of "one", and the empty item is dropped.
    QTest::newRow("Delicious's feed")
        << QByteArray(kDeliciousFeed)
        << QStringList{QString::fromUtf8(
               "https://feed.example/?a=1&b=2 | Delicious feed 😀 |  |  |  | A note | "
               "one,two words")}
        << qint64(0);
    // An empty array is a valid export without posts, not a failure.
    QTest::newRow("no posts") << QByteArray("[]\n") << QStringList{} << qint64(0);
}

void tst_ServiceExportReader::readsThePosts()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, rows);
    QFETCH(qint64, leftOut);
    const BrowserReading read = DocumentReaders::readServiceExport(document);
    QCOMPARE(read.failure, QString());
    QCOMPARE(bookmarkRows(read), rows);
    QCOMPARE(read.leftOut, leftOut);
}

void tst_ServiceExportReader::faultsSayWhatIsWrong_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("failure");
    // Byte 100 lies inside the first post, so the parser meets the end of the input rather than a
    // wrong character, and the message says so.
    QTest::newRow("cut short")
        << QByteArray(kPinboard).left(100)
        << "is not a Pinboard or Delicious export: it is not valid JSON (broken off after "
           "byte 100)";
    // Positions count from 1: the very first letter is already no JSON.
    QTest::newRow("not JSON")
        << QByteArray("url,title\nhttps://a.example/,A\n")
        << "is not a Pinboard or Delicious export: it is not valid JSON (damaged at byte 1)";
    // This is valid JSON, so the message names the absent list instead of a position.
    QTest::newRow("a Firefox backup") << QByteArray(R"({"guid":"root________","children":[]})")
                                      << "is not a Pinboard or Delicious export: it holds no list of posts";
}

void tst_ServiceExportReader::faultsSayWhatIsWrong()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, failure);
    const BrowserReading read = DocumentReaders::readServiceExport(document);
    // The texts begin with a verb and leave their subject out, so the whole wording is compared.
    QCOMPARE(read.failure, failure);
    QVERIFY(read.bookmarks.empty());
}

QTEST_GUILESS_MAIN(tst_ServiceExportReader)
#include "tst_ServiceExportReader.moc"
