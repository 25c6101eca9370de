/*
 * Checks which addresses are found in one line of plain text, and what description and site
 * information go with each. Every row is a line and the flattened results, compared as a list, so
 * the order and number of locations count too. Three kinds of line have rules of their own:
 * running text, a line with an HTML anchor, and a OneTab line, which starts with an address
 * followed by a bar.
 */
#include "engine/import/PlainTextReader.h"

#include <QtTest>

using namespace zendrel;

namespace {

// "location|description|site info" for each location found.
QStringList shown(const std::vector<FoundLocation>& found)
{
    QStringList out;
    for (const FoundLocation& f : found)
        out << f.location + QLatin1Char('|') + f.description + QLatin1Char('|') + f.siteInfo;
    return out;
}

} // namespace

class tst_PlainTextReader : public QObject
{
    Q_OBJECT

private slots:
    void locations_data();
    void locations();
};

void tst_PlainTextReader::locations_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("nothing") << "no locations here" << QStringList{};
    QTest::newRow("one at the end") << "see http://a.example/x" << QStringList{"http://a.example/x||"};
    // In running text, what follows the address fills both fields.
    QTest::newRow("the rest is description and site info")
        << "http://a.example/ the home page" << QStringList{"http://a.example/|the home page|the home page"};
    // The rest of the line goes to the first location although it holds another address, and the
    // search still goes on into it. The comma belongs neither to the address nor to the
    // description.
    QTest::newRow("comma, and, then ftp")
        << "http://a.example/, and ftp://f.example/pub"
        << QStringList{"http://a.example/|and ftp://f.example/pub|and ftp://f.example/pub",
                       "ftp://f.example/pub||"};
    QTest::newRow("every scheme marker")
        << "telnet://t.example news://n.example gopher://g.example"
        << QStringList{
               "telnet://t.example|news://n.example gopher://g.example|news://n.example gopher://g.example",
               "news://n.example|gopher://g.example|gopher://g.example", "gopher://g.example||"};
    // The markers are matched in small letters only, unlike the "a href" further down.
    QTest::newRow("markers in capitals are not found") << "HTTP://A.EXAMPLE/ and Ftp://x" << QStringList{};
    QTest::newRow("query, fragment and friends")
        << "http://a.example/p_a-t~h/?q=1&r=%20#frag+x;y@z!$*"
        << QStringList{"http://a.example/p_a-t~h/?q=1&r=%20#frag+x;y@z!$*||"};
    QTest::newRow("angle bracket ends it") << "<http://a.example/>" << QStringList{"http://a.example/||"};
    QTest::newRow("sentence end left out") << "Go to http://a.example/page. Then stop."
                                           << QStringList{"http://a.example/page|Then stop.|Then stop."};
    // The bracket opened inside the address keeps its partner, while the full stop and the outer
    // closing bracket are dropped, and do not turn up as a description either.
    QTest::newRow("brackets kept when they belong")
        << "(see http://example.com/a_(b).)" << QStringList{"http://example.com/a_(b)||"};
    QTest::newRow("bracket around it left out")
        << "(http://example.com/x)" << QStringList{"http://example.com/x||"};
    QTest::newRow("quote ends it") << "\"http://q.example/\" quoted"
                                   << QStringList{"http://q.example/|quoted|quoted"};
    // The anchor's text becomes the description and what follows the anchor the site information.
    // The later address stays part of that text and is not listed as a location.
    QTest::newRow("a href read by the anchor rules")
        << R"(Links: <A HREF="http://h.example/">H</A> http://later.example/)"
        << QStringList{"http://h.example/|H|http://later.example/"};
    QTest::newRow("a href in any letter case")
        << R"(a HrEf="http://h.example/">H</a>)" << QStringList{"http://h.example/|H|"};
    // An address before the anchor is read as running text, with the raw markup as its rest, and
    // the anchor then gives a location of its own.
    QTest::newRow("marker before a href")
        << R"(http://m.example/ <a href="http://h.example/">H</a>)"
        << QStringList{
               R"(http://m.example/|<a href="http://h.example/">H</a>|<a href="http://h.example/">H</a>)",
               "http://h.example/|H|"};
    QTest::newRow("non-ascii letter ends it")
        << QString::fromUtf8("http://a.example/caf\u00e9") << QStringList{"http://a.example/caf||"};
    QTest::newRow("marker alone") << "http://" << QStringList{"http://||"};
    QTest::newRow("https is a marker")
        << "see https://example.com/a now" << QStringList{"https://example.com/a|now|now"};
    QTest::newRow("https before http")
        << "https://s.example/ and http://p.example/"
        << QStringList{"https://s.example/|and http://p.example/|and http://p.example/",
                       "http://p.example/||"};
    // Only the first bar divides: later ones stay in the title, and the site information is left
    // empty.
    QTest::newRow("OneTab line") << "https://one.example/page?id=1 | The Page | Site"
                                 << QStringList{"https://one.example/page?id=1|The Page | Site|"};
    QTest::newRow("OneTab title holding an address is one location")
        << "http://a.example/ | About http://b.example/"
        << QStringList{"http://a.example/|About http://b.example/|"};
    QTest::newRow("OneTab line with leading blanks")
        << "  https://one.example/ | T" << QStringList{"https://one.example/|T|"};
    // With a word before the address the bar is ordinary text, so it stays at the head of both
    // fields.
    QTest::newRow("a bar later in the line is no OneTab line")
        << "see https://x.example/ | y" << QStringList{"https://x.example/|| y|| y"};
}

void tst_PlainTextReader::locations()
{
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    QCOMPARE(shown(readPlainTextLine(line)), expected);
}

QTEST_APPLESS_MAIN(tst_PlainTextReader)
#include "tst_PlainTextReader.moc"
