#include "engine/query/QueryFieldList.h"
#include "support/QueryFixtures.h"

#include <QtTest>

using namespace zendrel;

Q_DECLARE_METATYPE(zendrel::FieldListError)

class tst_QueryFieldList : public QObject
{
    Q_OBJECT

private slots:
    void locationsTextGivesItsSixFields();
    void malformedTextIsRefused_data();
    void malformedTextIsRefused();
};

void tst_QueryFieldList::locationsTextGivesItsSixFields()
{
    const QString text = test::locationsFieldListText();
    QCOMPARE(text.size(), 276);
    QueryFieldList list;
    QCOMPARE(list.addFields(text), 0);
    list.setProcedure(QStringLiteral("BROWSEZENDRL"));

    const auto& f = list.fields();
    QCOMPARE(f.size(), std::size_t(6));
    QStringList names;
    for (const QueryField& field : f)
        names << field.name;
    QCOMPARE(names, (QStringList{"URL:Location", "URL:Description", "URL:Category", "URL:Rating",
                                 "URL:Keyword", "URL:SiteInfo"}));
    QCOMPARE(f[5].displayName, QStringLiteral("URL:Information about site"));
    QCOMPARE(f[5].picture, QStringLiteral("@s255"));
    QCOMPARE(f[5].size, 1000);
    QCOMPARE(f[0].picture, QStringLiteral("@S60"));
    QCOMPARE(f[0].size, 255);
    QCOMPARE(f[3].kind, FieldKind::Number);
    QCOMPARE(f[4].kind, FieldKind::Text);
    QVERIFY(list.find(QStringLiteral("url:siteinfo")) == &f[5]);
    QVERIFY(!list.find(QStringLiteral("URL:Information about site")));
    QCOMPARE(list.procedure(), QStringLiteral("BROWSEZENDRL"));

    // The text decides: a list without the rating field has none.
    QueryFieldList fewer;
    QCOMPARE(fewer.addFields(QString::fromUtf8("Keyword¦0¦URL:Keyword¦@s10¦10¦1¦1¦¦¦«")), 0);
    QCOMPARE(fewer.fields().size(), std::size_t(1));
    QVERIFY(!fewer.find(QStringLiteral("URL:Rating")));
}

void tst_QueryFieldList::malformedTextIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<FieldListError>("error");
    const QString good = QString::fromUtf8("URL:Keyword¦0¦URL:Keyword¦@s10¦10¦1¦1¦¦¦«");
    QTest::newRow("empty") << QString() << FieldListError::NoFields;
    QTest::newRow("no end mark") << good.chopped(1) << FieldListError::Unterminated;
    QTest::newRow("text after the last entry") << good + QStringLiteral("x") << FieldListError::Unterminated;
    QTest::newRow("nine values") << QString::fromUtf8("K¦0¦URL:Keyword¦@s10¦10¦1¦1¦¦«")
                                 << FieldListError::WrongValueCount;
    QTest::newRow("eleven values") << QString::fromUtf8("K¦0¦URL:Keyword¦@s10¦10¦1¦1¦¦¦¦«")
                                   << FieldListError::WrongValueCount;
    QTest::newRow("blank display name")
        << QString::fromUtf8(" ¦0¦URL:Keyword¦@s10¦10¦1¦1¦¦¦«") << FieldListError::BlankDisplayName;
    QTest::newRow("name with a blank")
        << QString::fromUtf8("K¦0¦URL:Key word¦@s10¦10¦1¦1¦¦¦«") << FieldListError::UnwritableName;
    QTest::newRow("name is a word of the language")
        << QString::fromUtf8("K¦0¦contains¦@s10¦10¦1¦1¦¦¦«") << FieldListError::UnwritableName;
    QTest::newRow("same name twice") << good + QString::fromUtf8("Other¦0¦url:keyword¦@s10¦10¦1¦1¦¦¦«")
                                     << FieldListError::DuplicateName;
    QTest::newRow("size not a number")
        << QString::fromUtf8("K¦0¦URL:Keyword¦@s10¦ten¦1¦1¦¦¦«") << FieldListError::BadSize;
    QTest::newRow("size zero") << QString::fromUtf8("K¦0¦URL:Keyword¦@s10¦0¦1¦1¦¦¦«")
                               << FieldListError::BadSize;
    QTest::newRow("kind 3") << QString::fromUtf8("K¦0¦URL:Keyword¦@s10¦10¦3¦1¦¦¦«")
                            << FieldListError::BadKind;
}

void tst_QueryFieldList::malformedTextIsRefused()
{
    QFETCH(QString, text);
    QFETCH(FieldListError, error);
    QueryFieldList list;
    QCOMPARE(list.addFields(test::locationsFieldListText().left(44)), 0); // the Location entry
    QCOMPARE(list.fields().size(), std::size_t(1));
    if (error == FieldListError::NoFields) {
        QueryFieldList none;
        QCOMPARE(none.addFields(text), qint32(error));
        return;
    }
    QCOMPARE(list.addFields(text), qint32(error));
    QCOMPARE(list.fields().size(), std::size_t(1)); // a refused text adds nothing
}

QTEST_GUILESS_MAIN(tst_QueryFieldList)
#include "tst_QueryFieldList.moc"
