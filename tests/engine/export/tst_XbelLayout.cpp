/*
 * Writes bookmarks as XBEL, reads the text back with the import reader and compares the two sides
 * as rows of joined fields. One test goes the whole way through a store and an exported file. The
 * other two drive the layout directly with lines held in memory, which lets them pass in texts and
 * block orders of their own choosing. A fault in either the writer or the reader shows up as a
 * differing row, so a failure does not tell by itself which of them is wrong.
 */
#include "database/KeyedFile.h"
#include "engine/export/ExportRun.h"
#include "engine/export/XbelLayout.h"
#include "engine/import/DocumentReaders.h"
#include "store/DataDictionary.h"
#include "store/Store.h"
#include "support/BookmarkRows.h"
#include "support/ExportedEntries.h"
#include "support/StoreFixture.h"

#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

// The XBEL export: read back by the program's XBEL reader, every field it carries comes back as it was.
class tst_XbelLayout : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsEveryField();
    void whatXmlCannotCarryIsReplaced_data();
    void whatXmlCannotCarryIsReplaced();
    void blankCategoryStandsOutsideAnyFolder();
};

namespace {

class CollectedLines : public LineSink
{
public:
    void addLine(const QString& line) override { lines << line; }
    QStringList lines;
};

// Exports the entries to XBEL through the run; the file's bytes, empty when anything failed.
QByteArray exportedXbel(StoreFixture& f, const std::vector<ExportedEntry>& entries)
{
    QFile file(exportEntries(f, entries, ExportType::Xbel, QStringLiteral("bookmarks.xbel")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The expected form of one bookmark, with its columns in the order bookmarkRows uses. The fourth
// column is left blank here, and a bookmark outside any folder has a blank fifth one.
QString row(const QString& url, const QString& title, const QString& keyword, const QString& folder,
            const QString& note, const QString& tags = QString())
{
    return QStringList{url, title, keyword, QString(), folder, note, tags}.join(QStringLiteral(" | "));
}

} // namespace

// The line breaks are the delicate part: an XML parser turns a literal \r\n or a lone \r into \n,
// so they survive only if they are written as character references. The texts that look like
// markup or like entities, such as &lt; and &#38;, must come back as typed and not decoded once
// more.
void tst_XbelLayout::roundTripKeepsEveryField()
{
    // Every character XML gives a meaning, line breaks of both kinds, leading blanks, non-ASCII and
    // astral characters, in every field that is written; keywords given and derived; tags.
    const std::vector<ExportedEntry> entries = {
        {"http://a.example/?x=1&y=2&amp;z=\"3\"'<>", "Tom & Jerry's \"<b>Best</b>\" ]]> --> <!--",
         "Cartoons & <Co>", "quotes \" and ' and &lt; as text\r\nsecond line\nthird\ttabbed\r", "a&b<'\"",
         QString::fromUtf8("Tom & Jerry,<b>,\"quoted\",it's,café 😀,two words")},
        {QString::fromUtf8("https://b.example/café?q=ü&r=😀"), QString::fromUtf8("  Café — naïve ☕ 😀"),
         QString::fromUtf8("Ünïcödé 😀"), "", "", "one"},
        {"https://derived.example/", "Derived keyword", QString::fromUtf8("Ünïcödé 😀"),
         "&#38; stays as typed", "https"},
        {"mailto:me@example.com", "", "Cartoons & <Co>", "</folder></xbel>", "mail"},
    };
    StoreFixture f;
    const QByteArray document = exportedXbel(f, entries);
    QVERIFY(!document.isEmpty());
    // Fixes the encoding named in the declaration and the line end after it.
    QVERIFY(document.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    const BrowserReading read = DocumentReaders::readXbel(document);
    QCOMPARE(read.failure, QString());
    // The keyword https equals the scheme of its address and comes back blank, while mail on the
    // mailto: address is kept. Both Cartoons entries come before the Ünïcödé ones, whatever their
    // place in the input.
    QCOMPARE(read.leftOut, qint64(0));
    // In category order, then by location; the derived keyword is no keyword of the file.
    QCOMPARE(
        bookmarkRows(read),
        (QStringList{
            row(entries[0].location, entries[0].description, entries[0].keyword, entries[0].category,
                entries[0].siteInfo, entries[0].tags),
            row(entries[3].location, "", "mail", entries[3].category, entries[3].siteInfo),
            row(entries[1].location, entries[1].description, "", entries[1].category, "", "one"),
            row(entries[2].location, entries[2].description, "", entries[2].category, entries[2].siteInfo)}));
}

void tst_XbelLayout::whatXmlCannotCarryIsReplaced_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("locationRead");
    QTest::addColumn<QString>("textRead");
    // Text and addresses are treated differently. A character XML cannot hold becomes U+FFFD in
    // text, but in an address it is percent-encoded where it can be, so \x01 is read back as %01.
    const QString replacement(QChar(0xFFFD));
    // The null character is appended on its own because a string literal passed as a char pointer
    // would end there.
    QTest::newRow("control characters")
        << QString("http://c.example/a\x01z\x1F") << QString("bell\x07 escape\x1B nul") + QChar(0)
        << "http://c.example/a%01z%1F"
        << "bell" + replacement + " escape" + replacement + " nul" + replacement;
    // Half of a surrogate pair has no UTF-8 form, so in the address it is replaced first and then
    // encoded: %EF%BF%BD is U+FFFD. The text has a low half without a high one at its start and a
    // high half without a low one at its end.
    QTest::newRow("unpaired surrogates")
        << "http://s.example/" + QString(QChar(0xD800)) + "x"
        << QString(QChar(0xDC00)) + "lone" + QChar(0xD83D) << "http://s.example/%EF%BF%BDx"
        << replacement + "lone" + replacement;
    // U+FFFF does have a UTF-8 form, so the address keeps its own bytes, %EF%BF%BF, instead of
    // those of the replacement.
    QTest::newRow("noncharacters") << "http://n.example/" + QString(QChar(0xFFFF))
                                   << QString(QChar(0xFFFE)) + "x"
                                   << "http://n.example/%EF%BF%BF" << replacement + "x";
    QTest::newRow("what XML 1.0 carries stays") << QString::fromUtf8("http://k.example/\u0085\u00a0")
                                                << QString::fromUtf8("del\x7F c1\u0085 \uFFFD 😀")
                                                << QString::fromUtf8("http://k.example/\u0085\u00a0")
                                                << QString::fromUtf8("del\x7F c1\u0085 \uFFFD 😀");
}

void tst_XbelLayout::whatXmlCannotCarryIsReplaced()
{
    QFETCH(QString, location);
    QFETCH(QString, text);
    QFETCH(QString, locationRead);
    QFETCH(QString, textRead);
    CollectedLines lines;
    XbelLayout layout(lines);
    layout.head({});
    BlockOpening block;
    // The same text goes into the folder name and four fields of the record, so one row covers
    // each place where the layout writes text.
    block.category = text;
    layout.openBlock(block);
    LocationRecord record;
    record.location = location;
    record.description = text;
    record.siteInfo = text;
    record.keyword = text;
    record.category = text;
    layout.location(record);
    layout.closeBlock(QString(), BlockEnd::EndOfRun);
    layout.tail({});
    // The sink receives lines without their ends, so they are joined here before reading.
    const BrowserReading read = DocumentReaders::readXbel(lines.lines.join(QStringLiteral("\r\n")).toUtf8());
    QCOMPARE(read.failure, QString());
    QCOMPARE(bookmarkRows(read), QStringList{row(locationRead, textRead, textRead, textRead, textRead)});
}

void tst_XbelLayout::blankCategoryStandsOutsideAnyFolder()
{
    CollectedLines lines;
    XbelLayout layout(lines);
    layout.head({});
    // No block has been opened yet, so the location is written directly below the root and must
    // come back without a folder.
    LocationRecord loose;
    loose.location = "http://loose.example/";
    loose.description = "Loose";
    layout.location(loose);
    BlockOpening block;
    block.category = "Filed";
    layout.openBlock(block);
    // Copied from the loose one with its description, which is why both expected rows have the
    // title Loose.
    LocationRecord filed = loose;
    filed.location = "http://filed.example/";
    filed.category = "Filed";
    layout.location(filed);
    layout.closeBlock(QString(), BlockEnd::EndOfRun);
    layout.tail({});
    const BrowserReading read = DocumentReaders::readXbel(lines.lines.join(QStringLiteral("\n")).toUtf8());
    QCOMPARE(read.failure, QString());
    QCOMPARE(bookmarkRows(read), (QStringList{row("http://loose.example/", "Loose", "", "", ""),
                                              row("http://filed.example/", "Loose", "", "Filed", "")}));
}

QTEST_GUILESS_MAIN(tst_XbelLayout)
#include "tst_XbelLayout.moc"
