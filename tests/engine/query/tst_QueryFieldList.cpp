/*
 * Checks that a field list finds its fields by name and takes a batch of new fields either whole
 * or not at all. The refusal test runs once per row of its data function, each row spoiling one
 * property of an otherwise acceptable field.
 */
#include "engine/query/QueryFieldList.h"
#include "support/QueryFixtures.h"

#include <QtTest>

using namespace zendrel;

// Lets QTest carry the enum in a data column; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(zendrel::FieldListError)

class tst_QueryFieldList : public QObject
{
    Q_OBJECT

private slots:
    void locationsFieldsAreFoundByName();
    void badFieldsAreRefused_data();
    void badFieldsAreRefused();
};

void tst_QueryFieldList::locationsFieldsAreFoundByName()
{
    QueryFieldList list;
    QCOMPARE(list.add(test::locationsQueryFields()), FieldListError::None);
    list.setProcedure(QStringLiteral("BROWSEZENDRL"));

    const auto& f = list.fields();
    QCOMPARE(f.size(), std::size_t(6));
    // Compares addresses: find gives a pointer to the list's own field, not a copy, and ignores
    // letter case.
    QVERIFY(list.find(QStringLiteral("url:siteinfo")) == &f[5]);
    QVERIFY(!list.find(QStringLiteral("URL:Information about site"))); // the display name is not a name
    QCOMPARE(list.find(QStringLiteral("URL:RATING"))->kind, FieldKind::Number);
    QCOMPARE(list.procedure(), QStringLiteral("BROWSEZENDRL"));
}

void tst_QueryFieldList::badFieldsAreRefused_data()
{
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<FieldListError>("error");
    QTest::newRow("blank display name") << " "
                                        << "URL:Keyword" << 10 << FieldListError::BlankDisplayName;
    QTest::newRow("name with a blank") << "K"
                                       << "URL:Key word" << 10 << FieldListError::UnwritableName;
    QTest::newRow("name is a word of the language") << "K"
                                                    << "contains" << 10 << FieldListError::UnwritableName;
    // Clashes with the fixture field that badFieldsAreRefused adds before the batch.
    QTest::newRow("same name as another, in other letters")
        << "Other"
        << "url:location" << 10 << FieldListError::DuplicateName;
    QTest::newRow("size zero") << "K"
                               << "URL:Keyword" << 0 << FieldListError::BadSize;
}

void tst_QueryFieldList::badFieldsAreRefused()
{
    QFETCH(QString, displayName);
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(FieldListError, error);
    QueryFieldList list;
    // Only the first fixture field goes in, so that "URL:Rating" below is not itself a duplicate.
    QCOMPARE(list.add({test::locationsQueryFields().front()}), FieldListError::None);
    const QueryField good{QStringLiteral("Rating"), QStringLiteral("URL:Rating"), QStringLiteral("@N2"), 2,
                          FieldKind::Number};
    // The good field comes first on purpose: a list that stored fields while checking them would
    // end up with two entries instead of one.
    QCOMPARE(list.add({good, QueryField{displayName, name, QString(), size, FieldKind::Text}}), error);
    QCOMPARE(list.fields().size(), std::size_t(1)); // nothing of a refused list is added

    // An empty batch is an error of its own, even on a new list.
    QCOMPARE(QueryFieldList().add({}), FieldListError::NoFields);
}

QTEST_GUILESS_MAIN(tst_QueryFieldList)
#include "tst_QueryFieldList.moc"
