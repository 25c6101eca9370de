#include "engine/locations/ProposedKeyword.h"

#include <QtTest>

using namespace zendrel;

class tst_ProposedKeyword : public QObject
{
    Q_OBJECT

private slots:
    void keyword_data();
    void keyword();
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
    QTest::newRow("long scheme cut to 10") << "verylongscheme://x"
                                           << "verylongsc";
    QTest::newRow("mailto") << "mailto:me@example.com"
                            << "mailto:";
    QTest::newRow("mailto inside text") << "Write to mailto:me@example.com"
                                        << "mailto:";
    QTest::newRow("letter case counts") << "MAILTO:me@example.com"
                                        << "?";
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

QTEST_GUILESS_MAIN(tst_ProposedKeyword)
#include "tst_ProposedKeyword.moc"
