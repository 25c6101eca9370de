/*
 * Checks how CsvRecords turns comma-separated text into bookmark entries: a record is split into
 * fields, the header names are matched to columns, and the two together give an entry. Two smaller
 * steps are checked by themselves, telling whether a quoted field is still open at the end of a
 * text and splitting a tags value. The checks come in pairs: a slot ending in _data lays out named
 * rows, and Qt Test runs the slot of the same name once for each row. The entry rows pass through
 * header() first, so a fault in finding columns shows up there too.
 */
#include "engine/import/CsvRecords.h"

#include <QtTest>

using namespace zendrel;

class tst_CsvRecords : public QObject
{
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
    void quoteOpenAfter_data();
    void quoteOpenAfter();
    void header_data();
    void header();
    void tags_data();
    void tags();
    void entries_data();
    void entries();
};

void tst_CsvRecords::fields_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("plain") << "a,b,c" << QStringList{"a", "b", "c"};
    // Two commas make three fields: an empty field counts at the start, in the middle and at the
    // end.
    QTest::newRow("empty fields") << ",," << QStringList{"", "", ""};
    QTest::newRow("quoted comma") << R"("a, b",c)" << QStringList{"a, b", "c"};
    QTest::newRow("quote written twice") << R"("say ""hi""",x)" << QStringList{R"(say "hi")", "x"};
    QTest::newRow("line break kept") << "\"one\ntwo\",3" << QStringList{"one\ntwo", "3"};
    // With no closing quote the field runs to the end of the record, so the comma in b,c is data
    // and not a separator. What could be read is returned, with the opening quote dropped.
    QTest::newRow("quote that does not close") << R"(a,"b,c)" << QStringList{"a", "b,c"};
    QTest::newRow("blanks kept") << " a , b " << QStringList{" a ", " b "};
}

void tst_CsvRecords::fields()
{
    QFETCH(QString, record);
    QFETCH(QStringList, expected);
    QCOMPARE(CsvRecords::fields(record), expected);
}

// The second argument carries the state from the text before, so a caller can go through a field
// that spans several lines piece by piece.
void tst_CsvRecords::quoteOpenAfter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::newRow("closed") << R"("a","b")" << false << false;
    QTest::newRow("opens") << R"(x,"a)" << false << true;
    QTest::newRow("closes") << R"(b",y)" << true << false;
    // Starting inside quotes, the first of the two quotes closes the field and the second opens it
    // again, so the state at the end is the same as at the start.
    QTest::newRow("doubled quote stays open") << R"(say ""hi)" << true << true;
}

void tst_CsvRecords::quoteOpenAfter()
{
    QFETCH(QString, text);
    QFETCH(bool, before);
    QFETCH(bool, after);
    QCOMPARE(CsvRecords::quoteOpenAfter(text, before), after);
}

void tst_CsvRecords::header_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("isHeader");
    QTest::addColumn<QList<qsizetype>>("columns"); // url, title, folder, tags, then the notes
    using C = QList<qsizetype>;
    // The expected list gives positions counted from 0, with -1 for a column that is absent. Here
    // url is 1, title 0, there is no folder, and tags is 3; time_added and status appear nowhere.
    QTest::newRow("Pocket") << QStringList{"title", "url", "time_added", "tags", "status"} << true
                            << C{1, 0, -1, 3};
    QTest::newRow("Instapaper") << QStringList{"URL", "Title", "Selection", "Folder"} << true
                                << C{0, 1, 3, -1, 2};
    // Both note (2) and excerpt (3) are kept as notes, in that order. The order matters to
    // entry(), which prefers the earlier one.
    QTest::newRow("Raindrop.io") << QStringList{"id",   "title",   "note",  "excerpt",    "url",     "folder",
                                                "tags", "created", "cover", "highlights", "favorite"}
                                 << true << C{4, 1, 5, 6, 2, 3};
    // Names match whatever their case and with blanks around them removed. Since Name (2) is the
    // title, Description (0) is left to be a note.
    QTest::newRow("generic, in another order and case")
        << QStringList{" Description", "HREF", "Name", "Category", "Tags "} << true << C{1, 2, 3, 4, 0};
    // The mark is not white space to Qt, so trimming alone would leave it in place and the name
    // would not equal url.
    QTest::newRow("byte order mark before the first name")
        << QStringList{QString(QChar(0xFEFF)) + "url"} << true << C{0, -1, -1, -1};
    // The description column (1) is used up as the title and so is not listed again among the
    // notes; extended (2) is the single note.
    QTest::newRow("a description without a title is the title")
        << QStringList{"url", "description", "extended"} << true << C{0, 1, -1, -1, 2};
    QTest::newRow("no url column") << QStringList{"title", "address"} << false << C{};
    // A line of data must not be taken for a header, even though one of its fields is an address:
    // it is column names that count.
    QTest::newRow("our own export's first line")
        << QStringList{"News", "http://a.example/", "Site A"} << false << C{};
}

void tst_CsvRecords::header()
{
    QFETCH(QStringList, names);
    QFETCH(bool, isHeader);
    QFETCH(QList<qsizetype>, columns);
    const std::optional<CsvRecords::Columns> got = CsvRecords::header(names);
    QCOMPARE(got.has_value(), isHeader);
    // Both sides agree that there is no header, so there are no columns to compare.
    if (!got)
        return;
    // The order must be that of the expected lists in header_data(): the four single columns
    // first, then the notes.
    QList<qsizetype> shown{got->url, got->title, got->folder, got->tags};
    for (const qsizetype note : got->notes)
        shown << note;
    QCOMPARE(shown, columns);
}

void tst_CsvRecords::tags_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("expected");
    // A repeated tag is kept once, at its first place, and a blank inside a tag does not split it.
    QTest::newRow("Pocket") << "dev|read later|dev" << QStringList{"dev", "read later"};
    QTest::newRow("Raindrop.io") << "news, tools" << QStringList{"news", "tools"};
    QTest::newRow("JSON list") << R"(["a", "b c"])" << QStringList{"a", "b c"};
    QTest::newRow("empty") << "  " << QStringList{};
    QTest::newRow("empty JSON list") << "[]" << QStringList{};
}

void tst_CsvRecords::tags()
{
    QFETCH(QString, value);
    QFETCH(QStringList, expected);
    QCOMPARE(CsvRecords::tags(value), expected);
}

void tst_CsvRecords::entries_data()
{
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("siteInfo");
    QTest::addColumn<QStringList>("tags");
    const QStringList raindrop{"id", "title", "note", "excerpt", "url", "folder", "tags", "created"};
    QTest::newRow("Pocket") << QStringList{"title", "url", "time_added", "tags", "status"}
                            << QStringList{"A title", "https://p.example/", "1700000000", "x|y", "unread"}
                            << ""
                            << "https://p.example/"
                            << "A title"
                            << "" << QStringList{"x", "y"};
    // The blank title is replaced by the address, and the address is trimmed before it is used in
    // either place.
    QTest::newRow("title missing: the address")
        << QStringList{"title", "url"} << QStringList{"", " https://u.example/ "} << ""
        << "https://u.example/"
        << "https://u.example/"
        << "" << QStringList{};
    QTest::newRow("Raindrop.io: the note before the excerpt")
        << raindrop
        << QStringList{"1", "R", "my note", "page text", "https://r.example/", "Reading", "a, b", "2024"}
        << "Reading"
        << "https://r.example/"
        << "R"
        << "my note" << QStringList{"a", "b"};
    QTest::newRow("Raindrop.io: the excerpt without a note")
        << raindrop << QStringList{"1", "R", "", "page text", "https://r.example/", "Reading", "", "2024"}
        << "Reading"
        << "https://r.example/"
        << "R"
        << "page text" << QStringList{};
    // The header names four columns but the record has one field. The positions past its end must
    // read as empty instead of being looked up.
    QTest::newRow("a short record") << QStringList{"URL", "Title", "Selection", "Folder"}
                                    << QStringList{"https://i.example/"} << ""
                                    << "https://i.example/"
                                    << "https://i.example/"
                                    << "" << QStringList{};
    QTest::newRow("title over lines is one line")
        << QStringList{"url", "title"} << QStringList{"https://t.example/", "Two\nlines"} << ""
        << "https://t.example/"
        << "Two lines"
        << "" << QStringList{};
}

void tst_CsvRecords::entries()
{
    QFETCH(QStringList, header);
    QFETCH(QStringList, record);
    // The result of header() is used without a check, so each row's header needs a url column.
    const CsvRecords::Entry e = CsvRecords::entry(record, *CsvRecords::header(header));
    // QTEST compares with the named column of the current row, so the expected values need no
    // QFETCH.
    QTEST(e.folder, "folder");
    QTEST(e.location.location, "location");
    QTEST(e.location.description, "description");
    QTEST(e.location.siteInfo, "siteInfo");
    QTEST(e.location.tags, "tags");
}

QTEST_APPLESS_MAIN(tst_CsvRecords)
#include "tst_CsvRecords.moc"
