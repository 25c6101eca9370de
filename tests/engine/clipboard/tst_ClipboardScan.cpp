/*
 * Gives clipboard texts to scanClipboardText and compares the locations and categories it finds.
 * The scan gets its text, the time and a test for stored locations from the caller, so no store or
 * clipboard is needed here. A helper named scan supplies a fixed time and a list in place of the
 * store, and shown() flattens each record to one line so that a data row can state it as text.
 * Links in anchors and locations in plain text go through the same call; further tests cover long
 * input, cut fields and the description made up for a location without words.
 */
#include "engine/clipboard/ClipboardScan.h"

#include "platform/TextField.h"

#include <QtTest>

using namespace zendrel;

namespace {

// A fixed time makes the generated descriptions predictable: 23:45 on this day reads as "MAR
// 14,2001 11:45PM".
const QDateTime kNow(QDate(2001, 3, 14), QTime(23, 45));

// Each found location as "location | description | category | keyword | site information".
QStringList shown(const ClipboardFind& find)
{
    // The rating has no place in this form; scan() checks it separately.
    QStringList out;
    for (const LocationRecord& r : find.locations)
        out << QStringList{r.location, r.description, r.category, r.keyword, r.siteInfo}.join(
            QStringLiteral(" | "));
    return out;
}

ClipboardFind scan(const QString& text, const QStringList& stored = {})
{
    return scanClipboardText(text, kNow, [&stored](const QString& location) {
        for (const QString& s : stored)
            if (keyFold(s) == keyFold(location))
                return true;
        return false;
    });
}

} // namespace

class tst_ClipboardScan : public QObject
{
    Q_OBJECT

private slots:
    void scan_data();
    void scan();
    void wholeTextIsScanned();
    void longDescriptionsAndLocationsAreCut();
    void description_data();
    void description();
};

void tst_ClipboardScan::scan_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QStringList>("categories");

    const QStringList clipboard{QStringLiteral("Clipboard")};
    // The start of the description given to a location that has no words of its own. The location
    // follows the closing blank.
    const QString added = QStringLiteral("Added from clipboard MAR 14,2001 11:45PM ");

    // The location ends at the blank, and the rest of the line is its description. The keyword is
    // the scheme as written, which the next row shows with "HTTP".
    QTest::newRow("plain location with words")
        << "see http://Example.com/Page some words here" << QStringList()
        << QStringList{"http://Example.com/Page | some words here | Clipboard | http | "} << clipboard;
    QTest::newRow("letter case of the marker does not matter")
        << "HTTP://A.example x" << QStringList() << QStringList{"HTTP://A.example | x | Clipboard | HTTP | "}
        << clipboard;
    QTest::newRow("www gets http in front")
        << "go to www.example.com now" << QStringList()
        << QStringList{"http://www.example.com | now | Clipboard | http | "} << clipboard;
    // The "www" inside this address must not start a location of its own or gain a second scheme.
    QTest::newRow("https keeps its scheme")
        << "https://www.example.com/a b" << QStringList()
        << QStringList{"https://www.example.com/a | b | Clipboard | https | "} << clipboard;
    QTest::newRow("location at the end of the text")
        << "the end: http://end.example" << QStringList()
        << QStringList{"http://end.example | " + added + "http://end.example | Clipboard | http | "}
        << clipboard;
    // A line break ends both location and description, so b.example has no words and gets the
    // generated text. A tab ends the location alone, and what follows it is still the description.
    QTest::newRow("lines end locations and descriptions")
        << "http://a.example first line\r\nsee http://b.example\nhttp://c.example\tafter a tab\n"
        << QStringList()
        << QStringList{"http://a.example | first line | Clipboard | http | ",
                       "http://b.example | " + added + "http://b.example | Clipboard | http | ",
                       "http://c.example | after a tab | Clipboard | http | "}
        << clipboard;
    // The keyword of a mail address keeps its colon, unlike "http" or "ftp".
    QTest::newRow("mailto and telnet")
        << "write mailto:me@example.com today" << QStringList()
        << QStringList{"mailto:me@example.com | today | Clipboard | mailto: | "} << clipboard;
    QTest::newRow("http comes first, so an ftp location before it is dropped")
        << "ftp://files.example/pub x http://b.example y ftp://later.example z" << QStringList()
        << QStringList{"http://b.example | y ftp://later.example z | Clipboard | http | ",
                       "ftp://later.example | z | Clipboard | ftp | "}
        << clipboard;
    // Without a location the category list stays empty too; "Clipboard" is named just when
    // something is to go under it.
    QTest::newRow("no marker") << "nothing to see here, <b>really</b>" << QStringList() << QStringList()
                               << QStringList();

    // The description comes from the link's text and the site information from the words after its
    // end tag; other attributes of the tag are ignored.
    QTest::newRow("link with text and site information")
        << R"(<A HREF="http://a.example/" ADD_DATE="1">Site A</A> a good site)" << QStringList()
        << QStringList{"http://a.example/ | Site A | Clipboard | http | a good site"} << clipboard;
    // The line break and blanks before <br> are skipped in the look for site information, and the
    // tag then ends it with nothing found.
    QTest::newRow("tag right after the link: no site information")
        << "<a href=\"http://a.example\">A</a>\n  <br>more text" << QStringList()
        << QStringList{"http://a.example | A | Clipboard | http | "} << clipboard;
    QTest::newRow("empty link text") << R"(<a href="ftp://f.example/x"></a>)" << QStringList()
                                     << QStringList{"ftp://f.example/x | " + added +
                                                    "ftp://f.example/x | Clipboard | ftp | "}
                                     << clipboard;
    // Runs of blanks and line breaks shrink to one blank, and those at either end are dropped.
    QTest::newRow("link text over lines reads as one line")
        << "<a href=\"http://a.example\">\n   Two\n   words\n</a>" << QStringList()
        << QStringList{"http://a.example | Two words | Clipboard | http | "} << clipboard;
    // The link to "#top:1" uses up the heading although it is passed over itself: "Docs" is listed
    // as a category, and the next link falls back to "Clipboard". The colon in the anchor does not
    // make it a location.
    QTest::newRow("relative link and in-page anchor are passed over")
        << R"(<a href="page.html">Page</a> <h2>Docs</h2><a href="#top:1">Top</a> <a href="http://b.example">B</a>)"
        << QStringList() << QStringList{"http://b.example | B | Clipboard | http | "}
        << QStringList{"Docs", "Clipboard"};
    QTest::newRow("heading for the link that follows it only")
        << "<h1>Tools</h1>\n<a href=\"http://a.example\">A</a>\n<a href=\"http://b.example\">B</a>"
        << QStringList()
        << QStringList{"http://a.example | A | Tools | http | ", "http://b.example | B | Clipboard | http | "}
        << QStringList{"Tools", "Clipboard"};
    // The heading's attributes are skipped and its reference is decoded. The list tags between
    // heading and link do not part the two.
    QTest::newRow("bookmark folder")
        << "<DT><H3 ADD_DATE=\"97\" LAST_MODIFIED=\"98\">News &amp; Views</H3>\n<DL><p>\n"
           "<DT><A HREF=\"http://n.example/\" ADD_DATE=\"99\">N</A>\n"
        << QStringList() << QStringList{"http://n.example/ | N | News & Views | http | "}
        << QStringList{"News & Views"};
    // Text after a rule serves as a heading even without heading tags, its leading blanks removed.
    QTest::newRow("rule followed by a title")
        << "<hr>  Links<a href=\"http://a.example\">A</a>" << QStringList()
        << QStringList{"http://a.example | A | Links | http | "} << QStringList{"Links"};
    QTest::newRow("other tags beginning with h are no heading")
        << "<html><head><a href=\"http://a.example\">A</a>" << QStringList()
        << QStringList{"http://a.example | A | Clipboard | http | "} << clipboard;
    QTest::newRow("empty heading leaves Clipboard")
        << "<h1></h1><a href=\"http://a.example\">A</a>" << QStringList()
        << QStringList{"http://a.example | A | Clipboard | http | "} << clipboard;
    // The first 30 characters end with the blank after "longer"; trimming it leaves 29.
    QTest::newRow("heading cut to 30")
        << "<h3>A heading that is much longer than thirty</h3><a href=\"http://a.example\">A</a>"
        << QStringList() << QStringList{"http://a.example | A | A heading that is much longer | http | "}
        << QStringList{"A heading that is much longer"};
    // Without a quote the address stops at ">", and blanks around "=" are allowed. The closing
    // "href" stands outside a tag, so it is plain text and becomes the second link's site
    // information.
    QTest::newRow("href without a quote ends at the end of its tag")
        << R"(<a href=http://x.example>X</a> <a href = "http://y.example">Y</a> href)" << QStringList()
        << QStringList{"http://x.example | X | Clipboard | http | ",
                       "http://y.example | Y | Clipboard | http | href"}
        << clipboard;
    QTest::newRow("href without a quote keeps a slash before the tag's end")
        << R"(<A HREF=http://nq.example.com/>NQ</A>)" << QStringList()
        << QStringList{"http://nq.example.com/ | NQ | Clipboard | http | "} << clipboard;
    // The blank ends the address, so the title attribute does not become part of it.
    QTest::newRow("href without a quote ends at a blank")
        << R"(<a href=http://b.example/p title=x>B</a>)" << QStringList()
        << QStringList{"http://b.example/p | B | Clipboard | http | "} << clipboard;
    // Only the kind of quote that opened the address closes it, so the double quotes inside are
    // kept.
    QTest::newRow("single quotes") << R"(<a href='http://q.example/"x"'>Q</a>)" << QStringList()
                                   << QStringList{R"(http://q.example/"x" | Q | Clipboard | http | )"}
                                   << clipboard;
    // Past the quote the address reads as plain text.
    QTest::newRow("unclosed quote") << R"(<a href="http://u.example>U</a>)" << QStringList()
                                    << QStringList{"http://u.example>U</a> | " + added +
                                                   "http://u.example>U</a> | Clipboard | http | "}
                                    << clipboard;
    // References are decoded in the address, the link text and the site information alike, be they
    // named, decimal or hexadecimal: "&#38;" gives "&" and "&#x27;" gives an apostrophe.
    QTest::newRow("references decoded")
        << R"(<a href="http://a.example/?x=1&amp;y=2&#38;z">Tom &amp; Jerry&#x27;s</a> &lt;3 &eacute;)"
        << QStringList()
        << QStringList{QString::fromUtf8(
               "http://a.example/?x=1&y=2&z | Tom & Jerry's | Clipboard | http | <3 é")}
        << clipboard;
    // With no end tag the text up to the end is the description, which leaves nothing for the site
    // information.
    QTest::newRow("link without its end tag")
        << R"(<a href="http://a.example">the rest)" << QStringList()
        << QStringList{"http://a.example | the rest | Clipboard | http | "} << clipboard;
    // The search for plain locations begins after the last link, so plain.example is not found.
    // The words after the link are its site information and are still searched, which yields
    // after.example as well.
    QTest::newRow("links are read before plain locations")
        << "http://plain.example x <a href=\"http://link.example\">L</a> http://after.example y"
        << QStringList()
        << QStringList{"http://link.example | L | Clipboard | http | http://after.example y",
                       "http://after.example | y | Clipboard | http | "}
        << clipboard;

    QTest::newRow("stored locations are passed over, letter case ignored")
        << "http://old.example a http://new.example b" << QStringList{"HTTP://OLD.example"}
        << QStringList{"http://new.example | b | Clipboard | http | "} << clipboard;
    // The first one found wins and keeps its description, "one".
    QTest::newRow("the same location twice in one text")
        << "http://a.example one\nHTTP://A.EXAMPLE two" << QStringList()
        << QStringList{"http://a.example | one | Clipboard | http | "} << clipboard;
    // The heading is reported even though its link yields no new location.
    QTest::newRow("a stored location still needs its category")
        << "<h1>Old</h1><a href=\"http://old.example\">O</a>" << QStringList{"http://old.example"}
        << QStringList() << QStringList{"Old"};
}

void tst_ClipboardScan::scan()
{
    QFETCH(QString, text);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, found);
    QFETCH(QStringList, categories);
    // The leading colons are needed: inside the class, the test function scan hides the helper of
    // the same name.
    const ClipboardFind find = ::scan(text, stored);
    QCOMPARE(shown(find), found);
    for (const LocationRecord& r : find.locations)
        QCOMPARE(r.rating, 0);
    QCOMPARE(find.categories, categories);
}

void tst_ClipboardScan::wholeTextIsScanned()
{
    // A bookmark file far longer than a screenful: every link counts, the last one too.
    QString text = QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<H1>Bookmarks</H1>\n<DL><p>\n");
    for (int i = 0; i < 3000; ++i) {
        // Every hundredth link gets a folder heading, from "Folder 0" before link 0 to "Folder 29"
        // before link 2900.
        if (i % 100 == 0)
            text += QStringLiteral("<DT><H3 ADD_DATE=\"1\">Folder %1</H3>\n<DL><p>\n").arg(i / 100);
        text += QStringLiteral("<DT><A HREF=\"http://site%1.example/\" ADD_DATE=\"1\">Site %1</A>\n").arg(i);
    }
    text += QStringLiteral("</DL><p>\nhttp://plain.example/at/the/end");
    const ClipboardFind find = ::scan(text);
    // The 3000 links and the plain location after them.
    QCOMPARE(find.locations.size(), 3001u);
    // Two headings stand before the first link, "Bookmarks" and "Folder 0", and the first of them
    // is taken.
    QCOMPARE(find.locations[0].category, QStringLiteral("Bookmarks"));
    QCOMPARE(find.locations[100].category, QStringLiteral("Folder 1"));
    // Link 100 has used up "Folder 1", so link 101 has no heading left.
    QCOMPARE(find.locations[101].category, QStringLiteral("Clipboard"));
    QCOMPARE(find.locations[2999].location, QStringLiteral("http://site2999.example/"));
    QCOMPARE(find.locations[2999].description, QStringLiteral("Site 2999"));
    // The text ends without a line break, and its last location is still complete.
    QCOMPARE(find.locations[3000].location, QStringLiteral("http://plain.example/at/the/end"));
    // "Bookmarks", "Clipboard" and "Folder 1" to "Folder 29" make 31; "Folder 0" lost its link to
    // "Bookmarks".
    QCOMPARE(find.categories.size(), 31);
}

void tst_ClipboardScan::longDescriptionsAndLocationsAreCut()
{
    const QString longPath = QString(300, QLatin1Char('p'));
    const QString words = QString(150, QLatin1Char('w'));
    // Each part is longer than its field: 150 characters of link text, 1200 of site information
    // and a plain location with a path of 300.
    const ClipboardFind find =
        ::scan(QStringLiteral("<a href=\"http://b.example\">") + words + QStringLiteral("</a>") +
               QString(1200, QLatin1Char('s')) + QStringLiteral("\nhttp://a.example/") + longPath +
               QLatin1Char(' ') + words);
    QCOMPARE(find.locations.size(), 2u);
    QCOMPARE(find.locations[0].description, words.left(100));
    QCOMPARE(find.locations[0].siteInfo, QString(1000, QLatin1Char('s')));
    QCOMPARE(find.locations[1].location, (QStringLiteral("http://a.example/") + longPath).left(255));
    // The 62 path characters cut off the location do not slip into the description, which starts
    // at the words after the blank.
    QCOMPARE(find.locations[1].description, words.left(100));
}

void tst_ClipboardScan::description_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("description");
    QTest::newRow("evening") << kNow << "Added from clipboard MAR 14,2001 11:45PM http://x";
    // Hour 0 is written as 12 with AM. Day and hour have no leading zero, but minutes keep two
    // digits.
    QTest::newRow("just after midnight")
        << QDateTime(QDate(2026, 1, 5), QTime(0, 7)) << "Added from clipboard JAN 5,2026 12:07AM http://x";
    // Hour 12 stays 12 and turns to PM.
    QTest::newRow("noon") << QDateTime(QDate(1999, 12, 31), QTime(12, 0))
                          << "Added from clipboard DEC 31,1999 12:00PM http://x";
    QTest::newRow("morning") << QDateTime(QDate(2010, 7, 4), QTime(9, 30))
                             << "Added from clipboard JUL 4,2010 9:30AM http://x";
}

void tst_ClipboardScan::description()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, description);
    QCOMPARE(clipboardDescription(now, QStringLiteral("http://x")), description);
    const QString longLocation = QStringLiteral("http://") + QString(200, QLatin1Char('l'));
    // The limit of 100 covers the opening words and the location together, so this location of 207
    // characters loses its end.
    QCOMPARE(clipboardDescription(now, longLocation).size(), 100);
}

QTEST_GUILESS_MAIN(tst_ClipboardScan)
#include "tst_ClipboardScan.moc"
