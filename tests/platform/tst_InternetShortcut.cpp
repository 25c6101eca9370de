/*
 * Checks that readInternetShortcut takes the right address out of a Windows .url file. Each row of
 * read_data holds raw file bytes and the location expected from them; read writes the bytes to a
 * temporary file and compares what comes back. Where the section, the key or the file itself is
 * missing, an empty string is expected.
 */
#include "platform/InternetShortcut.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace zendrel;

class tst_InternetShortcut : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void missingFile();
};

void tst_InternetShortcut::read_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("location");

    QTest::newRow("plain") << QByteArray("[InternetShortcut]\r\nURL=http://example.com/\r\n")
                           << "http://example.com/";
    // BASEURL ends in the wanted key's name and the address holds a second equals sign, so the key
    // must match whole and the value run from the first one.
    QTest::newRow("other sections and keys ignored")
        << QByteArray("[DEFAULT]\r\nBASEURL=http://base.example.com/\r\n[InternetShortcut]\r\n"
                      "IconIndex=0\r\nURL=http://example.com/a?b=c\r\nModified=20F06BA06D07BD014D\r\n")
        << "http://example.com/a?b=c";
    QTest::newRow("letter case of section and key")
        << QByteArray("[internetshortcut]\nurl=http://example.com/\n") << "http://example.com/";
    QTest::newRow("missing section") << QByteArray("[Shortcut]\r\nURL=http://example.com/\r\n") << "";
    QTest::newRow("missing key") << QByteArray("[InternetShortcut]\r\nIconIndex=0\r\n") << "";
    QTest::newRow("empty file") << QByteArray() << "";
    // In UTF-8 0xE9 needs two continuation bytes and only one follows, so this value has to be
    // read as Windows-1252: 0xE9 is é, 0x80 is €.
    QTest::newRow("Windows-1252 bytes")
        << QByteArray("[InternetShortcut]\r\nURL=http://example.com/caf\xe9\x80\r\n")
        << QString::fromUtf8("http://example.com/caf\u00e9\u20ac");
    // The lone 0xE9 in the comment line makes the file as a whole invalid UTF-8, yet C3 A9 in the
    // address must still become one é, so the encoding cannot be judged for the whole file.
    QTest::newRow("UTF-8 beside Windows-1252 elsewhere")
        << QByteArray("; Caf\xe9\r\n[InternetShortcut]\r\nURL=http://example.com/caf\xc3\xa9\r\n")
        << QString::fromUtf8("http://example.com/caf\u00e9");
    QTest::newRow("byte order mark") << QByteArray(
                                            "\xef\xbb\xbf[InternetShortcut]\r\nURL=http://example.com/\r\n")
                                     << "http://example.com/";
}

void tst_InternetShortcut::read()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, location);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("site.url")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();
    QCOMPARE(readInternetShortcut(file.fileName()), location);
}

void tst_InternetShortcut::missingFile()
{
    QTemporaryDir dir;
    QCOMPARE(readInternetShortcut(dir.filePath(QStringLiteral("gone.url"))), QString());
}

QTEST_GUILESS_MAIN(tst_InternetShortcut)
#include "tst_InternetShortcut.moc"
