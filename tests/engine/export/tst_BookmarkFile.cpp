/*
 * Exports made-up entries to a bookmark file and checks the text that lands on the disk, then
 * imports such a file into a second store and compares the records of the two. Each test has its
 * own StoreFixture and gets the written file's path from exportBookmarks; an empty path counts as
 * a failed export. Apart from the round trip, the checks go through linesOf, so they depend on the
 * CRLF line ends as well as on the text.
 */
#include "engine/export/ExportRun.h"
#include "engine/import/ImportRun.h"
#include "store/Store.h"
#include "support/ExportedEntries.h"
#include "support/StoreFixture.h"

#include <QRegularExpression>
#include <QtTest>

#include <map>

using namespace zendrel;
using namespace zendrel::test;

// The bookmark file export: its structure as browsers read it, and the round trip through the import.
class tst_BookmarkFile : public QObject
{
    Q_OBJECT

private slots:
    void fileHasTheBrowsersStructure();
    void roundTripKeepsEveryAwkwardCharacter();
    void longLinksStayWhole();
    void shortcutIsTheKeywordTheUserGave();
    void tagsAreJoinedByCommas();
};

namespace {

// Every character a bookmark file has to escape, in every field that is written.
const std::vector<ExportedEntry> kAwkward = {
    {"http://a.example/?x=1&y=2&amp;z=\"3\"", "Tom & Jerry's \"<b>Best</b>\"", "Cartoons & <Co>",
     "quotes \" and ' and &lt; as text", "a&b", QString::fromUtf8("R&D,\"Q\" <x>,naïve ☕,&amp;")},
    {"http://b.example/caf%C3%A9?q=<x>", QString::fromUtf8("Café — naïve ☕ 😀"), QString::fromUtf8("Ünïcödé"),
     "two\nlines\tand a tab", ""},
    {"https://c.example/path#frag'ment", "&#38; stays as typed", QString::fromUtf8("Ünïcödé"), "", "kw\"q",
     "later"},
    {"ftp://d.example/file", "plain", "Cartoons & <Co>", "</DL><p> not markup", ""},
};

QString exportBookmarks(StoreFixture& f, const std::vector<ExportedEntry>& entries)
{
    return exportEntries(f, entries, ExportType::BookmarkFile, QStringLiteral("bookmarks.html"));
}

// Splits at CRLF alone, so a bare line feed stays inside its line. A file ending in CRLF yields
// one empty string at the end, and a file that cannot be opened yields an empty list.
QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
}

} // namespace

void tst_BookmarkFile::fileHasTheBrowsersStructure()
{
    StoreFixture f;
    const QString path = exportBookmarks(f, kAwkward);
    QVERIFY(!path.isEmpty());
    QStringList lines = linesOf(path);
    QCOMPARE(lines.takeLast(), QString()); // the last line ends too
    QCOMPARE(lines.first(), QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>"));
    QVERIFY(lines.contains("<TITLE>Bookmarks</TITLE>"));
    QVERIFY(lines.contains("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">"));
    // <DL><p> opens and </DL><p> closes, properly nested; a folder heading comes right before its list.
    int depth = 0;
    int links = 0;
    QStringList folders;
    // Matched against the untrimmed line from start to end. A raw quote or angle bracket inside a
    // value breaks the match, and the optional groups fix the order: address, date, shortcut,
    // tags. An unescaped ampersand would pass here; the exact line compared further down covers
    // that.
    const QRegularExpression link(
        R"(^\s*<DT><A HREF="[^"<>]*" ADD_DATE="\d+"( SHORTCUTURL="[^"<>]*")?( TAGS="[^"<>]*")?>[^<>]*</A>$)");
    // Looking back at i - 1 stays in range because the first line was checked to be the doctype,
    // and value(i + 1) gives an empty string past the end.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line == QLatin1String("<DL><p>")) {
            ++depth;
        } else if (line == QLatin1String("</DL><p>")) {
            // Tested at once on each close, since a close before its open could still bring the
            // total back to 0 at the end.
            QVERIFY(--depth >= 0);
        } else if (line.startsWith(QLatin1String("<DT><H3"))) {
            QCOMPARE(depth, 1);
            QCOMPARE(lines.value(i + 1).trimmed(), QStringLiteral("<DL><p>"));
            folders << line;
        } else if (line.startsWith(QLatin1String("<DT><A"))) {
            QCOMPARE(depth, 2);
            QVERIFY2(link.match(lines[i]).hasMatch(), qPrintable(lines[i]));
            ++links;
        } else if (line.startsWith(QLatin1String("<DD>"))) {
            QVERIFY(lines[i - 1].trimmed().startsWith(QLatin1String("<DT><A")));
            // mid(4) steps over the tag's own angle bracket; another one after it would be
            // unescaped text.
            QVERIFY(!line.mid(4).contains(QLatin1Char('<')));
        }
    }
    QCOMPARE(depth, 0);
    QCOMPARE(links, int(kAwkward.size()));
    // One folder per category, in category order.
    QCOMPARE(folders.size(), 2);
    QVERIFY(folders[0].endsWith(">Cartoons &amp; &lt;Co&gt;</H3>"));
    QVERIFY(folders[1].endsWith(QString::fromUtf8(">Ünïcödé</H3>")));
    // Takes the first date in the file, so the line expected below has to carry that same date.
    const QString date =
        QRegularExpression(QStringLiteral("ADD_DATE=\"(\\d+)\"")).match(lines.join('\n')).captured(1);
    QVERIFY(!date.isEmpty());
    // Text is escaped exactly once, even where it already looks escaped: the tag typed as &amp; is
    // written &amp;amp; and so reads back as &amp;. Commas between tags stay bare.
    QVERIFY(lines.contains(
        "        <DT><A HREF=\"http://a.example/?x=1&amp;y=2&amp;amp;z=&quot;3&quot;\" ADD_DATE=\"" + date +
        "\" SHORTCUTURL=\"a&amp;b\" TAGS=\"R&amp;D,&quot;Q&quot; &lt;x&gt;," + QString::fromUtf8("naïve ☕") +
        ",&amp;amp;\">Tom &amp; Jerry&#39;s &quot;&lt;b&gt;Best&lt;/b&gt;&quot;</A>"));
    // A location without tags has no TAGS.
    QCOMPARE(lines.filter(QStringLiteral("TAGS=")).size(), 2);
    // A raw line feed would split the description over two lines of the file, hence the numeric
    // references.
    QVERIFY(lines.contains("        <DD>two&#10;lines&#9;and a tab"));
}

// The expected values are what the first store holds, not the entries themselves, so a change made
// by storing does not count as a loss in the file.
void tst_BookmarkFile::roundTripKeepsEveryAwkwardCharacter()
{
    StoreFixture from;
    const QString path = exportBookmarks(from, kAwkward);
    QVERIFY(!path.isEmpty());

    StoreFixture into;
    ImportOptions options;
    options.fileName = path;
    options.type = ImportType::Html;
    options.categoryMethod = CategoryMethod::BestGuess;
    ImportRun run(*into.store, options);
    QCOMPARE(run.run(), ImportResult::Completed);

    const std::map<QString, LocationRecord> before = from.storedLocations();
    const std::map<QString, LocationRecord> after = into.storedLocations();
    QCOMPARE(after.size(), before.size());
    // Equal sizes and each old key found again mean that the two stores hold the same locations.
    // An empty keyword is not compared, so the import is free to fill one in.
    for (const auto& [location, b] : before) {
        QVERIFY2(after.count(location), qPrintable(location));
        const LocationRecord& a = after.at(location);
        QCOMPARE(a.description, b.description);
        QCOMPARE(a.category, b.category);
        QCOMPARE(a.siteInfo, b.siteInfo);
        QCOMPARE(a.tags, b.tags);
        // A keyword written comes back as it was given.
        if (!b.keyword.isEmpty())
            QCOMPARE(a.keyword, b.keyword);
    }
}

void tst_BookmarkFile::longLinksStayWhole()
{
    // Escaped, the address and the description come to far more than a line of the other exports.
    StoreFixture f;
    // Escaping turns the 200 ampersands into 1000 characters, the 100 quotes into 600 and the 900
    // angle brackets into 3600.
    const ExportedEntry e{"http://long.example/?" + QString(200, QLatin1Char('&')),
                          QString(100, QLatin1Char('"')), "Long", QString(900, QLatin1Char('<')), ""};
    const QString path = exportBookmarks(f, {e});
    QVERIFY(!path.isEmpty());
    const QStringList lines = linesOf(path);
    const auto link = std::find_if(lines.begin(), lines.end(),
                                   [](const QString& l) { return l.contains(QLatin1String("<DT><A")); });
    QVERIFY(link != lines.end());
    // The full run has to stand right before the end of the line, so a cut or a wrap anywhere in
    // it fails.
    QVERIFY(link->endsWith(QString(100, QLatin1Char('"')).replace("\"", "&quot;") + "</A>"));
    QVERIFY((link + 1)->endsWith(QString(900, QLatin1Char('<')).replace("<", "&lt;")));
}

void tst_BookmarkFile::shortcutIsTheKeywordTheUserGave()
{
    // The keywords that the address alone gives (the scheme, "mailto:", "?") are never a browser's
    // keyword; those the user typed are, also one that is another address's scheme.
    StoreFixture f;
    // The first three keywords equal what their own address gives and are left out. In the fifth
    // row http is kept because the address is https.
    const std::vector<ExportedEntry> entries = {
        {"https://derived.example/", "Derived", "K", "", "https"},
        {"mailto:me@example.com", "Mail", "K", "", "mailto:"},
        {"www.bare.example", "Bare", "K", "", "?"},
        {"https://en.wikipedia.org/", "Wikipedia", "K", "", "wp"},
        {"https://other.example/", "Other scheme", "K", "", "http"},
        {"https://nothing.example/", "None", "K", "", ""},
    };
    const QString path = exportBookmarks(f, entries);
    QVERIFY(!path.isEmpty());
    QStringList shortcuts;
    // A link without a shortcut does not match, so a surplus shortcut fails the comparison below
    // as much as a missing one.
    const QRegularExpression shortcut(QStringLiteral("<A HREF=\"([^\"]*)\".* SHORTCUTURL=\"([^\"]*)\""));
    for (const QString& line : linesOf(path)) {
        const QRegularExpressionMatch m = shortcut.match(line);
        if (m.hasMatch())
            shortcuts << m.captured(1) + " " + m.captured(2);
    }
    QCOMPARE(shortcuts, (QStringList{"https://en.wikipedia.org/ wp", "https://other.example/ http"}));
}

void tst_BookmarkFile::tagsAreJoinedByCommas()
{
    StoreFixture f;
    const QString path = exportBookmarks(f, {{"https://tagged.example/", "Tagged", "K", "", "tg",
                                              QString::fromUtf8("news,Tom & \"Jerry\",café")},
                                             {"https://untagged.example/", "Untagged", "K", "", ""}});
    QVERIFY(!path.isEmpty());
    const QStringList lines = linesOf(path);
    QVERIFY(
        lines.contains(QString::fromUtf8("        <DT><A HREF=\"https://tagged.example/\" ADD_DATE=\"%1\" "
                                         "SHORTCUTURL=\"tg\" TAGS=\"news,Tom &amp; &quot;Jerry&quot;,café\">"
                                         "Tagged</A>")
                           .arg(QRegularExpression(QStringLiteral("ADD_DATE=\"(\\d+)\""))
                                    .match(lines.join('\n'))
                                    .captured(1))));
    // Filtered by the longer name, as tagged.example is also a part of untagged.example and would
    // match both links.
    QVERIFY(!lines.filter(QStringLiteral("untagged.example")).first().contains(QLatin1String("TAGS")));
}

QTEST_GUILESS_MAIN(tst_BookmarkFile)
#include "tst_BookmarkFile.moc"
