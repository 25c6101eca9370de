/*
 * Checks the orders of the locations browse against a real store holding seven sample records. A
 * LocationOrder is made for a tab, with or without a heading sort, and applied to a
 * PagedListModel; toStart() then reads the rows, which are translated back to sample numbers and
 * compared with a list written out by hand. The order and a filter have to be set before
 * toStart(). The query cases also need LocationBrowseState, which turns query text into the
 * condition given to the model.
 */
#include "engine/locations/LocationBrowseState.h"
#include "engine/locations/LocationOrder.h"
#include "store/DataDictionary.h"
#include "support/StoreFixture.h"

#include <QtTest>

using namespace zendrel;
using zendrel::test::StoreFixture;

Q_DECLARE_METATYPE(zendrel::NavigationDirection)

namespace {

// Seven locations, identified in the tables by their number (their place in this list).
struct Sample
{
    const char* location;
    const char* category;
    const char* description;
    qint64 rating;
    const char* keyword;
};

// The values are picked to tell orders apart: capitals and small letters are mixed, record 6 has
// no description, records 2 and 5 share the rating 9, and records 1 and 5 share a keyword. The
// location texts must stay distinct, as rows are recognised by them.
constexpr Sample kSamples[] = {
    {"http://alpha.example/", "News", "alpha news", 5, "http"},
    {"https://Beta.example/", "Sport", "Beta scores", 9, "https"},
    {"mailto:me@example.org", "News", "Mail the editor", 2, "mailto:"},
    {"ftp://files.example/", "Sport", "charlie files", 7, "ftp"},
    {"http://delta.example/", "News", "Delta weather", 9, "http"},
    {"news:comp.lang", "News", "", 0, "news"},
    {"Mirror.example/x", "Sport", "echo mirror", 3, "?"},
};

} // namespace

// The five orders of the locations browse and its heading sorts, its locator, query filter and
// navigation, on the list they are given to.
class tst_LocationOrder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tabOrders_data();
    void tabOrders();
    void tabOrdersListingBlanks_data();
    void tabOrdersListingBlanks();
    void headingSorts_data();
    void headingSorts();
    void locator_data();
    void locator();
    void filterListsOnlyMatches_data();
    void filterListsOnlyMatches();
    void navigationLandsOnMatches();

private:
    // The numbers of the rows held, in order.
    QList<int> rows() const;
    // Unlike rows(), which looks at the records the model holds at the moment, this goes through
    // the list by forEachRow() and reads the cells as they are shown.
    QList<int> wholeList();
    void setTab(BrowseTab tab, std::optional<ListSort> heading = std::nullopt, const QString& category = {});

    std::unique_ptr<StoreFixture> m_fixture;
    // The model works on the store inside the fixture, so it is declared after it and is also
    // released first in cleanup().
    std::unique_ptr<PagedListModel> m_model;
    LocationOrder m_order;
    LocationBrowseState m_state;
};

// Qt Test calls this before each row of a data table, so every case starts from a new store. The
// category Empty gets no locations and serves the row that expects an empty list.
void tst_LocationOrder::init()
{
    m_fixture = std::make_unique<StoreFixture>();
    for (const char* c : {"News", "Sport", "Empty"})
        QVERIFY(m_fixture->addCategory(QString::fromLatin1(c)));
    for (const Sample& s : kSamples)
        QVERIFY(m_fixture->addLocation(QString::fromLatin1(s.location), QString::fromLatin1(s.category),
                                       QString::fromLatin1(s.description), s.rating,
                                       QString::fromLatin1(s.keyword)));
    m_model = std::make_unique<PagedListModel>(m_fixture->store->locations().fileManager(),
                                               m_fixture->store->reporter(), LocationColumns::designed());
    test::ScriptedMessages messages;
    m_state.setUpQueryBuilder(messages);
}

void tst_LocationOrder::cleanup()
{
    m_model.reset();
    m_fixture.reset();
}

QList<int> tst_LocationOrder::rows() const
{
    QList<int> out;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const QString location = m_model->record(r)->values[LocationField::Location].toString();
        // A row that matches no sample adds nothing to the result, so a foreign record shows up as
        // a list that is too short or as a wrong neighbour.
        for (int i = 0; i < int(std::size(kSamples)); ++i)
            if (location == QLatin1String(kSamples[i].location))
                out << i + 1;
    }
    return out;
}

QList<int> tst_LocationOrder::wholeList()
{
    QList<int> out;
    m_model->forEachRow([&](const QStringList& cells) {
        // Cells are indexed by list column, whereas the values in rows() are indexed by table
        // field; the two numberings must not be mixed.
        for (int i = 0; i < int(std::size(kSamples)); ++i)
            if (cells[LocationColumns::Location] == QLatin1String(kSamples[i].location))
                out << i + 1;
        return true;
    });
    return out;
}

// Sets the order without reading rows; the caller has to call toStart() afterwards. The category
// matters on the Category tab alone.
void tst_LocationOrder::setTab(BrowseTab tab, std::optional<ListSort> heading, const QString& category)
{
    m_order = LocationOrder::of(tab, heading);
    m_order.applyTo(*m_model, category);
}

void tst_LocationOrder::tabOrders_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QList<int>>("order");
    // Letter case never counts; a location without a description is not in the description order.
    QTest::newRow("Description") << int(BrowseTab::Description) << "" << QList<int>{1, 2, 4, 5, 7, 3};
    QTest::newRow("Location") << int(BrowseTab::Location) << "" << QList<int>{4, 1, 5, 2, 3, 7, 6};
    QTest::newRow("Category News") << int(BrowseTab::Category) << "News" << QList<int>{6, 1, 5, 3};
    QTest::newRow("Category in other letter case")
        << int(BrowseTab::Category) << "sPORT" << QList<int>{2, 4, 7};
    QTest::newRow("Category without locations") << int(BrowseTab::Category) << "Empty" << QList<int>{};
    // Records 2 and 5 both have the rating 9 and stand in that sequence here. The descending
    // heading sort on rating puts 5 before 2, so the two orders are not interchangeable.
    QTest::newRow("Rating, best first") << int(BrowseTab::Rating) << "" << QList<int>{2, 5, 4, 1, 7, 3, 6};
    // The keyword "?" sorts before the letters, which puts record 7 at the front; then come ftp,
    // the two http records, https, mailto: and news.
    QTest::newRow("Keyword") << int(BrowseTab::Keyword) << "" << QList<int>{7, 4, 1, 5, 2, 3, 6};
}

void tst_LocationOrder::tabOrders()
{
    QFETCH(int, tab);
    QFETCH(QString, category);
    QFETCH(QList<int>, order);
    setTab(BrowseTab(tab), std::nullopt, category);
    m_model->toStart();
    QCOMPARE(rows(), order);
    QCOMPARE(wholeList(), order);
    // Seven rows fit into what toStart() reads, so the model holds both ends of the list at once,
    // and rows() and wholeList() must agree.
    QVERIFY(m_model->isAtStart());
    QVERIFY(m_model->isAtEnd());
}

// A search lists every match: the Description tab then lists a blank description too, first, and the
// other tabs as they are.
void tst_LocationOrder::tabOrdersListingBlanks_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("Description") << int(BrowseTab::Description) << "" << QList<int>{6, 1, 2, 4, 5, 7, 3};
    QTest::newRow("Location") << int(BrowseTab::Location) << "" << QList<int>{4, 1, 5, 2, 3, 7, 6};
    QTest::newRow("Category News") << int(BrowseTab::Category) << "News" << QList<int>{6, 1, 5, 3};
    QTest::newRow("Rating, best first") << int(BrowseTab::Rating) << "" << QList<int>{2, 5, 4, 1, 7, 3, 6};
}

void tst_LocationOrder::tabOrdersListingBlanks()
{
    QFETCH(int, tab);
    QFETCH(QString, category);
    QFETCH(QList<int>, order);
    // The order is made here and not through setTab(), which leaves the third argument at its
    // default, under which the Description tab drops record 6.
    m_order = LocationOrder::of(BrowseTab(tab), std::nullopt, BlankRecords::Listed);
    m_order.applyTo(*m_model, category);
    m_model->toStart();
    QCOMPARE(rows(), order);
    QCOMPARE(wholeList(), order);
}

void tst_LocationOrder::headingSorts_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QList<int>>("order");
    // Equal values stand in the order the records were added (backwards when descending).
    QTest::newRow("category ascending")
        << int(BrowseTab::Description) << 2 << false << QList<int>{1, 3, 5, 6, 2, 4, 7};
    QTest::newRow("category descending")
        << int(BrowseTab::Description) << 2 << true << QList<int>{7, 4, 2, 6, 5, 3, 1};
    QTest::newRow("rating descending")
        << int(BrowseTab::Location) << 3 << true << QList<int>{5, 2, 4, 1, 7, 3, 6};
    QTest::newRow("description lists blank ones too")
        << int(BrowseTab::Rating) << 0 << false << QList<int>{6, 1, 2, 4, 5, 7, 3};
    // The News records have the ratings 5, 2, 9 and 0 for numbers 1, 3, 5 and 6, which gives 5, 1,
    // 3, 6. No Sport record may slip in, although record 2 also has a 9.
    QTest::newRow("on the Category tab the range holds")
        << int(BrowseTab::Category) << 3 << true << QList<int>{5, 1, 3, 6};
}

void tst_LocationOrder::headingSorts()
{
    QFETCH(int, tab);
    QFETCH(int, column);
    QFETCH(bool, descending);
    QFETCH(QList<int>, order);
    // News is passed on each tab, yet it may narrow the Category tab alone: the category sorts
    // made from the Description tab still expect all seven records.
    setTab(BrowseTab(tab),
           ListSort{column, descending ? SortDirection::Descending : SortDirection::Ascending},
           QStringLiteral("News"));
    m_model->toStart();
    QCOMPARE(rows(), order);
}

void tst_LocationOrder::locator_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("column"); // -1: the tab's own order
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("found"); // 0: none
    // Two locations begin with m, "mailto:" and "Mirror", and the first in the order, record 3, is
    // the one to land on. A capital M finds the same row.
    QTest::newRow("m on the Location tab") << int(BrowseTab::Location) << -1 << "m" << 3;
    QTest::newRow("M on the Location tab") << int(BrowseTab::Location) << -1 << "M" << 3;
    QTest::newRow("d by description") << int(BrowseTab::Description) << -1 << "d" << 5;
    QTest::newRow("7 by rating") << int(BrowseTab::Rating) << -1 << "7" << 4;
    QTest::newRow("h by keyword") << int(BrowseTab::Keyword) << -1 << "h" << 1;
    QTest::newRow("description on the Category tab") << int(BrowseTab::Category) << -1 << "m" << 3;
    // Sorted by category, typed text is looked up in the category: "s" leads to the first Sport
    // record, number 2, and not to a description.
    QTest::newRow("heading sort locates its column") << int(BrowseTab::Description) << 2 << "s" << 2;
    QTest::newRow("nothing begins with z") << int(BrowseTab::Description) << -1 << "z" << 0;
}

void tst_LocationOrder::locator()
{
    QFETCH(int, tab);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(int, found);
    setTab(BrowseTab(tab), column >= 0 ? std::optional<ListSort>(ListSort{column}) : std::nullopt,
           QStringLiteral("News"));
    m_model->toStart();
    // Kept for the case without a match: a failed locate() must leave the rows as they were, not
    // scrolled or emptied.
    const QList<int> before = rows();
    const int row = m_model->locate(m_order.locatorField, typed);
    if (found == 0) {
        QCOMPARE(row, -1);
        QCOMPARE(rows(), before);
        return;
    }
    QVERIFY(row >= 0);
    // The rows are read again after locate(), since the row number refers to what the model holds
    // now. QList::value() gives 0 for a row out of range, which matches no record.
    QCOMPARE(rows().value(row), found);
}

void tst_LocationOrder::filterListsOnlyMatches_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("order");
    // Record 6 is filed under News too, but it has no description and so is missing from the
    // Description tab with or without a filter.
    QTest::newRow("category") << "URL:Category = \"news\"" << QList<int>{1, 5, 3};
    QTest::newRow("rating as a number") << "URL:Rating >= 7" << QList<int>{2, 4, 5};
    QTest::newRow("a value that looks like SQL stays a value")
        << "URL:Description = \"x' OR '1'='1\"" << QList<int>{};
    QTest::newRow("not a valid query lists nothing") << "URL:Rating contains" << QList<int>{};
    QTest::newRow("blank lists everything") << "" << QList<int>{1, 2, 4, 5, 7, 3};
}

void tst_LocationOrder::filterListsOnlyMatches()
{
    QFETCH(QString, filter);
    QFETCH(QList<int>, order);
    setTab(BrowseTab::Description);
    // The filter goes in after the order and before toStart(), so the first read already leaves
    // out what does not match.
    m_model->setFilter(m_state.condition(filter));
    m_model->toStart();
    QCOMPARE(rows(), order);
}

void tst_LocationOrder::navigationLandsOnMatches()
{
    // All listed by description (1, 2, 4, 5, 7, 3); the query matches 2, 5 and 3.
    setTab(BrowseTab::Description);
    m_model->toStart();
    const ViewCondition query =
        m_state.condition(QStringLiteral("URL:Rating = 9 OR URL:Keyword begins with \"mail\""));
    // Turns a row into its sample number, with 0 for no match. It reads rows() at each call, so it
    // stays right if a search has moved the rows held.
    const auto at = [this](int row) { return row < 0 ? 0 : rows().value(row); };

    // The start row 3 holds record 5, a match itself; First must disregard it and land on record
    // 2. Later calls start from the row last found, and Next skips record 4 between the matches 2
    // and 5.
    int row = m_model->findMatching(NavigationDirection::First, query, 3);
    QCOMPARE(at(row), 2);
    row = m_model->findMatching(NavigationDirection::Next, query, row);
    QCOMPARE(at(row), 5);
    row = m_model->findMatching(NavigationDirection::Next, query, row);
    QCOMPARE(at(row), 3);
    // Past the last match the search reports -1 and does not wrap round to the first; Previous
    // from row 0 does the same at the other end.
    QCOMPARE(m_model->findMatching(NavigationDirection::Next, query, row), -1);
    row = m_model->findMatching(NavigationDirection::Previous, query, row);
    QCOMPARE(at(row), 5);
    QCOMPARE(at(m_model->findMatching(NavigationDirection::Last, query, 0)), 3);
    QCOMPARE(m_model->findMatching(NavigationDirection::Previous, query, 0), -1);
    // Every record is still listed.
    QCOMPARE(rows(), (QList<int>{1, 2, 4, 5, 7, 3}));
}

QTEST_GUILESS_MAIN(tst_LocationOrder)
#include "tst_LocationOrder.moc"
