/*
 * Packs drag data into QMimeData, reads it with DropContents::read and compares the links and
 * local files that come out. The table test gives the reader one format at a time, with its raw
 * bytes, so each format's parsing is checked alone. The other two tests put several formats, or a
 * file and a web address, into one drop, where precedence and sorting matter.
 */
#include "engine/locations/DropContents.h"

#include <QMimeData>
#include <QtTest>

using namespace zendrel;

// QTest::addColumn and QFETCH go through Qt's metatype system, which this makes aware of the list
// type.
Q_DECLARE_METATYPE(QList<zendrel::DroppedLink>)

namespace {

// text/x-moz-url as Firefox writes it: UTF-16 in the machine's order, no byte order mark.
QByteArray utf16(const QString& text)
{
    // size() counts 16-bit units, hence the doubling: "é" is one unit and two bytes. The length
    // must be passed because ASCII text in UTF-16 is full of zero bytes, where a plain C string
    // would end.
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

DroppedLink droppedLink(const char* address, const char* title = "")
{
    return {QString::fromUtf8(address), QString::fromUtf8(title)};
}

} // namespace

// What browsers and desktops drag, as the locations list reads it.
class tst_DropContents : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the table by the slot's name plus "_data", so the pair has to be renamed
    // together.
    void eachForm_data();
    void eachForm();
    void theFormThatSaysMostWins();
    void localFilesAndLinksApart();
};

void tst_DropContents::eachForm_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<DroppedLink>>("links");

    const QString moz = QStringLiteral("text/x-moz-url");
    QTest::newRow("moz-url: address and title") << moz << utf16(QStringLiteral("https://lwn.net/\nLWN.net"))
                                                << QList{droppedLink("https://lwn.net/", "LWN.net")};
    // Lines pair up as address and title, so four lines make two links, whether they end in \n or
    // \r\n.
    QTest::newRow("moz-url: several, a title with accents")
        << moz << utf16(QStringLiteral("http://a.example/\nCafé\r\nhttp://b.example/\nB"))
        << QList{droppedLink("http://a.example/", "Café"), droppedLink("http://b.example/", "B")};
    // A title that only repeats the address is expected back empty.
    QTest::newRow("moz-url: a title that is the address is none")
        << moz << utf16(QStringLiteral("http://a.example/\nhttp://a.example/"))
        << QList{droppedLink("http://a.example/")};
    // Neither the mark before the address nor the zero after the title may end up in the link.
    QTest::newRow("moz-url: with a byte order mark and a closing zero")
        << moz << utf16(QStringLiteral("\uFEFFhttp://a.example/\nA") + QChar(0))
        << QList{droppedLink("http://a.example/", "A")};
    QTest::newRow("moz-url: a bookmarklet is no location")
        << moz << utf16(QStringLiteral("javascript:alert(1)\nRun")) << QList<DroppedLink>{};
    // One byte is only half a UTF-16 unit, so no character can be read from it.
    QTest::newRow("moz-url: odd bytes") << moz << QByteArray("\x01", 1) << QList<DroppedLink>{};

    const QString netscape = QStringLiteral("_NETSCAPE_URL");
    QTest::newRow("netscape: address and title")
        << netscape << QByteArray("http://n.example/\nN") << QList{droppedLink("http://n.example/", "N")};
    // This format is 8-bit: a lone \xe9 is not valid UTF-8 but is "é" in Latin-1.
    QTest::newRow("netscape: Latin-1 title") << netscape << QByteArray("http://n.example/\nCaf\xe9")
                                             << QList{droppedLink("http://n.example/", "Café")};

    const QString uris = QStringLiteral("text/uri-list");
    // Lines starting with # are comments in this format. It has no titles, so the links come
    // without one.
    QTest::newRow("uri-list: addresses, comments left out")
        << uris << QByteArray("# from a page\r\nhttps://a.example/x?y=1\r\nmailto:me@example.org\r\n")
        << QList{droppedLink("https://a.example/x?y=1"), droppedLink("mailto:me@example.org")};
    QTest::newRow("uri-list: data and relative addresses left out")
        << uris << QByteArray("data:text/plain,hi\r\n/relative\r\nnews.example\r\n") << QList<DroppedLink>{};

    const QString text = QStringLiteral("text/plain");
    QTest::newRow("text: one address")
        << text << QByteArray("  https://t.example/page \n") << QList{droppedLink("https://t.example/page")};
    // The whole text has to be an address; one inside a sentence is not picked out.
    QTest::newRow("text: words are no address")
        << text << QByteArray("see https://t.example/ now") << QList<DroppedLink>{};
    QTest::newRow("text: two addresses are none")
        << text << QByteArray("https://a.example/\nhttps://b.example/") << QList<DroppedLink>{};
    // "C:" has the shape of a URL scheme, so a plain URL parse could take the path for an address.
    QTest::newRow("text: a drive path is no address")
        << text << QByteArray("C:\\x.url") << QList<DroppedLink>{};
    QTest::newRow("text: empty") << text << QByteArray() << QList<DroppedLink>{};
}

void tst_DropContents::eachForm()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<DroppedLink>, links);
    QMimeData data;
    // One format per row, so the links can have come from nowhere else.
    data.setData(format, bytes);
    const DropContents contents = DropContents::read(data);
    QCOMPARE(contents.links, links);
    QVERIFY(contents.files.isEmpty());
}

void tst_DropContents::theFormThatSaysMostWins()
{
    // Firefox drags a link in all of these at once: the title comes from text/x-moz-url.
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), "https://lwn.net/\r\n");
    // The title differs from the one in text/x-moz-url, so that the comparison shows which form
    // was used.
    data.setData(QStringLiteral("_NETSCAPE_URL"), "https://lwn.net/\nOther");
    data.setData(QStringLiteral("text/x-moz-url"), utf16(QStringLiteral("https://lwn.net/\nLWN.net")));
    data.setText(QStringLiteral("https://lwn.net/"));
    QCOMPARE(DropContents::read(data).links, QList{droppedLink("https://lwn.net/", "LWN.net")});

    // Chromium gives the address list and the text; the text is not taken twice.
    QMimeData chromium;
    chromium.setData(QStringLiteral("text/uri-list"), "https://lwn.net/\r\n");
    chromium.setText(QStringLiteral("https://lwn.net/"));
    QCOMPARE(DropContents::read(chromium).links, QList{droppedLink("https://lwn.net/")});
}

void tst_DropContents::localFilesAndLinksApart()
{
    QMimeData data;
    // Both entries travel in the same address list; only the file: scheme tells the first from the
    // second.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/home/me/Daily.url")),
                  QUrl(QStringLiteral("https://a.example/"))});
    const DropContents contents = DropContents::read(data);
    // Files come back as paths, not addresses, with the platform's own separators.
    QCOMPARE(contents.files, QStringList{QDir::toNativeSeparators(QStringLiteral("/home/me/Daily.url"))});
    QCOMPARE(contents.links, QList{droppedLink("https://a.example/")});
}

QTEST_GUILESS_MAIN(tst_DropContents)
#include "tst_DropContents.moc"
