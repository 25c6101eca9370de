/*
 * Checks a search that ignores letter case, for a Latin-1 needle in a QString. Qt Test runs the
 * _data() slot first and then the test slot once per row, with QFETCH taking the values by column
 * name. The result has to equal both the index counted by hand and the answer of QString::indexOf,
 * so a miscounted row shows up as well as a wrong search.
 */
#include "engine/import/ImportText.h"

#include <QtTest>

using namespace zendrel;

class tst_ImportText : public QObject
{
    Q_OBJECT

private slots:
    void indexOfNoCase_data();
    void indexOfNoCase();
};

void tst_ImportText::indexOfNoCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("expected");

    QTest::newRow("other letter case") << R"(<dt><A hReF="x">)"
                                       << "href" << 0 << 7;
    QTest::newRow("after a partial match") << "hhrehref"
                                           << "href" << 0 << 4;
    QTest::newRow("from past the first") << "<H1>a<h3>"
                                         << "<h" << 1 << 5;
    QTest::newRow("at the very end") << "text</A>"
                                     << "</a>" << 0 << 4;
    QTest::newRow("cut off by the end") << "text</A"
                                        << "</a>" << 0 << -1;
    QTest::newRow("needle longer than the text") << "<h"
                                                 << "href" << 0 << -1;
    QTest::newRow("from the end") << "href"
                                  << "href" << 4 << -1;
    QTest::newRow("from past the end") << "href"
                                       << "href" << 9 << -1;
    QTest::newRow("non-ASCII around") << QString::fromUtf8("Café — <!doctype ÉTÉ") << "<!DOCTYPE" << 0 << 7;
    // The Kelvin sign folds to "k", as it does for QString::indexOf.
    QTest::newRow("Kelvin sign") << QString::fromUtf8("-BOO\u212AMARK") << "-bookmark" << 0 << 0;
    QTest::newRow("accented letter is another letter") << QString::fromUtf8("hréf") << "href" << 0 << -1;
    // The "<" at 0, 2 and 4 are not followed by "d", so the search has to go on to the one at 5.
    QTest::newRow("first character met before the match") << "<b<c<<Dl>"
                                                          << "<dl" << 0 << 5;
    // The "<" at 6 has no characters after it, where the needle needs two more.
    QTest::newRow("first character met too near the end") << "<dt><d<"
                                                          << "<dl" << 0 << -1;
    // The emoji takes two UTF-16 code units, so the index is 2 and not 1.
    QTest::newRow("surrogate pair") << QString::fromUtf8("\U0001F600<h3>") << "<H" << 0 << 2;
}

void tst_ImportText::indexOfNoCase()
{
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(int, from);
    QFETCH(int, expected);
    // The view does not own its characters, so the byte array must outlive it in a variable of its
    // own.
    const QByteArray latin1 = needle.toLatin1();
    const QLatin1StringView view(latin1);
    QCOMPARE(ImportText::indexOfNoCase(text, view, from), qsizetype(expected));
    QCOMPARE(ImportText::indexOfNoCase(text, view, from), text.indexOf(view, from, Qt::CaseInsensitive));
}

QTEST_APPLESS_MAIN(tst_ImportText)
#include "tst_ImportText.moc"
