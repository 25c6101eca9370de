/*
 * Checks readHtmlLine, which takes one line of HTML and returns its findings in the order they
 * stand in the line, together with what the line says about a bookmark file. Whether the line
 * belongs to such a file is passed in as BookmarkFile::Declared or NotDeclared; it decides whether
 * <DD> descriptions and list marks are reported, so each test picks the value its rows need. Table
 * rows hold the line and the expected result, with findings turned into short texts or letters so
 * that kind, content and order are compared at once. Separate tests cover the cut widths and a
 * line of more than two megabytes.
 */
#include "engine/import/HtmlLineReader.h"

#include <QtTest>

using namespace zendrel;

namespace {

// "H:guess" for a heading, "A:location|description|site info" for an anchor.
QStringList shown(const std::vector<HtmlFinding>& findings)
{
    // Whatever isn't a heading is printed as an anchor. That suits findings(), which reads its
    // lines as NotDeclared, where the list marks of a <DL> aren't reported.
    QStringList out;
    for (const HtmlFinding& f : findings)
        out << (f.kind == HtmlFinding::Kind::Heading
                    ? QStringLiteral("H:") + f.heading
                    : QStringLiteral("A:") + f.anchor.location + QLatin1Char('|') + f.anchor.description +
                          QLatin1Char('|') + f.anchor.siteInfo);
    return out;
}

} // namespace

class tst_HtmlLineReader : public QObject
{
    Q_OBJECT

private slots:
    // A slot ending in _data fills the table for the slot named without it, which then runs once
    // for each row.
    void findings_data();
    void findings();
    void bookmarkLines_data();
    void bookmarkLines();
    void fieldsAreCutToTheirWidths();
    void tagsAndKeyword_data();
    void tagsAndKeyword();
    void listsInABookmarkFile_data();
    void listsInABookmarkFile();
    void longAnchorIsReadWhole();
    void anchorsGiveTheirKeywordAndTags_data();
    void anchorsGiveTheirKeywordAndTags();
};

// An anchor's site info is the text that follows its closing tag; most rows have none and so end
// in "|".
void tst_HtmlLineReader::findings_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("folder heading") << R"(<DT><H3 ADD_DATE="1700000000" LAST_MODIFIED="1">News</H3>)"
                                    << QStringList{"H:News"};
    QTest::newRow("bookmark with attributes")
        << R"(<DT><A HREF="https://a.example/" ADD_DATE="1" ICON="data:image/png;base64,iVBO" TAGS="x,y">Site A</A>)"
        << QStringList{"A:https://a.example/|Site A|"};
    QTest::newRow("letter case kept, searched without it")
        << R"(<a Href="HTTP://B.example/Path">Mixed Case</a>)"
        << QStringList{"A:HTTP://B.example/Path|Mixed Case|"};
    // An address without a scheme can't be used away from its page, so it gives no finding, and
    // the search goes on to the next anchor in the line.
    QTest::newRow("relative link is passed over")
        << R"(<a href="/local">L</a> <a href="http://c.example/">C</a>)"
        << QStringList{"A:http://c.example/|C|"};
    QTest::newRow("place in the document is passed over")
        << R"(<a href="#top">Top</a><a href="http://c.example/">C</a>)"
        << QStringList{"A:http://c.example/|C|"};
    // The colon alone would make "#x:y" look like an address with a scheme, so the leading hash
    // has to rule it out.
    QTest::newRow("hash with a colon is passed over too")
        << R"(<a href="#x:y">X</a><a href="http://c.example/">C</a>)"
        << QStringList{"A:http://c.example/|C|"};
    // Site info runs to the end of the line with its markup kept, so the first anchor's contains
    // the whole second anchor. That one must still be found on its own, so the search can't resume
    // after the site info.
    QTest::newRow("two absolute anchors")
        << R"(<a href="http://a.example/">A</a> about a <a href="http://b.example/">B</a><br>)"
        << QStringList{R"(A:http://a.example/|A|about a <a href="http://b.example/">B</a><br>)",
                       "A:http://b.example/|B|"};
    // Blanks are skipped before looking at the first character. Here it is "<", so the rest is
    // dropped, "words" included.
    QTest::newRow("text after the anchor beginning with markup is no site info")
        << R"(<a href="http://a.example/">A</a>   <br> words)" << QStringList{"A:http://a.example/|A|"};
    // Only one line is seen at a time, so a description without its closing tag ends with the
    // line.
    QTest::newRow("closing tag on the next line") << R"(<a href="http://a.example/">Site A goes on)"
                                                  << QStringList{"A:http://a.example/|Site A goes on|"};
    QTest::newRow("markup inside the description stays") << R"(<a href="http://a.example/"><b>Bold</b> A</a>)"
                                                         << QStringList{"A:http://a.example/|<b>Bold</b> A|"};
    // A rule gives a heading with empty text, which differs from no finding: it clears the guess
    // instead of leaving the earlier one in place.
    QTest::newRow("horizontal rule blanks the guess") << "<HR>" << QStringList{"H:"};
    QTest::newRow("rule then text sets the guess to the text")
        << "<hr>After the rule" << QStringList{"H:After the rule"};
    QTest::newRow("heading before the anchor on one line")
        << R"(<H1>Tools</H1><A HREF="ftp://t.example/">T</A>)"
        << QStringList{"H:Tools", "A:ftp://t.example/|T|"};
    QTest::newRow("anchor before the heading") << R"(<A HREF="ftp://t.example/">T</A><H3>Later</H3>)"
                                               << QStringList{"A:ftp://t.example/|T|", "H:Later"};
    QTest::newRow("several headings before an anchor")
        << R"(<H1>Menu</H1><DL><DT><H3>News</H3><DL><DT><A HREF="http://n.example/">N</A>)"
        << QStringList{"H:Menu", "H:News", "A:http://n.example/|N|"};
    // The tag never ends, so no text can follow it; the result is an empty heading and "class=x"
    // isn't taken for its text.
    QTest::newRow("heading without a closing angle") << "<h3 class=x" << QStringList{"H:"};
    QTest::newRow("heading leading blanks stripped") << "<h2>   Spaced</h2>" << QStringList{"H:Spaced"};
    // References are decoded in all four fields: heading, address, description and site info. The
    // decoded "<" of "Café <3" must stay text and not be read as the start of a tag.
    QTest::newRow("character references decoded")
        << R"(<DT><H3>R&amp;D</H3><A HREF="http://a.example/?a=1&amp;b=2">Caf&eacute; &lt;3</A> &#8212; note)"
        << QStringList{"H:R&D", QString::fromUtf8("A:http://a.example/?a=1&b=2|Café <3|— note")};
    QTest::newRow("non-ascii title")
        << QString::fromUtf8(R"(<A HREF="http://x.example/">Ελληνικά 日本語</A>)")
        << QStringList{QString::fromUtf8("A:http://x.example/|Ελληνικά 日本語|")};
    QTest::newRow("unquoted href ends at the end of its tag")
        << R"(<a href=http://u.example/>U</a> <a href="http://q.example/">Q</a>)"
        << QStringList{"A:http://u.example/|U|", "A:http://q.example/|Q|"};
    QTest::newRow("unquoted href ends at a blank")
        << R"(<A HREF=http://u.example/p?a=1 ADD_DATE=1>U</A>)" << QStringList{"A:http://u.example/p?a=1|U|"};
    // "hreflang" begins with "href" but must not match it. The tag is a <link>, so an href counts
    // outside <a> too, here with an empty description.
    QTest::newRow("hreflang is no href")
        << R"(<link hreflang="en" href="http://l.example/">)" << QStringList{"A:http://l.example/||"};
    // With no closing quote the end of the address is unknown, so there is no finding at all,
    // rather than an address with markup in it.
    QTest::newRow("href without its closing quote") << R"(<a href="http://a.example/>A</a>)" << QStringList{};
    QTest::newRow("blank address") << R"(<a href="  ">A</a>)" << QStringList{};
    QTest::newRow("mailto address") << R"(<a href="mailto:me@example.com">Me</a>)"
                                    << QStringList{"A:mailto:me@example.com|Me|"};
    QTest::newRow("blanks around the equals sign")
        << R"(<a href = "http://s.example/">S</a>)" << QStringList{"A:http://s.example/|S|"};
    QTest::newRow("nothing") << "<DL><p>" << QStringList{};
}

void tst_HtmlLineReader::findings()
{
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    QCOMPARE(shown(readHtmlLine(line, BookmarkFile::NotDeclared).findings), expected);
}

// "known" is what the caller passes in; the other columns are what the line must report. A
// description can be present and still empty, hence the separate hasDescription.
void tst_HtmlLineReader::bookmarkLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("declares");
    QTest::addColumn<bool>("hasDescription");
    QTest::addColumn<QString>("description");

    QTest::newRow("doctype") << "<!DOCTYPE NETSCAPE-Bookmark-file-1>" << false << true << false << "";
    QTest::newRow("doctype in lower case")
        << "<!doctype netscape-bookmark-file-1>" << false << true << false << "";
    QTest::newRow("html doctype") << "<!DOCTYPE html>" << false << false << false << "";
    // Blanks before <DD> are allowed, and the description ends at an upper-case <BR>. The next row
    // shows that a lower-case <br> is kept as part of the text.
    QTest::newRow("dd in a bookmark file")
        << "    <DD>All about A<BR>more words" << true << false << true << "All about A";
    QTest::newRow("dd in lower case, br in lower case kept")
        << "<dd>About<br>more" << true << false << true << "About<br>more";
    QTest::newRow("dd decoded") << "<DD>Fish &amp; chips" << true << false << true << "Fish & chips";
    // The same text as above without the bookmark file: <DD> is ordinary HTML there and gives no
    // description.
    QTest::newRow("dd outside a bookmark file") << "<DD>All about A" << false << false << false << "";
    // An empty <DD> still counts as a description, so the optional holds an empty text and isn't
    // unset.
    QTest::newRow("empty dd") << "<DD>" << true << false << true << "";
}

void tst_HtmlLineReader::bookmarkLines()
{
    QFETCH(QString, line);
    QFETCH(bool, known);
    QFETCH(bool, declares);
    QFETCH(bool, hasDescription);
    QFETCH(QString, description);
    const HtmlLine read = readHtmlLine(line, known ? BookmarkFile::Declared : BookmarkFile::NotDeclared);
    QCOMPARE(read.declaresBookmarkFile, declares);
    QCOMPARE(read.bookmarkDescription.has_value(), hasDescription);
    // Read only where one is expected; the comparison above has already left the function if the
    // optional doesn't agree.
    if (hasDescription)
        QCOMPARE(*read.bookmarkDescription, description);
}

// Each field gets more than its width: a heading of 40 characters is cut to 30, an address of 317
// (17 and 300) to 255, a description of 150 to 100 and site info of 1200 to 1000. Cutting must not
// move the place where reading goes on, or the fields after it would be wrong.
void tst_HtmlLineReader::fieldsAreCutToTheirWidths()
{
    const QString location = QStringLiteral("http://w.example/") + QString(300, QLatin1Char('p'));
    const QString heading = QStringLiteral("<H3>") + QString(40, QLatin1Char('h')) + QStringLiteral("</H3>");
    const QString line = heading + QStringLiteral("<A HREF=\"") + location + QStringLiteral("\">") +
                         QString(150, QLatin1Char('d')) + QStringLiteral("</A>") +
                         QString(1200, QLatin1Char('s'));
    const std::vector<HtmlFinding> found = readHtmlLine(line, BookmarkFile::NotDeclared).findings;
    QCOMPARE(found.size(), std::size_t(2));
    QCOMPARE(found[0].heading, QString(30, QLatin1Char('h')));
    QCOMPARE(found[1].anchor.location, location.left(255));
    QCOMPARE(found[1].anchor.description, QString(100, QLatin1Char('d')));
    QCOMPARE(found[1].anchor.siteInfo, QString(1000, QLatin1Char('s')));
}

void tst_HtmlLineReader::tagsAndKeyword_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("keyword");

    QTest::newRow("Shaarli and linkding")
        << R"(<DT><A HREF="https://a.example/" ADD_DATE="1" PRIVATE="0" TAGS="dev,c++, tools">A</A>)"
        << "A" << QStringList{"dev", "c++", "tools"} << "";
    QTest::newRow("keyword of our own export")
        << R"(<DT><A HREF="https://a.example/" SHORTCUTURL="ax" TAGS="x">A</A>)"
        << "A" << QStringList{"x"} << "ax";
    // Attributes count wherever they stand in the tag, so the reader has to look back from the
    // href to the start of its tag.
    QTest::newRow("attributes before the href")
        << R"(<a tags="one,two" shortcuturl="kw" href="https://a.example/">A</a>)"
        << "A" << QStringList{"one", "two"} << "kw";
    // Repeats are dropped by exact text: the second "R&D" goes, "r&d" stays because its case
    // differs, and the empty parts after the last commas vanish.
    QTest::newRow("references decoded, repeats dropped")
        << R"(<A HREF="https://a.example/" TAGS="R&amp;D,r&amp;d,R&amp;D,,">A</A>)"
        << "A" << QStringList{"R&D", "r&d"} << "";
    // Both ">" inside the quoted ICON belong to the value. Ending the tag at the first would lose
    // TAGS and put the rest of the icon into the title.
    QTest::newRow("a quoted angle bracket does not end the tag")
        << R"(<A HREF="https://a.example/" ICON="data:image/svg+xml,<svg></svg>" TAGS="s">Title</A>)"
        << "Title" << QStringList{"s"} << "";
    // Here the quote never closes, so waiting for its end would swallow the title; the tag ends at
    // the first ">" instead.
    QTest::newRow("a quote that does not close: the first angle bracket ends the tag")
        << R"(<A HREF="https://a.example/" TITLE='open>Title</A>)"
        << "Title" << QStringList{} << "";
    QTest::newRow("attributes of an earlier tag are not the anchor's")
        << R"(<H3 TAGS="folder">F</H3><A HREF="https://a.example/">A</A>)"
        << "A" << QStringList{} << "";
    QTest::newRow("unquoted values") << R"(<A HREF=https://a.example/ TAGS=a,b SHORTCUTURL=k>A</A>)"
                                     << "A" << QStringList{"a", "b"} << "k";
}

void tst_HtmlLineReader::tagsAndKeyword()
{
    QFETCH(QString, line);
    QFETCH(QString, description);
    QFETCH(QStringList, tags);
    QFETCH(QString, keyword);
    const std::vector<HtmlFinding> found = readHtmlLine(line, BookmarkFile::Declared).findings;
    // The last finding is taken because the row with a folder before its anchor gives a heading
    // first.
    QCOMPARE(found.back().kind, HtmlFinding::Kind::Anchor);
    QCOMPARE(found.back().anchor.location, QStringLiteral("https://a.example/"));
    QCOMPARE(found.back().anchor.description, description);
    QCOMPARE(found.back().anchor.tags, tags);
    QCOMPARE(found.back().anchor.keyword, keyword);
}

// List marks show where a folder's contents begin and end, so their order among the other findings
// matters: "H<A>" is a folder, its list opened, one bookmark, the list closed.
void tst_HtmlLineReader::listsInABookmarkFile_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("bookmarkFile");
    QTest::addColumn<QString>("kinds"); // H heading, A anchor, < list start, > list end

    QTest::newRow("a folder and its list")
        << R"(<DT><H3>F</H3><DL><p><DT><A HREF="http://a.example/">A</A></DL><p>)" << true << "H<A>";
    QTest::newRow("lists in lower case") << "<dl><p></dl>" << true << "<>";
    // The whole tag name has to match, so "dlx" must not be taken for "dl".
    QTest::newRow("other tags beginning dl are no lists") << "<dlx></dlx>" << true << "";
    QTest::newRow("not in another HTML document") << "<DL><DT><H3>F</H3></DL>" << false << "H";
}

void tst_HtmlLineReader::listsInABookmarkFile()
{
    QFETCH(QString, line);
    QFETCH(bool, bookmarkFile);
    QFETCH(QString, kinds);
    QString got;
    for (const HtmlFinding& f :
         readHtmlLine(line, bookmarkFile ? BookmarkFile::Declared : BookmarkFile::NotDeclared).findings) {
        switch (f.kind) {
        case HtmlFinding::Kind::Heading:
            got += QLatin1Char('H');
            break;
        case HtmlFinding::Kind::Anchor:
            got += QLatin1Char('A');
            break;
        case HtmlFinding::Kind::ListStart:
            got += QLatin1Char('<');
            break;
        case HtmlFinding::Kind::ListEnd:
            got += QLatin1Char('>');
            break;
        // No row expects "-", so a passed-over finding makes the comparison fail instead of going
        // unnoticed.
        case HtmlFinding::Kind::PassedOver:
            got += QLatin1Char('-');
            break;
        }
    }
    QCOMPARE(got, kinds);
}

// A browser writes the favicon into the anchor: a megabyte of attribute before the title.
void tst_HtmlLineReader::longAnchorIsReadWhole()
{
    // 1 << 20 is 1048576 characters, so TAGS and the title lie over a megabyte behind the href.
    const QString icon = QStringLiteral("data:image/png;base64,") + QString(1 << 20, QLatin1Char('Q'));
    const QString anchor = QStringLiteral("<DT><A HREF=\"https://big.example/\" ADD_DATE=\"1\" ICON=\"") +
                           icon + QStringLiteral("\" TAGS=\"big\">The Title</A>");
    // The anchor stands twice in the line, so the second is found only if reading goes on
    // correctly after the first long one.
    const std::vector<HtmlFinding> found = readHtmlLine(anchor + anchor, BookmarkFile::Declared).findings;
    QCOMPARE(found.size(), std::size_t(2));
    for (const HtmlFinding& f : found) {
        QCOMPARE(f.anchor.location, QStringLiteral("https://big.example/"));
        QCOMPARE(f.anchor.description, QStringLiteral("The Title"));
        QCOMPARE(f.anchor.tags, QStringList{"big"});
    }
}

void tst_HtmlLineReader::anchorsGiveTheirKeywordAndTags_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("tags");
    QTest::newRow("as Firefox writes them")
        << R"(<DT><A HREF="https://a.example/" ADD_DATE="1" SHORTCUTURL="nw" TAGS="news,Daily reads">A</A>)"
        << "nw" << QStringList{"news", "Daily reads"};
    QTest::newRow("neither") << R"(<DT><A HREF="https://a.example/" ADD_DATE="1">A</A>)"
                             << "" << QStringList{};
    // The value " k " is trimmed to "k", and blanks around the equals sign are accepted.
    QTest::newRow("references decoded, blank tags left out")
        << R"(<a href="http://a.example/" tags="R&amp;D,,x" shortcuturl = " k ">A</a>)"
        << "k" << QStringList{"R&D", "x"};
    // "data-tags" and "xshortcuturl" end in the names looked for, so a name must match from its
    // start and not just at its end.
    QTest::newRow("another attribute's name ending so")
        << R"(<a href="http://a.example/" data-tags="no" xshortcuturl="no">A</a>)"
        << "" << QStringList{};
    // The text after </a> looks like an attribute but lies outside the tag, so it must not give
    // tags.
    QTest::newRow("only the anchor's own tag") << R"(<a href="http://a.example/">A</a> TAGS="no")"
                                               << "" << QStringList{};
}

void tst_HtmlLineReader::anchorsGiveTheirKeywordAndTags()
{
    QFETCH(QString, line);
    QFETCH(QString, keyword);
    QFETCH(QStringList, tags);
    const std::vector<HtmlFinding> found = readHtmlLine(line, BookmarkFile::Declared).findings;
    // Exactly one finding: neither the odd attributes nor the text behind the anchor may add
    // another.
    QCOMPARE(found.size(), std::size_t(1));
    QCOMPARE(found.front().anchor.keyword, keyword);
    QCOMPARE(found.front().anchor.tags, tags);
}

// Runs without any application object, which is enough because these tests use no event loop.
QTEST_APPLESS_MAIN(tst_HtmlLineReader)
#include "tst_HtmlLineReader.moc"
