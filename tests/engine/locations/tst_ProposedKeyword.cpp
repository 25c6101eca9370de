/*
 * Checks how a keyword is derived from an address and when a keyword counts as the user's own. Qt
 * Test calls a `_data` slot first and then runs the slot of the same name once per row, fetching
 * the columns by name. The second table builds on the first: a keyword equal to the derived one,
 * or blank, comes back empty, and one that differs comes back as it was.
 */
#include "engine/locations/ProposedKeyword.h"

#include <QtTest>

using namespace zendrel;

class tst_ProposedKeyword : public QObject
{
    Q_OBJECT

private slots:
    void keyword_data();
    void keyword();
    void givenKeyword_data();
    void givenKeyword();
};

void tst_ProposedKeyword::keyword_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("keyword");
    QTest::newRow("http") << "http://example.com"
                          << "http";
    QTest::newRow("ftp") << "ftp://files.example.com/pub"
                         << "ftp";
    QTest::newRow("first :// counts") << "https://a/?u=ftp://b"
                                      << "https";
    // The scheme has 14 letters, and its first ten, "verylongsc", are kept.
    QTest::newRow("long scheme cut to 10") << "verylongscheme://x"
                                           << "verylongsc";
    QTest::newRow("mailto") << "mailto:me@example.com"
                            << "mailto:";
    QTest::newRow("mailto inside text") << "Write to mailto:me@example.com"
                                        << "mailto:";
    QTest::newRow("letter case counts") << "MAILTO:me@example.com"
                                        << "?";
    // The text before "://" is taken whole, whatever it holds: "mailto:x http" has 13 characters
    // and is cut to the ten of "mailto:x h".
    QTest::newRow(":// wins over mailto:") << "mailto:x http://y"
                                           << "mailto:x h";
    QTest::newRow("bare address") << "www.example.com"
                                  << "?";
    QTest::newRow("empty") << ""
                           << "?";
}

void tst_ProposedKeyword::keyword()
{
    QFETCH(QString, location);
    QFETCH(QString, keyword);
    QCOMPARE(proposedKeyword(location), keyword);
}

void tst_ProposedKeyword::givenKeyword_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("given");
    QTest::newRow("the derived scheme") << "https"
                                        << "https://example.com/"
                                        << "";
    QTest::newRow("derived, cut to 10") << "verylongsc"
                                        << "verylongscheme://x"
                                        << "";
    QTest::newRow("derived mailto:") << "mailto:"
                                     << "mailto:me@example.com"
                                     << "";
    QTest::newRow("derived ?") << "?"
                               << "www.example.com"
                               << "";
    QTest::newRow("blank") << ""
                           << "https://example.com/"
                           << "";
    // Blanks after the keyword and after the address must both be ignored for the two to agree.
    QTest::newRow("trailing blanks of a derived one") << "http   "
                                                      << "http://example.com/  "
                                                      << "";
    QTest::newRow("the user's") << "wp"
                                << "https://en.wikipedia.org/"
                                << "wp";
    QTest::newRow("another scheme's") << "http"
                                      << "https://example.com/"
                                      << "http";
    QTest::newRow("letter case counts") << "HTTPS"
                                        << "https://example.com/"
                                        << "HTTPS";
    QTest::newRow("? where the address gives a scheme") << "?"
                                                        << "https://example.com/"
                                                        << "?";
}

void tst_ProposedKeyword::givenKeyword()
{
    QFETCH(QString, keyword);
    QFETCH(QString, location);
    QFETCH(QString, given);
    // The namespace is needed: inside the class the plain name finds this test slot, which hides
    // the function under test.
    QCOMPARE(zendrel::givenKeyword(keyword, location), given);
}

QTEST_GUILESS_MAIN(tst_ProposedKeyword)
#include "tst_ProposedKeyword.moc"
