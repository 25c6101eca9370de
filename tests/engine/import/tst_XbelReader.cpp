/*
 * Runs XBEL documents through the reader and compares the bookmarks, flattened to text rows, with
 * what should survive of them. The samples cover nested folders, metadata of several writers,
 * entities, encodings and entries that are no locations. Failures come in two kinds: a document
 * whose outermost element is not <xbel> gives nothing, while an XBEL file that breaks later keeps
 * the bookmarks completed before the break. Entries passed over are counted in leftOut and are not
 * failures.
 */
#include "engine/import/DocumentReaders.h"
#include "support/BookmarkRows.h"

#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

// XBEL documents as KDE (Konqueror, the bookmark editor), floccus and others write them.
class tst_XbelReader : public QObject
{
    Q_OBJECT

private slots:
    void readsWhatTheWritersKeep_data();
    void readsWhatTheWritersKeep();
    void otherEncodings_data();
    void otherEncodings();
    void faultsSayWhatIsWrong_data();
    void faultsSayWhatIsWrong();
    void deepFoldersAreNotFollowed();
};

namespace {

// Konqueror's bookmarks.xml: the namespaces of the desktop bookmarks, KDE's metadata, icons, a
// toolbar folder nested in another, and a bookmark after it that belongs to the outer folder.
const char* const kKonqueror = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE xbel>
<xbel xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks" xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info" xmlns:kdepriv="http://www.kde.org/kdepriv" dbusName="konqueror">
 <info>
  <metadata owner="http://www.kde.org">
   <stamp>1</stamp>
  </metadata>
 </info>
 <folder folded="no" icon="bookmark_folder">
  <title>Recherche &amp; Trouvailles</title>
  <desc>Engines</desc>
  <bookmark href="https://www.google.com/search?q=a&amp;b=%22c%22">
   <title>Google — «Suche» &lt;b&gt;</title>
   <desc>A search engine's "page"</desc>
   <info>
    <metadata owner="http://freedesktop.org">
     <bookmark:icon name="www"/>
    </metadata>
    <metadata owner="http://www.kde.org">
     <time_added>1600000000</time_added>
     <visit_count>3</visit_count>
    </metadata>
   </info>
  </bookmark>
  <separator/>
  <folder toolbar="yes" folded="yes">
   <title>Bookmark Toolbar</title>
   <bookmark href="http://kde.example/"><title>KDE</title></bookmark>
  </folder>
  <bookmark href="http://after.example/"><title>After the nested folder</title></bookmark>
 </folder>
 <bookmark href="https://top.example/"><title>At the top</title></bookmark>
</xbel>
)xml";

// floccus: a public DOCTYPE naming a DTD that is not read, its comment, ids, titles only.
const char* const kFloccus =
    R"xml(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE xbel PUBLIC "+//IDN python.org//DTD XML Bookmark Exchange Language 1.0//EN//XML" "http://pyxml.sourceforge.net/topics/dtds/xbel.dtd">
<xbel version="1.0">
<!--- highestId :`7`: for Floccus bookmark sync browser extension -->
<folder id="2"><title>Toolbar</title><bookmark href="https://floccus.example/" id="3"><title>Floccus &nbsp;&eacute;</title></bookmark><folder id="4"><title></title><bookmark href="https://untitled-folder.example/" id="5"><title>In a folder without a title</title></bookmark></folder></folder>
<bookmark href="https://no-title.example/" id="6"></bookmark>
</xbel>)xml";

// What the program's own export writes: the keyword as a metadata item, the tags as the desktop
// bookmarks' groups, line breaks kept as character references.
const char* const kWithKeywordAndTags = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE xbel>
<xbel version="1.0" xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks">
 <folder>
  <title>News</title>
  <bookmark href="https://news.example/">
   <title>News &#x1F4F0;</title>
   <desc>two&#13;&#10;lines&#9;tab</desc>
   <info><metadata owner="http://freedesktop.org"><bookmark:groups><bookmark:group>daily</bookmark:group><bookmark:group>world news</bookmark:group><bookmark:group>daily</bookmark:group><bookmark:group> </bookmark:group></bookmark:groups></metadata><metadata owner="http://www.kde.org"><keyword>nw</keyword></metadata></info>
  </bookmark>
 </folder>
</xbel>
)xml";

// Entries that are no locations, beside one that is.
const char* const kLeftOut = R"xml(<xbel>
 <bookmark href="javascript:alert(1)"><title>Bookmarklet</title></bookmark>
 <bookmark href="place:sort=8"><title>Most visited</title></bookmark>
 <bookmark href=" DATA:text/plain,x"><title>Data</title></bookmark>
 <bookmark><title>No address</title></bookmark>
 <bookmark href="  "><title>Blank address</title></bookmark>
 <separator/>
 <alias ref="b1"/>
 <bookmark id="b1" href="mailto:someone@example.com"><title><![CDATA[Mail <me> & you]]></title></bookmark>
</xbel>)xml";

} // namespace

void tst_XbelReader::readsWhatTheWritersKeep_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<qint64>("leftOut");

    // In these rows the address and title come first, the keyword third, the folder path fifth,
    // then the description and the tags. The path has to shrink again when the nested folder
    // closes, which the bookmark after it checks. The folder's own description must not reach a
    // bookmark, nor may the prefixed bookmark:icon pass for a bookmark. The one entry left out is
    // the separator.
    QTest::newRow("Konqueror, folders nest") << QByteArray(kKonqueror)
                                             << QStringList{
                                                    QString::fromUtf8(
                                                        "https://www.google.com/search?q=a&b=%22c%22 | "
                                                        "Google — «Suche» <b> |  |  | Recherche & Trouvailles"
                                                        " | A search engine's \"page\" | "),
                                                    "http://kde.example/ | KDE |  |  | Recherche & "
                                                    "Trouvailles/Bookmark Toolbar |  | ",
                                                    "http://after.example/ | After the nested folder |  |  "
                                                    "| Recherche & Trouvailles |  | ",
                                                    "https://top.example/ | At the top |  |  |  |  | ",
                                                }
                                             << qint64(1);
    // XML itself knows neither &nbsp; nor &eacute;, and the DTD named is not fetched, so the
    // reader has to supply them. A folder with an empty title still takes a place in the path,
    // hence "Toolbar/", and a bookmark without a title is kept with an empty one.
    QTest::newRow("floccus, HTML entities of a DTD not read")
        << QByteArray(kFloccus)
        << QStringList{QString::fromUtf8("https://floccus.example/ | Floccus \u00a0é |  |  | Toolbar |  | "),
                       "https://untitled-folder.example/ | In a folder without a title |  |  | Toolbar/ |  "
                       "| ",
                       "https://no-title.example/ |  |  |  |  |  | "}
        << qint64(0);
    // An XML parser turns a literal CR LF into a single LF but leaves character references alone,
    // so \r\n has to survive here. The second "daily" and the blank group are dropped, while the
    // blank inside "world news" is kept.
    QTest::newRow("keyword and tags")
        << QByteArray(kWithKeywordAndTags)
        << QStringList{QString::fromUtf8("https://news.example/ | News 📰 | nw |  | News | "
                                         "two\r\nlines\ttab | daily,world news")}
        << qint64(0);
    // Five bookmarks, the separator and the alias make 7. The scheme is recognised in capitals and
    // behind a leading blank, as in " DATA:". A mailto: address counts as a location, and the
    // markup inside its CDATA title stays plain text.
    QTest::newRow("left out: bookmarklets, queries, data, no address, separators, aliases")
        << QByteArray(kLeftOut) << QStringList{"mailto:someone@example.com | Mail <me> & you |  |  |  |  | "}
        << qint64(7);
    // The hexadecimal 1F600 and the decimal 128512 are the same character, beyond the 16-bit
    // range. The line breaks between elements are not entries and add nothing to leftOut.
    QTest::newRow("byte order mark, entities and astral characters")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<xbel>\r\n<bookmark href=\"http://a.example/?"
                      "x=&#x1F600;&amp;y=&quot;&apos;\"><title>&#128512; caf\xC3\xA9 &lt;&gt;</title>"
                      "</bookmark>\r\n</xbel>\r\n")
        << QStringList{QString::fromUtf8("http://a.example/?x=😀&y=\"' | 😀 café <> |  |  |  |  | ")}
        << qint64(0);
    // A root element without content is a complete document, so it gives no failure.
    QTest::newRow("an empty collection")
        << QByteArray("<?xml version=\"1.0\"?><xbel version=\"1.0\"/>") << QStringList{} << qint64(0);
}

void tst_XbelReader::readsWhatTheWritersKeep()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, rows);
    QFETCH(qint64, leftOut);
    const BrowserReading read = DocumentReaders::readXbel(document);
    QCOMPARE(read.failure, QString());
    QCOMPARE(bookmarkRows(read), rows);
    QCOMPARE(read.leftOut, leftOut);
}

void tst_XbelReader::otherEncodings_data()
{
    QTest::addColumn<QByteArray>("document");
    const QString text = QString::fromUtf8(
        "<?xml version=\"1.0\" encoding=\"%1\"?><xbel><folder><title>Caf\u00e9s</title><bookmark "
        "href=\"http://cafe.example/\"><title>Na\u00efve \u20ac</title></bookmark></folder></xbel>");
    // A lone E9 byte followed by "s" is not valid UTF-8, so the reader has to fall back to
    // Windows-1252, where 0x80 is the euro sign. In the literal the escapes end in time because
    // "s" and "v" are not hexadecimal digits.
    QTest::newRow("Windows-1252, though no encoding is named")
        << QByteArray("<xbel><folder><title>Caf\xE9s</title><bookmark href=\"http://cafe.example/\"><title>"
                      "Na\xEFve \x80</title></bookmark></folder></xbel>");
    // Neither the byte order mark nor the declaration may win over bytes that are not UTF-8.
    QTest::newRow("Windows-1252 under a UTF-8 declaration") << QByteArray(
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><xbel><folder><title>Caf\xE9s"
        "</title><bookmark href=\"http://cafe.example/\"><title>Na\xEFve \x80</title></bookmark>"
        "</folder></xbel>");
    QString declared = text.arg("windows-1252");
    // Latin-1 has no euro sign, so the currency sign 0xA4 takes its place until the text is bytes,
    // and is then replaced by 0x80. The other accented letters have the same byte in both
    // encodings.
    declared.replace(QChar(0x20AC), QChar(0xA4)); // the euro sign's byte in Windows-1252 is 0x80
    QTest::newRow("declared windows-1252") << declared.toLatin1().replace('\xA4', '\x80');
    QByteArray utf16;
    const QString inUtf16 = QChar(QChar::ByteOrderMark) + text.arg("UTF-16");
    // The low byte goes first, so the mark at the front comes out as FF FE, which announces
    // little-endian UTF-16. One of the two is wrapped in a QByteArray because adding two chars
    // would sum their values instead of joining them.
    for (const QChar c : inUtf16)
        utf16 += char(c.unicode() & 0xFF) + QByteArray(1, char(c.unicode() >> 8));
    QTest::newRow("UTF-16 with its byte order mark") << utf16;
}

void tst_XbelReader::otherEncodings()
{
    QFETCH(QByteArray, document);
    const BrowserReading read = DocumentReaders::readXbel(document);
    QCOMPARE(read.failure, QString());
    // The same row is expected for every encoding, which is why the data has no column for it.
    QCOMPARE(bookmarkRows(read),
             QStringList{QString::fromUtf8("http://cafe.example/ | Naïve € |  |  | Cafés |  | ")});
}

void tst_XbelReader::faultsSayWhatIsWrong_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("keptBookmarks");
    QTest::newRow("broken off") << QByteArray(kKonqueror).left(QByteArray(kKonqueror).indexOf("<separator"))
                                << "is an XBEL file: it breaks off before its end (line 25)" << 1;
    QTest::newRow("tags that do not match")
        << QByteArray("<xbel>\n<bookmark href=\"http://a.example/\"><title>A</title></bookmark>\n"
                      "<folder><title>F</bookmark></folder></xbel>")
        << "is an XBEL file: its markup is broken at line 3, column 27" << 1;
    // XML 1.0 forbids the character U+0001 even as a reference. Column 53 is the semicolon of
    // "&#1;". The bookmark is still open at that point, so nothing is kept.
    QTest::newRow("a character XML cannot carry")
        << QByteArray("<xbel><bookmark href=\"http://a.example/\"><title>A&#1;</title></bookmark></xbel>")
        << "is an XBEL file: its markup is broken at line 1, column 53" << 0;
    QTest::newRow("another XML document")
        << QByteArray("<?xml version=\"1.0\"?><html><body/></html>")
        << "is not an XBEL file: its outermost element is <html>, not <xbel>" << 0;
    // The markup is not well formed either, as <p> and <DT> are not closed, but the wrong
    // outermost element is met first and decides the message.
    QTest::newRow("a bookmark file")
        << QByteArray("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p><DT><A HREF=\"http://a.example/\">A</A>")
        << "is not an XBEL file: its outermost element is <DL>, not <xbel>" << 0;
    QTest::newRow("plain text") << QByteArray("http://a.example/\n")
                                << "is not an XBEL file: it is not XML (line 1, column 1)" << 0;
    QTest::newRow("a comment alone") << QByteArray("<?xml version=\"1.0\"?>\n<!-- no bookmarks -->\n")
                                     << "is not an XBEL file: it holds no <xbel> element" << 0;
    // Blanks and line breaks alone count as empty, not as broken XML.
    QTest::newRow("nothing") << QByteArray(" \r\n") << "is not an XBEL file: it is empty" << 0;
}

void tst_XbelReader::faultsSayWhatIsWrong()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, failure);
    QFETCH(int, keptBookmarks);
    const BrowserReading read = DocumentReaders::readXbel(document);
    QCOMPARE(read.failure, failure);
    // A failure does not empty the reading, so callers can find bookmarks beside a failure text
    // and have to look at both.
    QCOMPARE(int(read.bookmarks.size()), keptBookmarks);
}

void tst_XbelReader::deepFoldersAreNotFollowed()
{
    QByteArray document("<xbel>");
    // 250 levels go beyond the depth the reader follows, though the test does not say where the
    // limit lies.
    for (int i = 0; i < 250; ++i)
        document += "<folder><title>f</title>";
    // This bookmark sits in the innermost folder and is the one entry expected to be left out.
    document += "<bookmark href=\"http://deep.example/\"/>";
    for (int i = 0; i < 250; ++i)
        document += "</folder>";
    // Standing after the closing tags, this one shows that the skipped levels were counted back
    // correctly: it has to appear with an empty folder path.
    document += "<bookmark href=\"http://after.example/\"/></xbel>";
    const BrowserReading read = DocumentReaders::readXbel(document);
    QCOMPARE(read.failure, QString());
    QCOMPARE(bookmarkRows(read), QStringList{"http://after.example/ |  |  |  |  |  | "});
    // The count is of the bookmark lost, not of the folders skipped, and the depth is no failure
    // either.
    QCOMPARE(read.leftOut, qint64(1));
}

QTEST_GUILESS_MAIN(tst_XbelReader)
#include "tst_XbelReader.moc"
