/*
 * Checks how one line of comma-delimited text is split into category, location, description, site
 * info and rating. The first table lists lines that give a result, with the fields expected from
 * each; the second lists lines that give none. Between them they draw the border between the two
 * cases: a line counts as soon as it has a location, and whatever is missing or unreadable after
 * that is left blank or zero.
 */
#include "engine/import/CommaDelimitedReader.h"

#include <QtTest>

using namespace zendrel;

class tst_CommaDelimitedReader : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void ignored_data();
    void ignored();
};

void tst_CommaDelimitedReader::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("siteInfo");
    // The rating column is a qint64, and the rows write qint64(0) rather than 0 because QTest
    // checks the type of each value against its column when the test runs.
    QTest::addColumn<qint64>("rating");

    QTest::newRow("neither") << R"("News","http://a.example/","Site A")"
                             << "News"
                             << "http://a.example/"
                             << "Site A"
                             << "" << qint64(0);
    // The fourth field is told by its quotes: a quoted one is site info, and an unquoted one, as
    // in the next row, is the rating.
    QTest::newRow("site info only") << R"("News","http://a.example/","Site A","All about A")"
                                    << "News"
                                    << "http://a.example/"
                                    << "Site A"
                                    << "All about A" << qint64(0);
    QTest::newRow("rating only") << R"("News","http://a.example/","Site A",7)"
                                 << "News"
                                 << "http://a.example/"
                                 << "Site A"
                                 << "" << qint64(7);
    // Two digits are still a rating, while 123 further down is too long and gives 0 instead of
    // being cut.
    QTest::newRow("rating of ten") << R"("News","http://a.example/","Site A",10)"
                                   << "News"
                                   << "http://a.example/"
                                   << "Site A"
                                   << "" << qint64(10);
    QTest::newRow("both") << R"("News","http://a.example/","Site A","All about A",9)"
                          << "News"
                          << "http://a.example/"
                          << "Site A"
                          << "All about A" << qint64(9);
    // An empty pair of quotes keeps its place, so the 3 after it is read as the rating and not as
    // the description.
    QTest::newRow("blank description") << R"("News","http://a.example/","",3)"
                                       << "News"
                                       << "http://a.example/"
                                       << ""
                                       << "" << qint64(3);
    // A comma between quotes belongs to the text, so splitting the line at every comma would break
    // this row.
    QTest::newRow("comma inside the site info") << R"("News","http://a.example/","A","one, two",4)"
                                                << "News"
                                                << "http://a.example/"
                                                << "A"
                                                << "one, two" << qint64(4);
    QTest::newRow("rating with blanks around it") << R"("N","http://a.example/","A",  5  )"
                                                  << "N"
                                                  << "http://a.example/"
                                                  << "A"
                                                  << "" << qint64(5);
    // From here on come ratings that can't be used. Each of them gives 0 and leaves the rest of
    // the line valid, so a bad rating does not cost the user the location.
    QTest::newRow("rating not a number") << R"("N","http://a.example/","A",five)"
                                         << "N"
                                         << "http://a.example/"
                                         << "A"
                                         << "" << qint64(0);
    QTest::newRow("rating negative") << R"("N","http://a.example/","A",-3)"
                                     << "N"
                                     << "http://a.example/"
                                     << "A"
                                     << "" << qint64(0);
    QTest::newRow("rating with a fraction") << R"("N","http://a.example/","A",2.5)"
                                            << "N"
                                            << "http://a.example/"
                                            << "A"
                                            << "" << qint64(0);
    QTest::newRow("rating beyond the field") << R"("N","http://a.example/","A",123)"
                                             << "N"
                                             << "http://a.example/"
                                             << "A"
                                             << "" << qint64(0);
    // Category and location are the least a line needs. The end of the line right after the
    // location leaves everything else at its default.
    QTest::newRow("no separator after the location") << R"("News","http://a.example/")"
                                                     << "News"
                                                     << "http://a.example/"
                                                     << ""
                                                     << "" << qint64(0);
    // Blanks go both before an opening quote and at the start of the quoted text.
    QTest::newRow("leading blanks stripped") << R"(  "  News","  http://a.example/","  A")"
                                             << "News"
                                             << "http://a.example/"
                                             << "A"
                                             << "" << qint64(0);
    // Without a closing quote the description runs to the end of the line, so a line that was cut
    // off keeps what it has.
    QTest::newRow("cut line: description unterminated") << R"("N","http://a.example/","Desc goes)"
                                                        << "N"
                                                        << "http://a.example/"
                                                        << "Desc goes"
                                                        << "" << qint64(0);
    // A blank category is passed on as it is; the reader does not refuse the line for it.
    QTest::newRow("blank category") << R"("","http://a.example/","A")"
                                    << ""
                                    << "http://a.example/"
                                    << "A"
                                    << "" << qint64(0);
}

void tst_CommaDelimitedReader::lines()
{
    QFETCH(QString, line);
    const std::optional<CommaDelimitedLine> read = readCommaDelimitedLine(line);
    // This must come before the fields are used: the check leaves the function on an empty result,
    // which must not be dereferenced.
    QVERIFY(read);
    // QTEST fetches the expected value by column name, so these names have to match those in the
    // table.
    QTEST(read->category, "category");
    QTEST(read->location.location, "location");
    QTEST(read->location.description, "description");
    QTEST(read->location.siteInfo, "siteInfo");
    QTEST(read->location.rating, "rating");
}

// None of these lines reaches a location, not even the last, which ends after the comma.
void tst_CommaDelimitedReader::ignored_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("empty") << "";
    // Fields are found by their double quotes, so three plain fields with commas between them are
    // not read at all.
    QTest::newRow("no double quote") << "News,http://a.example/,Site A";
    QTest::newRow("category only") << R"("News")";
    QTest::newRow("category and comma") << R"("News",)";
}

void tst_CommaDelimitedReader::ignored()
{
    QFETCH(QString, line);
    QVERIFY(!readCommaDelimitedLine(line));
}

// The reader is a plain function on text, so no application object is made.
QTEST_APPLESS_MAIN(tst_CommaDelimitedReader)
#include "tst_CommaDelimitedReader.moc"
