/*
 * Checks the text form in which a location keeps its tags: one string, separated by commas. Tests
 * compare plain strings and need no store. What the user typed is cleaned into the stored form,
 * which must fit the field, and a stored string is then searched for one tag.
 */
#include "store/DataDictionary.h"
#include "store/LocationTags.h"

#include <QtTest>

using namespace zendrel;

class tst_LocationTags : public QObject
{
    Q_OBJECT

private slots:
    void normalised_data();
    void normalised();
    void onlyWholeTagsFitTheField();
    void holds_data();
    void holds();
};

void tst_LocationTags::normalised_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("none") << ""
                          << "";
    QTest::newRow("blanks and commas only") << " , ,,"
                                            << "";
    QTest::newRow("trimmed, case kept") << "  Reading , later "
                                        << "Reading,later";
    QTest::newRow("duplicates ignoring case, first spelling kept") << "News,news,NEWS,Sport"
                                                                   << "News,Sport";
    QTest::newRow("blank tags dropped") << "a,,b, ,c"
                                        << "a,b,c";
    QTest::newRow("inner white space made one blank") << "daily\t\n  news"
                                                      << "daily news";
    QTest::newRow("accented letters fold for duplicates") << "Ärger,ärger"
                                                          << "Ärger";
    QTest::newRow("already stored form") << "a,b"
                                         << "a,b";
}

void tst_LocationTags::normalised()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(LocationTags::normalised(typed), stored);
    // Cleaning a stored string again must change nothing, or tags would shift each time a record
    // is saved.
    QCOMPARE(LocationTags::normalised(stored), stored);
    // None of the rows contains a semicolon, so split() gives a list of one string. joined() must
    // therefore also separate commas found inside an entry.
    QCOMPARE(LocationTags::joined(typed.split(QLatin1Char(';'))), stored);
    // The form shown to the user has to lead back to the same stored form.
    QCOMPARE(LocationTags::normalised(LocationTags::shown(typed)), stored);
}

void tst_LocationTags::onlyWholeTagsFitTheField()
{
    const QString near = QString(kTagsWidth - 4, QLatin1Char('x'));
    // The second tag would end one character past the field; the third fits after the first.
    const QString stored = LocationTags::normalised(near + QStringLiteral(",abcd,ab"));
    QCOMPARE(stored, near + QStringLiteral(",ab"));
    QVERIFY(stored.size() <= kTagsWidth);
    // A single tag that is too long is left out whole, not cut; one of exactly the field's width
    // is kept.
    QCOMPARE(LocationTags::normalised(QString(kTagsWidth + 1, QLatin1Char('y'))), QString());
    QCOMPARE(LocationTags::normalised(QString(kTagsWidth, QLatin1Char('y'))),
             QString(kTagsWidth, QLatin1Char('y')));
    // What fits is judged by the stored form: blanks and a tag given twice take no room.
    QVERIFY(LocationTags::fits(near + QStringLiteral(" ,  abc, ABC")));
    // The case above comes to exactly the width, as ",abc" adds four and the repeated tag nothing.
    // One more letter no longer fits.
    QVERIFY(!LocationTags::fits(near + QStringLiteral(",abcd")));
}

void tst_LocationTags::holds_data()
{
    QTest::addColumn<QString>("tags");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("held");
    QTest::newRow("letter case ignored") << "Reading,later"
                                         << "READING" << true;
    QTest::newRow("the last tag") << "Reading,later"
                                  << "later" << true;
    // Tags are compared whole, so a plain substring search would fail this row.
    QTest::newRow("a part of a tag is not the tag") << "Reading,later"
                                                    << "read" << false;
    QTest::newRow("a tag of two words") << "daily news,x"
                                        << "daily news" << true;
    QTest::newRow("one word of it is not") << "daily news,x"
                                           << "news" << false;
    QTest::newRow("blank name") << "a,b"
                                << " " << false;
    QTest::newRow("no tags") << ""
                             << "a" << false;
}

void tst_LocationTags::holds()
{
    QFETCH(QString, tags);
    QFETCH(QString, name);
    QFETCH(bool, held);
    QCOMPARE(LocationTags::holds(tags, name), held);
}

QTEST_GUILESS_MAIN(tst_LocationTags)
#include "tst_LocationTags.moc"
