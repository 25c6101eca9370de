/*
 * Checks how documentKind() tells the format of a bookmark document from the bytes at its
 * beginning. Each row pairs such a beginning with the kind expected, and the one test slot
 * compares them. Many rows are near misses, where a telling word stands in a place that must not
 * count.
 */
#include "engine/import/DocumentKind.h"

#include <QtTest>

using namespace zendrel;

// Lets the type travel in a QVariant, which is how addColumn() and QFETCH pass it on. The macro
// has to stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(zendrel::DocumentKind)

class tst_DocumentKind : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
};

void tst_DocumentKind::kinds_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<DocumentKind>("kind");
    QTest::newRow("Netscape bookmark file")
        << QByteArray("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<!-- This is an automatically generated file.")
        << DocumentKind::BookmarkFile;
    // The three bytes are the UTF-8 byte order mark. They and the line break after them are
    // skipped, and the doctype is matched in small letters too.
    QTest::newRow("bookmark file after a signature and blanks")
        << QByteArray("\xEF\xBB\xBF\r\n<!doctype netscape-bookmark-file-1>") << DocumentKind::BookmarkFile;
    QTest::newRow("HTML page") << QByteArray("<!DOCTYPE html><html><a href=\"x\">") << DocumentKind::Html;
    QTest::newRow("XBEL") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE xbel>\n<xbel>")
                          << DocumentKind::Xbel;
    // The word bookmark in the namespace address must not turn this into a bookmark file.
    QTest::newRow("XBEL naming the desktop bookmarks' namespace")
        << QByteArray(
               "<?xml version=\"1.0\"?>\n<!DOCTYPE xbel>\n<xbel xmlns:bookmark=\"http://www.freedesktop.org/"
               "standards/desktop-bookmarks\">")
        << DocumentKind::Xbel;
    QTest::newRow("an HTML page that speaks of bookmarks")
        << QByteArray("<!DOCTYPE html>\n<title>Social-bookmarking</title>") << DocumentKind::Html;
    QTest::newRow("XBEL without its doctype")
        << QByteArray("<?xml version=\"1.0\"?><xbel version=\"1.0\">") << DocumentKind::Xbel;
    QTest::newRow("Firefox backup")
        << QByteArray("{\"guid\":\"root________\",\"title\":\"\",\"index\":0,\"id\":1,\"typeCode\":2,"
                      "\"type\":\"text/x-moz-place-container\",\"root\":\"placesRoot\",\"children\":[")
        << DocumentKind::FirefoxBackup;
    // The length is given because the data holds zero bytes: without it the array would end at the
    // first one, after the seven characters mozLz40.
    QTest::newRow("Firefox backup, compressed")
        << QByteArray("mozLz40\0\x10\0\0\0\xf0\x01{\"guid\"", 18) << DocumentKind::FirefoxBackupLz4;
    QTest::newRow("Chromium Bookmarks")
        << QByteArray("{\n   \"checksum\": \"ab\",\n   \"roots\": {\n") << DocumentKind::ChromiumBookmarks;
    QTest::newRow("Pinboard") << QByteArray("[{\"href\":\"https://p.example/\",\"description\":\"P\"")
                              << DocumentKind::ServiceExport;
    // An empty list has no keys to judge by and is still taken as an export, unlike the list of
    // numbers below.
    QTest::newRow("an export with no posts") << QByteArray("[ ]") << DocumentKind::ServiceExport;
    QTest::newRow("posts in an object")
        << QByteArray("{\"user\": \"u\", \"posts\": [{\"href\": \"x\"}]}") << DocumentKind::ServiceExport;
    QTest::newRow("Delicious feed") << QByteArray("[{\"u\": \"https://d.example/\", \"d\": \"D\"}]")
                                    << DocumentKind::ServiceExport;
    QTest::newRow("a JSON object of something else")
        << QByteArray("{\"name\": \"root\"}") << DocumentKind::OtherJson;
    QTest::newRow("a JSON list of numbers") << QByteArray("[1, 2]") << DocumentKind::OtherJson;
    // The words root and children stand here inside a string value, behind escaped quotes. A plain
    // search of the text would find them and call this a Firefox backup, so just real keys may
    // count.
    QTest::newRow("a key named only in a value")
        << QByteArray("{\"a\": \"\\\"root\\\" children\"}") << DocumentKind::OtherJson;
    QTest::newRow("Pocket") << QByteArray(
                                   "title,url,time_added,tags,status\r\nT,https://p.example/,1,,unread")
                            << DocumentKind::CommaSeparatedHeader;
    QTest::newRow("Instapaper") << QByteArray("URL,Title,Selection,Folder\n")
                                << DocumentKind::CommaSeparatedHeader;
    // The first line already holds data. With no column names in it, it is told apart from the two
    // rows above, whose first line is a header.
    QTest::newRow("our comma-delimited export")
        << QByteArray("\"News\",\"http://a.example/\",\"Site A\",\"About\",7\r\n")
        << DocumentKind::CommaDelimited;
    QTest::newRow("OneTab") << QByteArray("https://one.example/ | One\nhttps://two.example/ | Two\n")
                            << DocumentKind::Text;
    // With nothing to go by, the answer is plain text, not an error.
    QTest::newRow("empty") << QByteArray() << DocumentKind::Text;
}

void tst_DocumentKind::kinds()
{
    QFETCH(QByteArray, head);
    QFETCH(DocumentKind, kind);
    QCOMPARE(documentKind(head), kind);
}

QTEST_APPLESS_MAIN(tst_DocumentKind)
#include "tst_DocumentKind.moc"
