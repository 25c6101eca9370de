/*
 * Runs the export layouts on one location at a time and searches the text they produce. The
 * layouts write into sinks held in memory, one for the main document and one for the separate
 * pages of the frame set, so the tests read no files back. Two tests call the functions for link
 * targets and bidirectional text directly; the others look for exact markup in the collected
 * lines. For these, a layout is taken through a whole export, from head to tail, with a single
 * block.
 */
#include "engine/export/BookmarkFileLayout.h"
#include "engine/export/HtmlEscape.h"
#include "engine/export/HtmlFrameLayout.h"
#include "engine/export/HtmlSimpleLayout.h"
#include "engine/export/HtmlTableLayout.h"

#include <QtTest>

#include <memory>

using namespace zendrel;

namespace {

class Lines : public LineSink
{
public:
    void addLine(const QString& line) override { lines << line; }
    QStringList lines;
};

// The frame set's pages, each a list of lines by its name.
class Pages : public PageSink
{
public:
    // Names are kept in the order of opening, which the map below cannot tell because it sorts by
    // name. The frame set test relies on that order.
    void openPage(const QString& name, Page) override
    {
        m_open = name;
        names << name;
    }
    // Lines go to the page opened last. A line that came after closePage would land under the
    // empty name, not on the page just closed.
    void addLine(const QString& line) override { pages[m_open] << line; }
    void closePage() override { m_open.clear(); }
    QStringList names;
    QMap<QString, QStringList> pages;

private:
    QString m_open;
};

// The category is the same for each record, so tests that need another one overwrite it
// afterwards.
LocationRecord location(const QString& address, const QString& description)
{
    LocationRecord r;
    r.location = address;
    r.description = description;
    r.category = QStringLiteral("Tools");
    return r;
}

// Every line one layout writes for one location in one block.
QStringList written(ExportType type, const LocationRecord& record, Pages* pages = nullptr)
{
    Lines document;
    // Stands in when the caller does not ask for the pages. Both sinks are declared before the
    // layout, which holds on to them, so they are destroyed after it.
    Pages ownPages;
    ExportOptions options;
    options.fileName = QStringLiteral("Sites.htm");
    options.type = type;
    // Switched on so that the site info text is written too; the test for bidirectional controls
    // looks for it.
    options.siteInfo = true;
    std::unique_ptr<ExportLayout> layout;
    switch (type) {
    case ExportType::HtmlTable:
        layout = std::make_unique<HtmlTableLayout>(document, options);
        break;
    case ExportType::HtmlSimple:
        layout = std::make_unique<HtmlSimpleLayout>(document, options);
        break;
    case ExportType::HtmlFrame:
        layout = std::make_unique<HtmlFrameLayout>(document, pages ? *pages : ownPages, options);
        break;
    default:
        // The bookmark file gets here; its layout takes no options and writes to the document
        // alone.
        layout = std::make_unique<BookmarkFileLayout>(document);
    }
    layout->head(DocumentHead{QString(), {}, QDate(2027, 1, 3)});
    BlockOpening block;
    // The block carries the record's own category, so a category changed by a test also shows up
    // in the block's heading.
    block.category = record.category;
    layout->openBlock(block);
    layout->location(record);
    layout->closeBlock(QString(), BlockEnd::EndOfRun);
    layout->index();
    layout->tail({});
    return document.lines;
}

} // namespace

// The HTML pages link only addresses that cannot run code, and keep text with bidirectional controls
// from reordering the page; the frame set links its pages where they are.
class tst_HtmlSafety : public QObject
{
    Q_OBJECT

private slots:
    void linkTargets_data();
    void linkTargets();
    void bidiIsolation_data();
    void bidiIsolation();
    void unsafeAddressesAreText_data();
    void unsafeAddressesAreText();
    void bookmarkFileKeepsEveryLink();
    void textWithBidiControlsIsIsolated();
    void frameSetLinksItsPagesRelatively_data();
    void frameSetLinksItsPagesRelatively();
};

void tst_HtmlSafety::linkTargets_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("safe");
    QTest::newRow("http") << "http://www.kde.org/" << true;
    QTest::newRow("https, capitals") << "HTTPS://qt.io" << true;
    QTest::newRow("ftp") << "ftp://ftp.debian.org" << true;
    QTest::newRow("mailto") << "mailto:me@example.org" << true;
    QTest::newRow("news") << "news:comp.lang.c" << true;
    QTest::newRow("file") << "file:///home/me/notes.html" << true;
    QTest::newRow("relative") << "notes/today.html" << true;
    QTest::newRow("no scheme, colon later") << "www.example.org/a:b" << true;
    QTest::newRow("blank") << "" << true;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("javascript, capitals") << "JavaScript:alert(1)" << false;
    // Browsers strip leading blanks and control characters from an address and drop tabs and line
    // breaks inside it. This row and the two after it would therefore run as javascript: in a
    // browser, though a plain comparison of the first characters would not find that scheme.
    QTest::newRow("leading blanks and controls") << QStringLiteral(" \x01\tjavascript:alert(1)") << false;
    QTest::newRow("tab inside the scheme") << "java\tscript:alert(1)" << false;
    QTest::newRow("line break inside the scheme") << "java\nscript:alert(1)" << false;
    QTest::newRow("data") << "data:text/html,<script>alert(1)</script>" << false;
    QTest::newRow("vbscript") << "vbscript:msgbox(1)" << false;
    // The letter before the colon reads as a scheme named C, which is not among those that may be
    // linked.
    QTest::newRow("a drive letter") << "C:\\Tools\\run.exe" << false;
    QTest::newRow("unknown scheme") << "chrome://settings" << false;
}

void tst_HtmlSafety::linkTargets()
{
    QFETCH(QString, address);
    QFETCH(bool, safe);
    QCOMPARE(isSafeLinkTarget(address), safe);
}

void tst_HtmlSafety::bidiIsolation_data()
{
    // In order: first strong isolate and its closer, right-to-left override and the closer for
    // overrides, right-to-left isolate. The expected texts are wrapped in the first pair as soon
    // as the input holds one of these controls.
    const QString fsi(QChar(0x2068));
    const QString pdi(QChar(0x2069));
    const QString rlo(QChar(0x202E));
    const QString pdf(QChar(0x202C));
    const QString rli(QChar(0x2067));
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Qt sources"
                           << "Qt sources";
    // The override is closed before the outer isolate ends, so the added closers come in reverse
    // order of the openers.
    QTest::newRow("an override left open") << "gpj." + rlo + "exe" << fsi + "gpj." + rlo + "exe" + pdf + pdi;
    QTest::newRow("a closed override") << rlo + "ab" + pdf + "c" << fsi + rlo + "ab" + pdf + "c" + pdi;
    // Both closers are dropped, as a stray one could end the wrapper too early. The text is still
    // wrapped, although nothing is left in it to close.
    QTest::newRow("a closer without an opener goes") << "a" + pdi + "b" + pdf << fsi + "ab" + pdi;
    // The inner closing isolate ends both the right-to-left isolate and the override inside it.
    // Only the last override is still open, so one override closer is added, not two.
    QTest::newRow("an isolate closes what it holds")
        << rli + rlo + "x" + pdi + rlo << fsi + rli + rlo + "x" + pdi + rlo + pdf + pdi;
    // A right-to-left mark opens nothing and needs no closer, but it can affect neighbouring text,
    // so the wrapper is added.
    QTest::newRow("a mark alone") << QStringLiteral("a\u200Fb") << fsi + QStringLiteral("a\u200Fb") + pdi;
}

void tst_HtmlSafety::bidiIsolation()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(isolatedBidi(text), shown);
}

void tst_HtmlSafety::unsafeAddressesAreText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("entry"); // as the location's line shows it
    // The line a layout writes for a location, with %1 for the entry itself. The table and the
    // frame layout share one form; the simple layout writes a bare list item.
    const QList<std::pair<ExportType, QString>> layouts{{ExportType::HtmlTable, "<tr><td><li>%1</li></td>"},
                                                        {ExportType::HtmlSimple, "<li>%1</li>"},
                                                        {ExportType::HtmlFrame, "<tr><td><li>%1</li></td>"}};
    for (const auto& [type, line] : layouts) {
        // The number of the export type goes in front of the row names, which would otherwise be
        // repeated for each layout.
        const QByteArray name = QByteArray::number(int(type)) + ' ';
        // An address that is not linked follows the description in brackets, escaped like other
        // text; without a description, as in the next row, it stands alone.
        QTest::newRow(name + "javascript")
            << int(type) << "javascript:alert(\"x\")"
            << "Run me" << line.arg("Run me (javascript:alert(&quot;x&quot;))");
        QTest::newRow(name + "data, no description") << int(type) << "data:text/html,<b>x"
                                                     << "" << line.arg("data:text/html,&lt;b&gt;x");
        // The leading blank is kept in the shown text, while the check of the scheme looks past
        // it.
        QTest::newRow(name + "vbscript") << int(type) << " vbscript:run"
                                         << "VB" << line.arg("VB ( vbscript:run)");
        QTest::newRow(name + "http stays a link") << int(type) << "http://kde.org/"
                                                  << "KDE" << line.arg("<a href=\"http://kde.org/\">KDE</a>");
        QTest::newRow(name + "relative stays a link")
            << int(type) << "notes.html"
            << "" << line.arg("<a href=\"notes.html\">notes.html</a>");
    }
}

void tst_HtmlSafety::unsafeAddressesAreText()
{
    QFETCH(int, type);
    QFETCH(QString, address);
    QFETCH(QString, description);
    QFETCH(QString, entry);
    Pages pages;
    const QStringList lines = written(ExportType(type), location(address, description), &pages);
    // This matches a whole line of the list, not a part of one, so extra markup around the entry
    // fails the test too.
    QVERIFY2(lines.contains(entry), qPrintable(lines.join(QLatin1Char('\n'))));
    // The frame set spreads its output over the document and its pages, so both are searched for a
    // link that should not be there.
    QStringList everything = lines;
    for (const QStringList& page : pages.pages)
        everything << page;
    if (!isSafeLinkTarget(address)) {
        const QString all = everything.join(QLatin1Char('\n'));
        // Four characters are enough to recognise the address, such as href="java or href="data.
        // The second check finds a link that kept a leading blank.
        QVERIFY(!all.contains(QStringLiteral("href=\"") + address.trimmed().left(4)));
        QVERIFY(!all.contains(QStringLiteral("href=\" ") + address.trimmed().left(4)));
    }
    // The frame layout puts the entry in two places: in the document as a table cell and on the
    // first category page as a bare list item. Cutting <tr><td> from the front and </td> from the
    // end of the expected line leaves <li>...</li>. A missing page gives an empty list and fails
    // here.
    if (ExportType(type) == ExportType::HtmlFrame)
        QVERIFY(
            pages.pages.value(QStringLiteral("Sites_m.htm"))
                .contains(
                    entry.mid(QStringLiteral("<tr><td>").size()).chopped(QStringLiteral("</td>").size())));
}

// Bookmarklets are a browser's feature: the bookmark file keeps every address a link.
void tst_HtmlSafety::bookmarkFileKeepsEveryLink()
{
    const QStringList lines = written(ExportType::BookmarkFile,
                                      location(QStringLiteral("javascript:alert(1)"), QStringLiteral("Run")));
    QVERIFY2(lines.join(QLatin1Char('\n')).contains(QStringLiteral("HREF=\"javascript:alert(1)\"")),
             qPrintable(lines.join(QLatin1Char('\n'))));
}

void tst_HtmlSafety::textWithBidiControlsIsIsolated()
{
    // Shown with the override in force, the part after the blank reads exe.pdf instead of fdp.exe.
    // The closers must follow inside the link text, before </a>.
    const QString rlo(QChar(0x202E));
    const QString isolated = QChar(0x2068) + QStringLiteral("Invoice ") + rlo + QStringLiteral("fdp.exe") +
                             QChar(0x202C) + QChar(0x2069);
    LocationRecord r = location(QStringLiteral("http://x.example/"),
                                QStringLiteral("Invoice ") + rlo + QStringLiteral("fdp.exe"));
    // Category and site info end up in other places than the description, so each field that is
    // written gets its own override.
    r.category = QStringLiteral("Mail ") + rlo;
    r.siteInfo = rlo + QStringLiteral("info");
    for (const ExportType type : {ExportType::HtmlTable, ExportType::HtmlSimple, ExportType::HtmlFrame}) {
        Pages pages;
        const QStringList lines = written(type, r, &pages);
        const QString all = lines.join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QStringLiteral("<a href=\"http://x.example/\">") + isolated +
                              QStringLiteral("</a>")),
                 qPrintable(all));
        QVERIFY(all.contains(QChar(0x2068) + QStringLiteral("Mail ") + rlo + QChar(0x202C) + QChar(0x2069)));
        QVERIFY(all.contains(QChar(0x2068) + rlo + QStringLiteral("info") + QChar(0x202C) + QChar(0x2069)));
        // No override is left open anywhere.
        QCOMPARE(all.count(rlo), all.count(QChar(0x202C)));
        for (const QStringList& page : pages.pages) {
            const QString text = page.join(QLatin1Char('\n'));
            QCOMPARE(text.count(rlo), text.count(QChar(0x202C)));
        }
    }
}

void tst_HtmlSafety::frameSetLinksItsPagesRelatively_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("firstPage"); // as the frame set names it in src
    QTest::addColumn<QString>("written");   // where that page is written
    QTest::newRow("bare name") << "Sites.htm"
                               << "Sites_m.htm"
                               << "Sites_m.htm";
    QTest::newRow("relative folder") << "hx/frame.htm"
                                     << "frame_m.htm"
                                     << "hx/frame_m.htm";
    QTest::newRow("absolute folder") << "/srv/web/Sites.htm"
                                     << "Sites_m.htm"
                                     << "/srv/web/Sites_m.htm";
    QTest::newRow("a full stop in the folder") << "/srv/my.web/Sites.htm"
                                               << "../my_m.htm"
                                               << "/srv/my_m.htm";
    // Only the link is encoded; the file keeps its plain name. An unencoded # would start a
    // fragment and cut the file name short.
    QTest::newRow("characters an address encodes") << "out/a b#1.htm"
                                                   << "a%20b%231_m.htm"
                                                   << "out/a b#1_m.htm";
    // Left as it is, x: at the start of a relative link would read as a scheme.
    QTest::newRow("a colon in the name") << "x:y.htm"
                                         << "x%3Ay_m.htm"
                                         << "x:y_m.htm";
}

void tst_HtmlSafety::frameSetLinksItsPagesRelatively()
{
    QFETCH(QString, fileName);
    QFETCH(QString, firstPage);
    QFETCH(QString, written);
    // The helper above always exports to Sites.htm, so this test makes the same calls itself with
    // the row's file name. The column called written also hides that helper here.
    Lines document;
    Pages pages;
    ExportOptions options;
    options.fileName = fileName;
    options.type = ExportType::HtmlFrame;
    HtmlFrameLayout layout(document, pages, options);
    layout.head(DocumentHead{QString(), {}, QDate(2027, 1, 3)});
    BlockOpening block;
    block.category = QStringLiteral("Tools");
    layout.openBlock(block);
    layout.location(location(QStringLiteral("http://x.example/"), QStringLiteral("X")));
    layout.closeBlock(QString(), BlockEnd::EndOfRun);
    layout.index();
    layout.tail({});
    // The first category page is opened first and the contents page second. A change in the order
    // of opening breaks this comparison and the lookup below.
    QCOMPARE(pages.names.first(), written);
    QVERIFY2(
        document.lines.join(QLatin1Char('\n')).contains(QStringLiteral("<frame src=\"") + firstPage + '"'),
        qPrintable(document.lines.join(QLatin1Char('\n'))));
    // The contents page stands beside the category pages: it names them alone.
    const QString contents = pages.names.at(1);
    // Only the part after the last slash is expected here: ../my_m.htm in the frame set becomes
    // my_m.htm on the contents page.
    QVERIFY(pages.pages.value(contents).contains(QStringLiteral("<tr><td><a href=\"") +
                                                 firstPage.section(QLatin1Char('/'), -1) +
                                                 QStringLiteral("\">Tools</a></td></tr>")));
}

// Runs on a core application, without a display. The moc output is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_HtmlSafety)
#include "tst_HtmlSafety.moc"
