/*
 * Checks that a query's tree, its text and its element paths stay in step while it is edited. Each
 * test builds a QueryEditor on the fixture fields, changes it by path or by text and compares what
 * it then gives back. A path is a list of child positions from the root, and the empty path is the
 * root itself. Edits can wrap or dissolve groups and so shift paths, which is why the steps within
 * a test depend on their order.
 */
#include "engine/query/QueryEditor.h"
#include "support/QueryFixtures.h"

#include <QtTest>

using namespace zendrel;

namespace {

QueryFieldList locationFields()
{
    QueryFieldList list;
    list.add(test::locationsQueryFields());
    return list;
}

// Leaves c.op at its default, which the texts expected below show to be "=".
QueryCondition equals(const char* field, const char* value)
{
    QueryCondition c;
    c.field = QString::fromLatin1(field);
    c.operand = {OperandKind::Constant, QString::fromLatin1(value)};
    return c;
}

} // namespace

class tst_QueryEditor : public QObject
{
    Q_OBJECT

private slots:
    void newElementsJoinTheChosenElement();
    void deletingKeepsTheRestInShape();
    void refusesWhatTheFieldsCannotTake();
};

void tst_QueryEditor::newElementsJoinTheChosenElement()
{
    QueryEditor e(locationFields());
    const auto a = e.add(Connector::And, {}, equals("URL:Category", "News"));
    // The first condition becomes the root, so success is an optional that holds an empty path,
    // not an empty optional.
    QVERIFY(a && a->empty());
    QCOMPARE(e.add(Connector::Or, {}, equals("URL:Category", "Tech")),
             std::optional<ElementPath>(ElementPath{1}));
    QCOMPARE(e.text(), QStringLiteral("URL:Category = \"News\" OR URL:Category = \"Tech\""));
    // AND on the whole query wraps it; AND beside the second condition binds to that one only.
    QCOMPARE(e.add(Connector::And, {}, equals("URL:Rating", "5")),
             std::optional<ElementPath>(ElementPath{1}));
    QCOMPARE(e.text(),
             QStringLiteral("(URL:Category = \"News\" OR URL:Category = \"Tech\") AND URL:Rating = 5"));
    // Step 0 is the OR group and step 1 its "Tech" condition. An AND group takes that place, with
    // "Tech" at 0 and the new condition at 1, hence {0, 1, 1}.
    QCOMPARE(e.add(Connector::And, {0, 1}, equals("URL:Keyword", "http")),
             std::optional<ElementPath>(ElementPath{0, 1, 1}));
    QCOMPARE(e.text(),
             QStringLiteral("(URL:Category = \"News\" OR URL:Category = \"Tech\" AND URL:Keyword = \"http\") "
                            "AND URL:Rating = 5"));
    // AND beside a condition of an AND group joins that group.
    QCOMPARE(e.add(Connector::And, {1}, equals("URL:Keyword", "ftp")),
             std::optional<ElementPath>(ElementPath{2}));
    QCOMPARE(e.elementAt({2})->condition.operand.text, QStringLiteral("ftp"));
    QVERIFY(e.change({2}, equals("URL:Keyword", "mailto:")));
    QCOMPARE(e.elementAt({2})->condition.operand.text, QStringLiteral("mailto:"));
    QVERIFY(!e.elementAt({3}));
    QVERIFY(!e.change({0}, equals("URL:Keyword", "x"))); // a group is not a condition
}

void tst_QueryEditor::deletingKeepsTheRestInShape()
{
    QueryEditor e(locationFields());
    QCOMPARE(e.load(QStringLiteral("(URL:Category = \"a\" OR URL:Category = \"b\") AND URL:Rating = 1")),
             QueryEditor::LoadResult::Loaded);
    // The AND group is left with one child and gives way to it: the OR group becomes the root,
    // loses its parentheses, and {0} now means "a".
    QVERIFY(e.remove({1}));
    QCOMPARE(e.text(), QStringLiteral("URL:Category = \"a\" OR URL:Category = \"b\""));
    QVERIFY(e.remove({0}));
    QCOMPARE(e.text(), QStringLiteral("URL:Category = \"b\""));
    // A lone condition is the root, reached by {} and not by {0}.
    QVERIFY(!e.remove({0}));
    QVERIFY(e.remove({}));
    QVERIFY(e.isEmpty());
    QCOMPARE(e.text(), QString());
}

void tst_QueryEditor::refusesWhatTheFieldsCannotTake()
{
    QueryEditor e(locationFields());
    QVERIFY(!e.add(Connector::And, {}, equals("URL:Rating", "five")));
    QVERIFY(!e.add(Connector::And, {}, equals("URL:Nothing", "1")));
    QVERIFY(e.isEmpty());
    // A loaded filter that names a missing field stays, so that the user can correct it.
    QCOMPARE(e.load(QStringLiteral("URL:Gone = 1 AND URL:Rating = 2")),
             QueryEditor::LoadResult::NotValidForFields);
    QVERIFY(!e.isValid());
    QCOMPARE(e.text(), QStringLiteral("URL:Gone = 1 AND URL:Rating = 2"));
    // Text that cannot be parsed also drops the query loaded before it, unlike replaceWith below,
    // which keeps the old one.
    QCOMPARE(e.load(QStringLiteral("URL:Rating = ")), QueryEditor::LoadResult::Unreadable);
    QVERIFY(e.isEmpty());
    // Typed by hand: only a valid filter replaces the query.
    QVERIFY(e.replaceWith(QStringLiteral("URL:Rating = 2")));
    QVERIFY(!e.replaceWith(QStringLiteral("URL:Rating = \"two\"")));
    QVERIFY(!e.replaceWith(QStringLiteral("URL:Rating =")));
    QCOMPARE(e.text(), QStringLiteral("URL:Rating = 2"));
}

QTEST_GUILESS_MAIN(tst_QueryEditor)
#include "tst_QueryEditor.moc"
