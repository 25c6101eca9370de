/*
 * Checks the rules behind the browse of locations without a list attached: which query fields it
 * offers, when its query, reset and navigation commands are enabled, which order a tab stands for
 * and which number a new browse gets. The query cases set up the query builder, call begin() with
 * a filter setting, then open the wizard with beginQuery() and end it with confirmQuery() or
 * cancelQuery(). Query text and filter switch are kept apart: with the switch on the text is the
 * active filter, with it off the text serves navigation instead.
 */
#include "engine/locations/LocationBrowseState.h"
#include "engine/locations/LocationOrder.h"
#include "store/DataDictionary.h"
#include "store/OpenBrowses.h"
#include "support/ScriptedMessages.h"

#include <QtTest>

using namespace zendrel;
using zendrel::test::ScriptedMessages;

// Qt Test keeps the values of a data table as QVariant, so the enum has to be declared as a
// metatype before navigationRule_data() can use it as a column.
Q_DECLARE_METATYPE(zendrel::DynamicFilter)

class tst_LocationBrowseState : public QObject
{
    Q_OBJECT

private slots:
    void designedFieldsDriveTheQueryFields();
    void setUpFailureLeavesTheBrowseWithoutQueries();
    void navigationRule_data();
    void navigationRule();
    void queryLifecycle();
    void cancelledWizardKeepsTheFilterAsItWas();
    void filterStatusCarriedOverWithoutAQuery();
    void tabOrders_data();
    void tabOrders();
    void headingSortKeepsTheTabsRange();
    void browseNumbersAreTheSmallestFree();
};

void tst_LocationBrowseState::designedFieldsDriveTheQueryFields()
{
    ScriptedMessages messages;
    LocationBrowseState state;
    state.setUpQueryBuilder(messages);
    QCOMPARE(state.queryBuilderError(), 0);
    QVERIFY(messages.shown().empty());
    QCOMPARE(state.queryFields().procedure(), QStringLiteral("BROWSEZENDRL"));
    QStringList names;
    for (const QueryField& f : state.queryFields().fields())
        names << f.displayName + QLatin1Char('=') + f.name;
    // Each entry reads display name = field name. The two differ in the last one, shown as
    // "URL:Information about site" but named URL:SiteInfo, and find() below is given the field
    // name.
    QCOMPARE(names, (QStringList{"URL:Location=URL:Location", "URL:Description=URL:Description",
                                 "URL:Category=URL:Category", "URL:Rating=URL:Rating",
                                 "URL:Keyword=URL:Keyword", "URL:Information about site=URL:SiteInfo"}));
    QCOMPARE(state.queryFields().find(QStringLiteral("URL:Rating"))->kind, FieldKind::Number);
    QCOMPARE(state.queryFields().find(QStringLiteral("URL:SiteInfo"))->size, 1000);
    QCOMPARE(state.queryFields().find(QStringLiteral("URL:Location"))->picture, QStringLiteral("@S60"));
    QCOMPARE(LocationBrowseState::procedure(), QStringLiteral("BROWSEZENDRL"));
    // Every field of the list reaches its column: a query on each can be turned into a condition.
    for (const QueryField& f : state.queryFields().fields()) {
        const ViewCondition c = state.condition(f.name + QStringLiteral(" is checked"));
        // In SQL a bare 0 is false for each row and a comparison with NULL is not true for any, so
        // either would mean that the field had not reached a column.
        QVERIFY2(!c.sql.contains(QLatin1String("NULL")) && c.sql != QLatin1String("0"), qPrintable(f.name));
    }
}

void tst_LocationBrowseState::setUpFailureLeavesTheBrowseWithoutQueries()
{
    ScriptedMessages messages;
    LocationBrowseState state;
    // A field without a display name cannot be taken.
    state.setUpQueryBuilder(
        messages, {QueryField{QString(), QStringLiteral("URL:Location"), QString(), 255, FieldKind::Text}});
    // The number itself is left open; what counts is that it is not zero and that the caption of
    // the one message carries the same number.
    QVERIFY(state.queryBuilderError() != 0);
    QCOMPARE(messages.shown().size(), std::size_t(1));
    QCOMPARE(messages.shown().front().caption,
             QStringLiteral("Query Wizard Error# ") + QString::number(state.queryBuilderError()));
    QCOMPARE(messages.shown().front().text,
             QStringLiteral("An error has prevented the Query Wizard from initializing."));
    QCOMPARE(messages.shown().front().level, MessageLevel::Notice);
    QVERIFY(state.queryFields().isEmpty());
    // Even begin() with the filter on must not bring the commands back: without query fields there
    // is nothing a query could be built from.
    state.begin(DynamicFilter::On);
    QVERIFY(!state.queryEnabled());
    QVERIFY(!state.resetEnabled());
    QVERIFY(!state.navigationEnabled());
}

void tst_LocationBrowseState::navigationRule_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<DynamicFilter>("filter");
    QTest::addColumn<bool>("navigation");
    QTest::addColumn<QString>("active");
    const QString q = QStringLiteral("URL:Rating >= 7");
    QTest::newRow("no query, filter off") << QString() << DynamicFilter::Off << false << QString();
    QTest::newRow("no query, filter on") << QString() << DynamicFilter::On << false << QString();
    // The two rows with a query show the rule: the text is either the active filter or the guide
    // for the navigation buttons, not both at once.
    QTest::newRow("query, filter on") << q << DynamicFilter::On << false << q;
    QTest::newRow("query, filter off") << q << DynamicFilter::Off << true << QString();
}

void tst_LocationBrowseState::navigationRule()
{
    QFETCH(QString, query);
    QFETCH(DynamicFilter, filter);
    QFETCH(bool, navigation);
    QFETCH(QString, active);
    ScriptedMessages messages;
    LocationBrowseState state;
    state.setUpQueryBuilder(messages);
    state.begin(DynamicFilter::Off);
    if (!query.isEmpty()) {
        // The wizard is gone through before the filter is set, because confirming a query leaves
        // the filter on. Set earlier, the "filter off" row would lose its setting.
        state.beginQuery();
        state.confirmQuery(query);
    }
    const bool mustReset = state.setDynamicFilter(filter);
    // The result follows the presence of a query and not a change of the switch. In "query, filter
    // on" the confirmed query has already put the filter on, yet setting it on again must still
    // ask for a reset of the list.
    QCOMPARE(mustReset, !query.isEmpty());
    QCOMPARE(state.navigationEnabled(), navigation);
    QCOMPARE(state.activeFilter(), active);
    QCOMPARE(state.queryText(), query);
}

void tst_LocationBrowseState::queryLifecycle()
{
    ScriptedMessages messages;
    LocationBrowseState state;
    state.setUpQueryBuilder(messages);
    state.begin(DynamicFilter::Off);
    QVERIFY(state.queryEnabled());
    QVERIFY(!state.resetEnabled());
    QVERIFY(!state.navigationEnabled());

    // Confirming a query switches the dynamic filter on: the query is the active filter.
    QCOMPARE(state.beginQuery(), QString());
    // The switch is on as soon as beginQuery() returns, before a text is confirmed. That is why
    // cancelQuery() has to put the earlier setting back.
    QCOMPARE(state.dynamicFilter(), DynamicFilter::On);
    const QString query = QStringLiteral("URL:Category = \"News\"");
    state.confirmQuery(query);
    QCOMPARE(state.queryText(), query);
    QCOMPARE(state.activeFilter(), query);
    QVERIFY(state.resetEnabled());
    QVERIFY(!state.navigationEnabled());

    // Off: every record is listed and the query steers the navigation buttons.
    QVERIFY(state.setDynamicFilter(DynamicFilter::Off));
    QCOMPARE(state.activeFilter(), QString());
    QVERIFY(state.navigationEnabled());

    // The wizard opened again edits the query in use, and the filter is on again once confirmed.
    QCOMPARE(state.beginQuery(), query);
    state.confirmQuery(query + QStringLiteral(" AND URL:Rating > 3"));
    QCOMPARE(state.activeFilter(), state.queryText());
    QCOMPARE(state.dynamicFilter(), DynamicFilter::On);

    // Resetting drops the text, and with it the active filter and both commands that depend on a
    // query, whichever way the switch stood.
    state.resetQuery();
    QCOMPARE(state.queryText(), QString());
    QCOMPARE(state.activeFilter(), QString());
    QVERIFY(!state.resetEnabled());
    QVERIFY(!state.navigationEnabled());
    // Lifting a filter when there is no query changes nothing in the list.
    QVERIFY(!state.setDynamicFilter(DynamicFilter::Off));
}

void tst_LocationBrowseState::cancelledWizardKeepsTheFilterAsItWas()
{
    ScriptedMessages messages;
    LocationBrowseState state;
    state.setUpQueryBuilder(messages);
    state.begin(DynamicFilter::Off);
    state.beginQuery();
    state.confirmQuery(QStringLiteral("URL:Rating = 9"));
    // The filter is put off before the wizard opens again, since beginQuery() switches it on. Had
    // it stayed on, the test could not tell a setting that was restored from one that was left
    // alone.
    state.setDynamicFilter(DynamicFilter::Off);

    QCOMPARE(state.beginQuery(), QStringLiteral("URL:Rating = 9"));
    state.cancelQuery();
    QCOMPARE(state.dynamicFilter(), DynamicFilter::Off);
    QCOMPARE(state.activeFilter(), QString());
    QCOMPARE(state.queryText(), QStringLiteral("URL:Rating = 9"));
    QVERIFY(state.navigationEnabled());
}

void tst_LocationBrowseState::filterStatusCarriedOverWithoutAQuery()
{
    ScriptedMessages messages;
    LocationBrowseState state;
    state.setUpQueryBuilder(messages);
    state.begin(DynamicFilter::On);
    QCOMPARE(state.dynamicFilter(), DynamicFilter::On);
    QCOMPARE(state.queryText(), QString());
    QCOMPARE(state.activeFilter(), QString());
    QVERIFY(!state.navigationEnabled());
    QVERIFY(!state.resetEnabled());
    // A blank filter text gives an empty condition, which restricts nothing, so a browse that
    // starts with the filter on and no query lists its records as usual.
    QVERIFY(state.condition(state.activeFilter()).isEmpty());
}

void tst_LocationBrowseState::tabOrders_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("range");
    QTest::addColumn<int>("locator");
    QTest::newRow("Description") << int(BrowseTab::Description) << int(LocationKey::ByDescription) << false
                                 << int(LocationField::Description);
    QTest::newRow("Location") << int(BrowseTab::Location) << int(LocationKey::ByLocation) << false
                              << int(LocationField::Location);
    // The Category tab is the one with a range, the records of one category. Inside it they stand
    // by description, so that is the field typed text is looked up in.
    QTest::newRow("Category") << int(BrowseTab::Category) << int(LocationKey::ByCategory) << true
                              << int(LocationField::Description);
    QTest::newRow("Rating") << int(BrowseTab::Rating) << int(LocationKey::ByRating) << false
                            << int(LocationField::Rating);
    QTest::newRow("Keyword") << int(BrowseTab::Keyword) << int(LocationKey::ByKeyword) << false
                             << int(LocationField::Keyword);
    // 9 is not the number of a tab; the cast lets it through and the order falls back to that of
    // the Description tab.
    QTest::newRow("any other choice")
        << 9 << int(LocationKey::ByDescription) << false << int(LocationField::Description);
}

void tst_LocationBrowseState::tabOrders()
{
    QFETCH(int, tab);
    QFETCH(int, key);
    QFETCH(bool, range);
    QFETCH(int, locator);
    const LocationOrder order = LocationOrder::of(BrowseTab(tab));
    QCOMPARE(order.key, key);
    // -1 means that no heading sort is in force and the key alone gives the order.
    QCOMPARE(order.field, -1);
    QCOMPARE(order.categoryRange, range);
    QCOMPARE(order.locatorField, locator);
}

void tst_LocationBrowseState::headingSortKeepsTheTabsRange()
{
    // Columns 1 to 5 show description, location, category, rating and keyword.
    const LocationOrder order =
        LocationOrder::of(BrowseTab::Category, ListSort{3, SortDirection::Descending});
    // ListSort counts its columns from 0, so column 3 is the fourth heading, the rating, and
    // column 4 further down is the keyword.
    QCOMPARE(order.field, int(LocationField::Rating));
    QCOMPARE(order.locatorField, int(LocationField::Rating));
    // A heading sort replaces the order and the locator field but keeps the range: sorted by
    // rating, the Category tab still shows one category.
    QVERIFY(order.categoryRange);
    QCOMPARE(order.direction, SortDirection::Descending);
    QCOMPARE(LocationOrder::of(BrowseTab::Location, ListSort{4, SortDirection::Ascending}).locatorField,
             int(LocationField::Keyword));
}

void tst_LocationBrowseState::browseNumbersAreTheSmallestFree()
{
    OpenBrowses queue;
    // With no browse open the first number is 1.
    QCOMPARE(LocationBrowseState::freeBrowseNumber(queue), 1);
    queue.add(2);
    queue.add(1);
    QCOMPARE(LocationBrowseState::freeBrowseNumber(queue), 3);
    queue.remove(1);
    // With 1 given back and 2 still taken, the gap is filled first. Counting on from the highest
    // number would give 3 here.
    QCOMPARE(LocationBrowseState::freeBrowseNumber(queue), 1);
}

QTEST_GUILESS_MAIN(tst_LocationBrowseState)
#include "tst_LocationBrowseState.moc"
