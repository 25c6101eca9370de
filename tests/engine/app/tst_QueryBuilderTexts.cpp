/*
 * Checks the table of query builder texts in two steps: first the raw table, with its size, its
 * order and chosen entries, then the same texts after handTo has passed them to a
 * QueryDisplayTexts. The raw texts mark line breaks with a bar, which text() keeps and message()
 * turns into real line breaks. A change to the table has to keep both the index numbers and the
 * sequence of entries.
 */
#include "engine/app/QueryBuilderTexts.h"

#include <QtTest>

using namespace zendrel;

class tst_QueryBuilderTexts : public QObject
{
    Q_OBJECT

private slots:
    void tableHoldsTheTextsInTheirOrder();
    void handedTextsAreTheOnesShown();
};

void tst_QueryBuilderTexts::tableHoldsTheTextsInTheirOrder()
{
    const auto table = QueryBuilderTexts::table();
    // The count is the sum of the ranges listed below: 12 + 12 + 10 + 28 + 21 + 22 + 15 + 4 = 124.
    QCOMPARE(table.size(), std::size_t(124));
    QList<qint32> order;
    for (const QueryBuilderText& t : table)
        order << t.index;
    // Index 9 stands before 8, so the table is not sorted by index, and a search in it must not
    // rely on sorting. The lists are compared in order, so swapping the two would fail.
    QList<qint32> expected{1, 2, 3, 4, 5, 6, 7, 9, 8, 10, 11, 12};
    for (qint32 i = 31; i <= 42; ++i)
        expected << i;
    for (qint32 i = 71; i <= 80; ++i)
        expected << i;
    for (qint32 i = 100; i <= 127; ++i)
        expected << i;
    for (qint32 i = 151; i <= 171; ++i)
        expected << i;
    for (qint32 i = 200; i <= 221; ++i)
        expected << i;
    for (qint32 i = 230; i <= 244; ++i)
        expected << i;
    for (qint32 i = 300; i <= 303; ++i)
        expected << i;
    QCOMPARE(order, expected);

    // Searches the table from the start and gives a text of its own for an index that is not
    // there. This keeps an absent entry apart from one that is present but empty, such as index
    // 100.
    auto textOf = [&table](qint32 index) {
        for (const QueryBuilderText& t : table) {
            if (t.index == index)
                return t.text.toString();
        }
        return QStringLiteral("missing");
    };
    QCOMPARE(textOf(9), QStringLiteral("Does NOT Begin With"));
    QCOMPARE(textOf(170), QStringLiteral("1"));
    QCOMPARE(textOf(72), QStringLiteral("10"));
    QCOMPARE(textOf(100), QString());
    QCOMPARE(
        textOf(34),
        QStringLiteral(
            "The query you have designed is invalid.|Please review your query and correct the problem."));
    // The lone space between two bars is part of the text and gives an empty-looking line when
    // shown.
    QCOMPARE(textOf(38),
             QStringLiteral("This query is no longer valid because fields|and/or expressions were renamed or "
                            "deleted from|the database after you created the query.| |You should go "
                            "through the query and make the|necessary corrections to fix this query."));
    QCOMPARE(textOf(221),
             QStringLiteral("This query is no longer valid because fields|and/or expressions were renamed "
                            "or deleted from|the database after you created the query.| |You must edit "
                            "the query and fix the problems|before it can be used."));
    QCOMPARE(textOf(301), QStringLiteral("Converting Data File Structure  -- Please Wait..."));
}

void tst_QueryBuilderTexts::handedTextsAreTheOnesShown()
{
    QueryDisplayTexts texts;
    // The texts have to be handed over first, as all the checks below read from this object and
    // not from the table.
    QueryBuilderTexts::handTo(texts);
    QCOMPARE(texts.count(), 124);
    QCOMPARE(texts.text(QueryText::WizardTitle), QStringLiteral("Query Wizard"));
    // text() gives the entry as it stands in the table, with its bar. The same wording asked for
    // through message() below has a line break in that place.
    QCOMPARE(texts.text(34).count(QLatin1Char('|')), 1);
    QCOMPARE(
        texts.message(QueryText::InvalidQuery),
        QStringLiteral(
            "The query you have designed is invalid.\nPlease review your query and correct the problem."));
    // "| |" becomes a line break, a space and another line break, so the space must not be trimmed
    // away.
    QVERIFY(texts.message(QueryText::NoLongerValid).contains(QStringLiteral("the query.\n \nYou should")));
    const QueryFont title = texts.font(QueryText::QueryNameFont);
    QCOMPARE(title.family, QStringLiteral("MS Sans Serif"));
    QCOMPARE(title.pointSize, 12);
}

QTEST_GUILESS_MAIN(tst_QueryBuilderTexts)
#include "tst_QueryBuilderTexts.moc"
