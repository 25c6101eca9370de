/*
 * Checks where the report layouts put text, boxes and lines, how they cut text and when they begin
 * a new page. Records made by location() and category() go as field values into the layout held by
 * Laid. Its finish() closes the last page and returns the pages as lists of items, which
 * textItem(), textsAt() and count() search. Expected places are exact rectangles, and
 * FixedWidthMetrics turns each expected cut into a plain division. fittingLines() is tested
 * directly, without a layout.
 */
#include "engine/reports/LocationReportLayout.h"
#include "engine/reports/ReportLayout.h"
#include "store/Records.h"
#include "support/FixedWidthMetrics.h"

#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

// Lets ReportKind be a test table column, since addColumn and QFETCH go through Qt's meta types.
// The macro specialises a global template, so it stands outside the namespaces.
Q_DECLARE_METATYPE(zendrel::ReportKind)

namespace {

FieldValues location(const QString& location, const QString& description = QString(),
                     const QString& category = QString(), qint64 rating = 0,
                     const QString& keyword = QString())
{
    LocationRecord r;
    r.location = location;
    r.description = description;
    r.category = category;
    r.rating = rating;
    r.keyword = keyword;
    return r.toValues();
}

FieldValues category(const QString& name, const QString& description)
{
    CategoryRecord r;
    r.category = name;
    r.description = description;
    return r.toValues();
}

// Gives the first item whose whole text matches: "Location" does not find the title "URLs by
// Location". The pointer leads into the page's own list and is null when nothing matches.
const ReportItem* textItem(const ReportPage& page, const QString& text)
{
    for (const ReportItem& item : page.items)
        if (item.kind == ReportItem::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

// Collects all hits instead of stopping at the first, so a comparison with a one-element list also
// proves that nothing else was printed in that place.
QStringList textsAt(const ReportPage& page, const QRect& rect)
{
    QStringList texts;
    for (const ReportItem& item : page.items)
        if (item.kind == ReportItem::Kind::Text && item.rect == rect)
            texts << item.text;
    return texts;
}

int count(const ReportPage& page, ReportItem::Kind kind)
{
    int n = 0;
    for (const ReportItem& item : page.items)
        n += item.kind == kind ? 1 : 0;
    return n;
}

// The order of the members matters: metrics and pages must exist before makeReportLayout() gets
// them, and they outlive the layout because destruction runs in reverse.
struct Laid
{
    FixedWidthMetrics metrics;
    CollectedPages pages;
    std::unique_ptr<ReportLayout> layout;

    explicit Laid(ReportKind kind, double characterWidth = 20)
        : metrics(characterWidth), layout(makeReportLayout(kind, metrics, pages))
    {
    }
    // A page that is not full is handed over only when the layout finishes, so look at the pages
    // after this call. The result refers into this object and must not outlive it.
    const std::vector<ReportPage>& finish()
    {
        layout->finish();
        return pages.pages();
    }
};

} // namespace

// A slot ending in _data fills the table for the slot it is named after, which then runs once per
// row. A failing QCOMPARE or QVERIFY leaves the function at once, so later lines can rely on
// earlier checks.
class tst_ReportLayout : public QObject
{
    Q_OBJECT

private slots:
    void header_data();
    void header();
    void detailPositions_data();
    void detailPositions();
    void fieldsAreCut();
    void textIsCutToItsBox();
    void pageBreaksAndNumbers_data();
    void pageBreaksAndNumbers();
    void nothingAddedMakesNoPage();
    void categoriesHeaderAndBand();
    void categoryDescriptionPrintsWhatFits();
    void fittingLines_data();
    void fittingLines();
};

void tst_ReportLayout::header_data()
{
    // QFETCH looks the columns up by these names, and each row must stream its values in this
    // order and with these types. Plain string literals are stored as QString.
    QTest::addColumn<ReportKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QRect>("at");

    QTest::newRow("location: Location") << ReportKind::ByLocation << "URLs by Location"
                                        << "Location" << QRect(1050, 1310, 1400, 170);
    QTest::newRow("category: Description") << ReportKind::ByCategory << "URLs by Category"
                                           << "Description" << QRect(1052, 1500, 1400, 170);
    QTest::newRow("rating: Category") << ReportKind::ByRating << "URLs by Rating"
                                      << "Category" << QRect(5479, 1313, 625, 167);
    QTest::newRow("keyword: Rating") << ReportKind::ByKeyword << "URLs by Keyword"
                                     << "Rating" << QRect(6469, 1313, 479, 167);
    QTest::newRow("keyword: Keyword") << ReportKind::ByKeyword << "URLs by Keyword"
                                      << "Keyword" << QRect(5479, 1500, 1400, 170);
    // This report swaps the heading lines: Description and Keyword move up to 1310, while
    // Location, Category and Rating go down to 1500.
    QTest::newRow("description: Description above") << ReportKind::ByDescription << "URLs by Description"
                                                    << "Description" << QRect(1052, 1310, 1400, 170);
    QTest::newRow("description: Keyword above") << ReportKind::ByDescription << "URLs by Description"
                                                << "Keyword" << QRect(5479, 1310, 1400, 170);
    QTest::newRow("description: Location below") << ReportKind::ByDescription << "URLs by Description"
                                                 << "Location" << QRect(1050, 1500, 1400, 170);
    QTest::newRow("description: Category below") << ReportKind::ByDescription << "URLs by Description"
                                                 << "Category" << QRect(5479, 1500, 625, 167);
    QTest::newRow("description: Rating below") << ReportKind::ByDescription << "URLs by Description"
                                               << "Rating" << QRect(6469, 1500, 479, 167);
}

void tst_ReportLayout::header()
{
    QFETCH(ReportKind, kind);
    QFETCH(QString, title);
    QFETCH(QString, heading);
    QFETCH(QRect, at);
    Laid laid(kind);
    // Without a record there would be no page to look at. Neither text given here equals a title
    // or heading, so the searches below do not hit the detail band.
    laid.layout->add(location(QStringLiteral("http://a.example/"), QStringLiteral("A")));
    const auto& pages = laid.finish();
    QCOMPARE(pages.size(), std::size_t(1));

    const ReportItem* titleItem = textItem(pages[0], title);
    QVERIFY(titleItem);
    QCOMPARE(titleItem->rect, QRect(1000, 1020, 6000, 220));
    QCOMPARE(titleItem->align, TextAlign::Centre);
    // The extra parentheses keep the preprocessor from splitting the braces at their commas into
    // further macro arguments.
    QCOMPARE(titleItem->font, (ReportFont{QStringLiteral("Arial"), 10, FontWeight::Bold}));

    const auto box = std::find_if(pages[0].items.begin(), pages[0].items.end(),
                                  [](const ReportItem& i) { return i.kind == ReportItem::Kind::Box; });
    QVERIFY(box != pages[0].items.end());
    QCOMPARE(box->rect, QRect(1000, 1260, 6000, 460));
    QCOMPARE(box->fill, FillMode::LightGrey);

    // Must come before the font check: once this passes, an item with that text exists and
    // textItem() cannot return null.
    QCOMPARE(textsAt(pages[0], at), QStringList{heading});
    QCOMPARE(textItem(pages[0], heading)->font, ReportFont{});
}

void tst_ReportLayout::detailPositions_data()
{
    QTest::addColumn<ReportKind>("kind");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("at");

    // The detail area starts at 1000, 1720; bands are 510 high.
    QTest::newRow("location, first band")
        << ReportKind::ByLocation << 0 << "http://loc.example/" << QRect(1052, 1772, 4396, 167);
    // Two bands further down: 1772 + 2 * 510 = 2792. Inside a band the upper text line starts 52
    // below the top (1772 - 1720), the lower one 219 below (1939 - 1720).
    QTest::newRow("location, third band")
        << ReportKind::ByLocation << 2 << "http://loc.example/" << QRect(1052, 1772 + 1020, 4396, 167);
    QTest::newRow("category: description")
        << ReportKind::ByCategory << 0 << "The description" << QRect(1042, 1939, 4375, 167);
    QTest::newRow("rating: category") << ReportKind::ByRating << 0 << "News" << QRect(5469, 1772, 1125, 167);
    // The rating is padded to two characters, and its box starts 10 higher than that of the
    // category beside it. In the report by description both are level, at 1939.
    QTest::newRow("rating: rating") << ReportKind::ByRating << 0 << " 7" << QRect(6667, 1762, 271, 167);
    QTest::newRow("keyword: keyword") << ReportKind::ByKeyword << 0 << "http" << QRect(5469, 1939, 1400, 170);
    QTest::newRow("description: description")
        << ReportKind::ByDescription << 0 << "The description" << QRect(1052, 1772, 4375, 167);
    QTest::newRow("description: keyword")
        << ReportKind::ByDescription << 0 << "http" << QRect(5469, 1772, 1400, 170);
    QTest::newRow("description: location")
        << ReportKind::ByDescription << 0 << "http://loc.example/" << QRect(1052, 1939, 4396, 167);
    QTest::newRow("description: category")
        << ReportKind::ByDescription << 0 << "News" << QRect(5469, 1939, 1125, 167);
    QTest::newRow("description: rating")
        << ReportKind::ByDescription << 1 << " 7" << QRect(6667, 1939 + 510, 271, 167);
}

void tst_ReportLayout::detailPositions()
{
    QFETCH(ReportKind, kind);
    QFETCH(int, band);
    QFETCH(QString, text);
    QFETCH(QRect, at);
    Laid laid(kind);
    // Adds the same record band + 1 times, which makes the wanted band the last one. The copies do
    // not get mixed up, since each band has its own rectangles.
    for (int i = 0; i <= band; ++i)
        laid.layout->add(location(QStringLiteral("http://loc.example/"), QStringLiteral("The description"),
                                  QStringLiteral("News"), 7, QStringLiteral("http")));
    const auto& pages = laid.finish();
    QCOMPARE(pages.size(), std::size_t(1));
    QVERIFY2(textsAt(pages[0], at).contains(text), qPrintable(textsAt(pages[0], at).join(QLatin1Char('|'))));

    // Every band ends with its rule across the band.
    QCOMPARE(count(pages[0], ReportItem::Kind::Line), band + 1);
    // The rule must be the very last item, so anything laid after the last band, even the page
    // number, would fail here. For band 2 it lies at 1720 + 1020 + 458 = 3198.
    const ReportItem& rule = pages[0].items.back();
    QCOMPARE(rule.kind, ReportItem::Kind::Line);
    QCOMPARE(rule.rect, QRect(1031, 1720 + band * 510 + 458, 5900, 0));
}

void tst_ReportLayout::fieldsAreCut()
{
    Laid laid(ReportKind::ByLocation, 1); // wide boxes: only the character counts cut
    // 7 + 143 = 150 characters, of which 100 are to remain. At 1 per character even the narrowest
    // box checked, 271 wide, would hold them all.
    const QString longLocation = QStringLiteral("http://") + QString(143, QLatin1Char('x'));
    laid.layout->add(location(longLocation, QString(120, QLatin1Char('d')), QString(30, QLatin1Char('c')), 3,
                              QString(10, QLatin1Char('k'))));
    const auto& pages = laid.finish();
    QCOMPARE(textsAt(pages[0], QRect(1052, 1772, 4396, 167)), QStringList{longLocation.left(100)});
    QCOMPARE(textsAt(pages[0], QRect(1042, 1939, 4375, 167)), QStringList{QString(100, QLatin1Char('d'))});
    QCOMPARE(textsAt(pages[0], QRect(5469, 1772, 1125, 167)), QStringList{QString(30, QLatin1Char('c'))});
    QCOMPARE(textsAt(pages[0], QRect(6667, 1762, 271, 167)), QStringList{QStringLiteral(" 3")});
    QCOMPARE(textsAt(pages[0], QRect(5469, 1939, 1400, 170)), QStringList{QString(10, QLatin1Char('k'))});
}

void tst_ReportLayout::textIsCutToItsBox()
{
    // 100 thousandths a character: the category's 1125 hold 11 characters, the location's 4396 hold 43.
    Laid laid(ReportKind::ByCategory, 100);
    // 80 characters are below the limit of 100, so the width alone cuts the location. A character
    // must fit entirely: 11 take 1100 of the category's 1125, and the 25 left over print nothing.
    laid.layout->add(location(QString(80, QLatin1Char('l')), QString(), QStringLiteral("Entertainment")));
    const auto& pages = laid.finish();
    QCOMPARE(textsAt(pages[0], QRect(5469, 1772, 1125, 167)), QStringList{QStringLiteral("Entertainme")});
    QCOMPARE(textsAt(pages[0], QRect(1052, 1772, 4396, 167)), QStringList{QString(43, QLatin1Char('l'))});
}

void tst_ReportLayout::pageBreaksAndNumbers_data()
{
    QTest::addColumn<ReportKind>("kind");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("onLastPage");

    // 14 bands of 510 in the locations' 7281; 20 bands of 365 in the categories' 7458.
    QTest::newRow("one location") << ReportKind::ByLocation << 1 << 1 << 1;
    // 14 * 510 = 7140 leaves 141 of the 7281, too little for another band; 20 * 365 = 7300 leaves
    // 158 of the 7458. One record more therefore opens a new page.
    QTest::newRow("a full page") << ReportKind::ByLocation << 14 << 1 << 14;
    QTest::newRow("one more") << ReportKind::ByRating << 15 << 2 << 1;
    // 157 records: 11 full pages of 14, then 3 on the twelfth, whose number has two digits.
    QTest::newRow("twelve pages") << ReportKind::ByDescription << 14 * 11 + 3 << 12 << 3;
    QTest::newRow("categories, full page") << ReportKind::Categories << 20 << 1 << 20;
    QTest::newRow("categories, one more") << ReportKind::Categories << 21 << 2 << 1;
}

void tst_ReportLayout::pageBreaksAndNumbers()
{
    QFETCH(ReportKind, kind);
    QFETCH(int, records);
    QFETCH(int, pages);
    QFETCH(int, onLastPage);
    Laid laid(kind);
    for (int i = 0; i < records; ++i)
        laid.layout->add(
            kind == ReportKind::Categories
                ? category(QStringLiteral("Cat %1").arg(i), QString())
                : location(QStringLiteral("http://site%1.example/").arg(i), QStringLiteral("Site")));
    const auto& laidPages = laid.finish();
    QCOMPARE(int(laidPages.size()), pages);
    QCOMPARE(laid.layout->pages(), pages);
    const ReportFont footerFont{QStringLiteral("Arial"), 8, FontWeight::Normal};
    for (int n = 1; n <= pages; ++n) {
        const ReportPage& page = laidPages[std::size_t(n - 1)];
        QCOMPARE(page.number, n);
        const QStringList footer = textsAt(page, QRect(6250, 9030, 700, 135));
        QCOMPARE(footer.size(), 1);
        // The number takes four places, so page 1 has three blanks before its digit, besides the
        // one that ends "Page ".
        QCOMPARE(footer[0], QStringLiteral("Page ") + QString::number(n).rightJustified(4, QLatin1Char(' ')));
        QCOMPARE(textItem(page, footer[0])->font, footerFont);
        // The header on every page.
        QVERIFY(textItem(page, kind == ReportKind::Categories ? QStringLiteral("Categories")
                                                              : reportDefinition(kind).title));
    }
    // The loop computes the footer it expects; here the text is written out, which checks the
    // padding independently.
    if (pages >= 12)
        QVERIFY(textItem(laidPages[11], QStringLiteral("Page   12")));
    // Counts the last page's bands by their lines. A location band has one, its rule; a category
    // band has two, divider and rule, and the heading box adds a divider that is taken off first.
    // With 21 categories, page 2 has 3 lines: 3 - 1 = 2, one band.
    QCOMPARE(count(laidPages.back(), ReportItem::Kind::Line) - (kind == ReportKind::Categories ? 1 : 0),
             onLastPage * (kind == ReportKind::Categories ? 2 : 1));
}

void tst_ReportLayout::nothingAddedMakesNoPage()
{
    Laid laid(ReportKind::ByKeyword);
    // finish() must not hand over a page that holds nothing but a header and a number.
    QVERIFY(laid.finish().empty());
}

void tst_ReportLayout::categoriesHeaderAndBand()
{
    Laid laid(ReportKind::Categories);
    // 40 characters at the default width of 20 need 800 of the box's 2260, so the cut to 30
    // checked below comes from the character count. The second record has no description, yet its
    // band must still get its divider and rule.
    laid.layout->add(category(QString(40, QLatin1Char('n')), QStringLiteral("Daily papers")));
    laid.layout->add(category(QStringLiteral("Sport"), QString()));
    const auto& pages = laid.finish();
    QCOMPARE(pages.size(), std::size_t(1));
    const ReportPage& page = pages[0];
    QCOMPARE(textItem(page, QStringLiteral("Categories"))->rect, QRect(1000, 1020, 6000, 220));
    QCOMPARE(textItem(page, QStringLiteral("Categories"))->font.weight, FontWeight::Bold);
    QCOMPARE(textsAt(page, QRect(1052, 1313, 688, 167)), QStringList{QStringLiteral("Category")});
    QCOMPARE(textsAt(page, QRect(3458, 1313, 1125, 167)), QStringList{QStringLiteral("Description")});

    std::vector<QRect> boxes, lines;
    for (const ReportItem& item : page.items) {
        if (item.kind == ReportItem::Kind::Box) {
            boxes.push_back(item.rect);
            QCOMPARE(item.fill, FillMode::None);
        }
        if (item.kind == ReportItem::Kind::Line)
            lines.push_back(item.rect);
    }
    QCOMPARE(boxes, (std::vector<QRect>{QRect(1010, 1229, 6000, 280)}));
    // The heading box's divider, then per band its divider and its rule; bands are 365 high from 1540.
    QCOMPARE(lines, (std::vector<QRect>{QRect(3375, 1229, 0, 280), QRect(3354, 1540, 0, 280),
                                        QRect(1042, 1821, 5900, 0), QRect(3354, 1905, 0, 280),
                                        QRect(1042, 2186, 5900, 0)}));
    QCOMPARE(textsAt(page, QRect(1052, 1592, 2260, 167)), QStringList{QString(30, QLatin1Char('n'))});
    QCOMPARE(textsAt(page, QRect(1052, 1957, 2260, 167)), QStringList{QStringLiteral("Sport")});
    QCOMPARE(textsAt(page, QRect(3427, 1571, 3510, 160)), QStringList{QStringLiteral("Daily papers")});
}

void tst_ReportLayout::categoryDescriptionPrintsWhatFits()
{
    // Lines 160 high, 180 apart: one line fits in the 208 of the box, two in a box of 340.
    Laid laid(ReportKind::Categories);
    laid.layout->add(
        category(QStringLiteral("News"), QStringLiteral("First line\r\nSecond line\r\nThird line")));
    const auto& pages = laid.finish();
    QStringList memo;
    // Compares only the left edge, because further lines would share it at another y. The column's
    // heading stands at 3458 and is not caught.
    for (const ReportItem& item : pages[0].items)
        if (item.kind == ReportItem::Kind::Text && item.rect.x() == 3427)
            memo << item.text;
    QCOMPARE(memo, QStringList{QStringLiteral("First line")});
}

void tst_ReportLayout::fittingLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width"); // characters
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("fits") << "one two" << 10 << 3 << QStringList{"one two"};
    // "one two" has 7 characters and fits in 9, but "three four" has 10, so those words get a line
    // each.
    QTest::newRow("between words") << "one two three four" << 9 << 3
                                   << QStringList{"one two", "three", "four"};
    QTest::newRow("only what fits") << "one two three four" << 9 << 2 << QStringList{"one two", "three"};
    // Each of the three line ends counts once; if \r\n counted twice, an empty line would follow
    // "b". The "d" is missing because there is room for three lines only.
    QTest::newRow("line ends") << "a\nb\r\nc\rd" << 9 << 3 << QStringList{"a", "b", "c"};
    QTest::newRow("long word") << "abcdefghijkl" << 5 << 3 << QStringList{"abcde", "fghij", "kl"};
    // Empty text gives no line at all, rather than one empty line.
    QTest::newRow("empty") << "" << 5 << 3 << QStringList{};
    QTest::newRow("no room") << "abc" << 5 << 0 << QStringList{};
}

void tst_ReportLayout::fittingLines()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, lines);
    QFETCH(QStringList, expected);
    const FixedWidthMetrics metrics(10, 100, 100);
    // Turns characters and lines into sizes, at 10 and 100 each. The extra 50 is half a line and
    // must not let another one in: with 0 lines the height is 50 and nothing fits. The name is
    // qualified because inside this class fittingLines alone means the test slot.
    QCOMPARE(zendrel::fittingLines(text, width * 10, lines * 100 + 50, metrics, ReportFont{}), expected);
}

// Runs without an application object. The .moc file is included because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_APPLESS_MAIN(tst_ReportLayout)
#include "tst_ReportLayout.moc"
