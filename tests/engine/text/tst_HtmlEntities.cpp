/*
 * Checks how character references in a text are turned into characters, one row for each kind of
 * input. Complete and known references are replaced; whatever doesn't form one stays in the text
 * letter for letter, so decoding never fails.
 */
#include "engine/text/HtmlEntities.h"

#include <QtTest>

using namespace zendrel;

class tst_HtmlEntities : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
};

void tst_HtmlEntities::decode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("no reference") << "http://a.example/x?y=1"
                                  << "http://a.example/x?y=1";
    QTest::newRow("ampersand in an address") << "http://a.example/?a=1&amp;b=2"
                                             << "http://a.example/?a=1&b=2";
    QTest::newRow("markup stays, escaped markup opens") << "<b>&lt;i&gt;</b>"
                                                        << "<b><i></b>";
    QTest::newRow("quotes") << "&quot;x&quot; &apos;y&#39;"
                            << "\"x\" 'y'";
    QTest::newRow("named letters") << "Caf&eacute; &Auml; &euro;" << QString::fromUtf8("Café Ä €");
    QTest::newRow("decimal and hexadecimal") << "&#233;&#xE9;&#XE9;" << QString::fromUtf8("ééé");
    // One reference gives two QChars here, since a code point above 0xFFFF is stored as a
    // surrogate pair.
    QTest::newRow("beyond the basic plane") << "&#x1F600;" << QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("without semicolon stays") << "a&amp b &#38 c"
                                             << "a&amp b &#38 c";
    // Names are matched with their case: &amp; is known, &AMP; is not.
    QTest::newRow("unknown name stays") << "&nosuchname; &AMP;"
                                        << "&nosuchname; &AMP;";
    QTest::newRow("lone ampersands") << "& && &; &#; &#x;"
                                     << "& && &; &#; &#x;";
    // The first ampersand is kept and the search starts afresh at the second: "&" and "&amp;" give
    // "&&".
    QTest::newRow("reference right after a lone ampersand") << "&&amp;"
                                                            << "&&";
    // The ampersand that comes out of &amp; is not read again together with the "lt;" after it, so
    // one pass gives "&lt;" and not "<".
    QTest::newRow("not decoded twice") << "&amp;lt;"
                                       << "&lt;";
    // Each of the four becomes one U+FFFD. The last number is too large for a 64-bit integer, so
    // it must not wrap round to some valid character.
    QTest::newRow("NUL, surrogate, past Unicode")
        << "&#0;&#xD800;&#x110000;&#99999999999999999999;" << QString(4, QChar(0xFFFD));
    QTest::newRow("long run of letters") << "&abcdefghijklmnopqrstuvwxyz;"
                                         << "&abcdefghijklmnopqrstuvwxyz;";
    QTest::newRow("at the very end") << "x&amp;"
                                     << "x&";
}

void tst_HtmlEntities::decode()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    QCOMPARE(HtmlEntities::decode(text), decoded);
}

QTEST_GUILESS_MAIN(tst_HtmlEntities)
#include "tst_HtmlEntities.moc"
