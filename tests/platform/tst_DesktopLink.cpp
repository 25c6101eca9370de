/*
 * Feeds the bytes of desktop entry files to parseDesktopLink and compares the URL and name it
 * returns. Each row of parse_data gives one file and the two expected texts, and parse runs once
 * for each row. An empty URL is the expected answer when the contents describe no link.
 */
#include "platform/DesktopLink.h"

#include <QtTest>

using namespace zendrel;

class tst_DesktopLink : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void tst_DesktopLink::parse_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::newRow("link") << QByteArray("[Desktop Entry]\nType=Link\nName=Qt docs\nURL=https://doc.qt.io/\n")
                          << "https://doc.qt.io/"
                          << "Qt docs";
    // Name[de] comes before the plain Name, so a parser taking the first key that starts with
    // "Name" would return "Doku". The line ends are CRLF, and no CR may stay in the values.
    QTest::newRow("translated names passed over")
        << QByteArray(
               "[Desktop Entry]\r\nName[de]=Doku\r\nType=Link\r\nURL=https://a.example/\r\nName=Docs\r\n")
        << "https://a.example/"
        << "Docs";
    // The URL alone is not enough: without Type=Link both results stay empty.
    QTest::newRow("an application is not a link")
        << QByteArray("[Desktop Entry]\nType=Application\nName=Shell\nExec=sh\nURL=https://a.example/\n")
        << ""
        << "";
    QTest::newRow("keys of another group") << QByteArray("[Other]\nType=Link\nURL=https://a.example/\n") << ""
                                           << "";
    QTest::newRow("no name") << QByteArray("[Desktop Entry]\nType=Link\nURL=https://a.example/\n")
                             << "https://a.example/"
                             << "";
    // The UTF-8 signature and a comment precede the group header, and the two bytes C3 A9 must
    // arrive as one letter.
    QTest::newRow("signature and comments")
        << QByteArray(
               "\xef\xbb\xbf# made by hand\n[Desktop Entry]\nType=Link\nURL=https://a.example/caf\xc3\xa9\n")
        << QString::fromUtf8("https://a.example/caf\u00e9") << "";
    QTest::newRow("empty") << QByteArray() << ""
                           << "";
}

void tst_DesktopLink::parse()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, url);
    QFETCH(QString, name);
    const DesktopLink link = parseDesktopLink(contents);
    QCOMPARE(link.url, url);
    QCOMPARE(link.name, name);
}

QTEST_GUILESS_MAIN(tst_DesktopLink)
#include "tst_DesktopLink.moc"
