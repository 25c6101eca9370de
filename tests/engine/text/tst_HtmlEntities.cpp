#include "engine/text/HtmlEntities.h"

#include <QtTest>

using namespace zendrel;

class tst_HtmlEntities : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
};

void tst_HtmlEntities::decodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ampersand in a query") << "http://a.example/?x=1&amp;y=2"
                                          << "http://a.example/?x=1&y=2";
    QTest::newRow("markup stays") << "<b>bold</b> &lt;i&gt;"
                                  << "<b>bold</b> <i>";
    QTest::newRow("latin-1 names") << "caf&eacute; &Uuml;ber &szlig;" << QString::fromUtf8("café Über ß");
    QTest::newRow("typographic names") << "a &mdash; b &hellip; &euro;5" << QString::fromUtf8("a — b … €5");
    QTest::newRow("greek") << "&alpha;&Omega;&sigmaf;" << QString::fromUtf8("αΩς");
    QTest::newRow("decimal") << "&#233;t&#233;" << QString::fromUtf8("été");
    QTest::newRow("hexadecimal, either case") << "&#xE9;&#X1F600;" << QString::fromUtf8("é😀");
    QTest::newRow("numeric without semicolon") << "&#38x"
                                               << "&x";
    QTest::newRow("named without semicolon stays") << "AT&T &amp"
                                                   << "AT&T &amp";
    QTest::newRow("unknown name stays") << "&nosuch; &;"
                                        << "&nosuch; &;";
    QTest::newRow("zero, surrogate, beyond unicode stay") << "&#0;&#xD800;&#x110000;&#99999999999;"
                                                          << "&#0;&#xD800;&#x110000;&#99999999999;";
    QTest::newRow("no digits stays") << "&#;&#x;"
                                     << "&#;&#x;";
    QTest::newRow("double encoded once") << "&amp;amp;"
                                         << "&amp;";
    QTest::newRow("letter case of names counts") << "&AMP; &Eacute;" << QString::fromUtf8("&AMP; É");
    QTest::newRow("trailing ampersand") << "a&"
                                        << "a&";
}

void tst_HtmlEntities::decodes()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(decodeCharacterReferences(text), expected);
}

QTEST_APPLESS_MAIN(tst_HtmlEntities)
#include "tst_HtmlEntities.moc"
