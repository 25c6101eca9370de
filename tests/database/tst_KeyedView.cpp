/*
 * Checks that a KeyedView hands out the records of a real file page by page, in the order of a key
 * or of one field, and that SQLite reads an index for each such page. Before each test and each
 * data row init() makes a new file of 50 locations, and the expected values below follow from its
 * formulas. The paging tests go through readRecords(), which carries the anchor of a page's last
 * record into the next call; the index tests ask for SQLite's plan through plan().
 */
#include "database/KeyedView.h"
#include "database/RecordEngine.h"
#include "store/DataDictionary.h"
#include "support/TestFolder.h"

#include <QtTest>
#include <sqlite3.h>

using namespace zendrel;

class tst_KeyedView : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestFolder> m_folder;
    // Stands between the folder and the file because members are destroyed in reverse: the file
    // goes before the engine it was built on, and the engine before the folder of its database.
    std::unique_ptr<RecordEngine> m_engine;
    std::unique_ptr<KeyedFile> m_file;

    // Reads the whole view in pages of `pageSize`, forwards or backwards.
    std::vector<StoredRecord> readRecords(KeyedView& view, int pageSize, bool forward)
    {
        std::vector<StoredRecord> out;
        std::optional<ViewAnchor> anchor;
        for (;;) {
            std::deque<StoredRecord> page;
            // A short page does not end the loop, only an empty one or an error does: 53 records
            // in pages of 7 take eight pages and then one empty read.
            if (!view.page(anchor ? &*anchor : nullptr, forward, pageSize, &page).ok() || page.empty())
                return out;
            out.insert(out.end(), page.begin(), page.end());
            // Going backwards, a page lists its records from the later to the earlier one, so its
            // last record is the farthest point reached in either direction.
            anchor = view.anchorOf(page.back());
        }
    }

    QStringList readAll(KeyedView& view, int pageSize, bool forward, int field = LocationField::Description)
    {
        QStringList out;
        for (const StoredRecord& r : readRecords(view, pageSize, forward))
            out << r.values[std::size_t(field)].toString();
        return out;
    }

    // What SQLite plans for the statement of a page.
    QString plan(const KeyedView& view, const ViewAnchor* anchor, bool forward)
    {
        // Only the SQL of the page is used. Its parameters can stay unbound, because EXPLAIN QUERY
        // PLAN describes a statement without running it.
        SqliteStatement stmt(m_engine->handle(), QStringLiteral("EXPLAIN QUERY PLAN ") +
                                                     view.pageStatement(anchor, forward, {}, 1).sql);
        if (!stmt.isValid())
            return QStringLiteral("not prepared");
        QString text;
        while (stmt.step() == SQLITE_ROW)
            text += stmt.columnText(3) + QLatin1Char('\n');
        return text;
    }

private slots:
    void init();
    void pagesJoinUpInEveryOrder_data();
    void pagesJoinUpInEveryOrder();
    void rangeAndFilterCombine();
    void locatorFindsFirstMatchIgnoringCase_data();
    void locatorFindsFirstMatchIgnoringCase();
    void keyOrderPagesUseTheIndex();
    void fieldOrderPagesUseAnIndex_data();
    void fieldOrderPagesUseAnIndex();
};

void tst_KeyedView::init()
{
    m_folder = std::make_unique<test::TestFolder>();
    m_engine = std::make_unique<RecordEngine>();
    QVERIFY(
        m_engine
            ->create(QStringLiteral("ZENDRL"), m_folder->file(QStringLiteral("URL_L.TPS")), locationsLayout())
            .ok());
    m_file = std::make_unique<KeyedFile>(*m_engine, locationsLayout(), QStringLiteral("ZENDRL"));
    EngineTransaction t(*m_engine, 1000);
    // Descriptions repeat after 14 records, ratings after 11 and categories after 3, so the orders
    // are full of ties. Record 10, for example, is "Alpha 3", News, with rating 10. The number in
    // the location is padded to two digits, so that text order is the order of adding.
    for (int i = 0; i < 50; ++i) {
        const QString desc =
            (i % 2 ? QStringLiteral("beta ") : QStringLiteral("Alpha ")) + QString::number(i % 7);
        QVERIFY(m_file
                    ->add({QStringLiteral("http://site/%1").arg(i, 2, 10, QLatin1Char('0')), desc,
                           i % 3 ? QStringLiteral("News") : QStringLiteral("Sport"), QVariant(qint64(i % 11)),
                           QStringLiteral("http"), i == 7 ? QStringLiteral("it's \"quoted\"") : QString()},
                          nullptr)
                    .ok());
    }
    QVERIFY(t.commit().ok());
}

void tst_KeyedView::pagesJoinUpInEveryOrder_data()
{
    // A field of -1 keeps the order of the key. In the other rows the test sets key 0 first and
    // the field order then takes its place.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("descending");
    QTest::newRow("description key") << int(LocationKey::ByDescription) << -1 << false;
    QTest::newRow("rating key") << int(LocationKey::ByRating) << -1 << false;
    QTest::newRow("category field ascending") << 0 << int(LocationField::Category) << false;
    QTest::newRow("rating field descending") << 0 << int(LocationField::Rating) << true;
    QTest::newRow("location field descending") << 0 << int(LocationField::Location) << true;
    QTest::newRow("location field ascending") << 0 << int(LocationField::Location) << false;
    QTest::newRow("description field ascending") << 0 << int(LocationField::Description) << false;
    QTest::newRow("description field descending") << 0 << int(LocationField::Description) << true;
    QTest::newRow("keyword field descending") << 0 << int(LocationField::Keyword) << true;
}

void tst_KeyedView::pagesJoinUpInEveryOrder()
{
    QFETCH(int, key);
    QFETCH(int, field);
    QFETCH(bool, descending);
    // Blanks in every field, among the others by position: a field order lists them too.
    const FieldValues blanks{QString(), QString(), QString(), QVariant(qint64(0)), QString(), QString()};
    // A location and nothing else, added between two wholly blank records. By description all
    // three tie and only the position separates them; the two blank ones tie in every order.
    const FieldValues located{
        QStringLiteral("http://blank"), QString(), QString(), QVariant(qint64(0)), QString(), QString()};
    for (const FieldValues& r : {blanks, located, blanks})
        QVERIFY(m_file->add(r, nullptr).ok());
    KeyedView view(*m_file);
    view.setKeyOrder(key);
    if (field >= 0)
        view.setFieldOrder(field, descending);
    const QStringList whole = readAll(view, 1000, true, LocationField::Location);
    // The description key leaves its blanks out.
    QCOMPARE(whole.size(), key == LocationKey::ByDescription && field < 0 ? 50 : 53);
    if (field >= 0) {
        // By the field without letter case, ties by position.
        const std::vector<StoredRecord> records = readRecords(view, 1000, true);
        // The comparison is strict: equal terms need a lower position, so a record listed twice
        // fails. Terms that cannot be ordered count as not preceding and fail as well.
        const auto precedes = [&view](const StoredRecord& a, const StoredRecord& b) {
            const QPartialOrdering o =
                QVariant::compare(view.anchorOf(a).terms[0], view.anchorOf(b).terms[0]);
            return o == QPartialOrdering::Less ||
                   (o == QPartialOrdering::Equivalent && a.position < b.position);
        };
        // For a descending order the arguments are swapped, so ties must run down by position too:
        // the order is the exact mirror of the ascending one.
        for (std::size_t i = 1; i < records.size(); ++i)
            QVERIFY2(descending ? precedes(records[i], records[i - 1]) : precedes(records[i - 1], records[i]),
                     qPrintable(whole[int(i)]));
    }
    QCOMPARE(readAll(view, 7, true, LocationField::Location), whole);
    QStringList backwards = readAll(view, 6, false, LocationField::Location);
    std::reverse(backwards.begin(), backwards.end());
    QCOMPARE(backwards, whole);
}

void tst_KeyedView::rangeAndFilterCombine()
{
    KeyedView view(*m_file);
    view.setKeyOrder(LocationKey::ByCategory);
    // The range ignores letter case: "NEWS" takes in the 33 records stored as "News".
    view.setRange(LocationField::Category, QStringLiteral("NEWS"));
    qint64 n = 0;
    QVERIFY(view.count(&n).ok());
    QCOMPARE(n, 33);
    // A value that looks like SQL stays a value.
    view.setFilter({QStringLiteral("\"SiteInfo\" = ? OR \"Rating\" > ?"),
                    {QStringLiteral("it's \"quoted\""), QVariant(qint64(9))}});
    // Record 07 meets the filter through its SiteInfo, and 10, 21, 32 and 43 through rating 10. 21
    // is Sport, so it stays out only if the range applies to the OR as a whole. The others come by
    // description within the category: Alpha 3, Alpha 4, beta 0, beta 1.
    const QStringList got = readAll(view, 2, true, LocationField::Location);
    QCOMPARE(got, (QStringList{"http://site/10", "http://site/32", "http://site/07", "http://site/43"}));
    // Bound as a value this is one text that equals no rating. The count of 50 at the end shows
    // that the table still has its records.
    view.setFilter({QStringLiteral("\"Rating\" = ?"), {QStringLiteral("1; DROP TABLE data")}});
    QVERIFY(view.count(&n).ok());
    QCOMPARE(n, 0);
    view.clearRange();
    view.setFilter({});
    QVERIFY(view.count(&n).ok());
    QCOMPARE(n, 50);
}

void tst_KeyedView::locatorFindsFirstMatchIgnoringCase_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("location");
    // The lowest description with a b is "beta 0", shared by 07, 21, 35 and 49; the first of them
    // by position is expected.
    QTest::newRow("description b") << int(LocationKey::ByDescription) << int(LocationField::Description)
                                   << "B"
                                   << "http://site/07";
    QTest::newRow("description a") << int(LocationKey::ByDescription) << int(LocationField::Description)
                                   << "a"
                                   << "http://site/00";
    QTest::newRow("location H") << int(LocationKey::ByLocation) << int(LocationField::Location) << "H"
                                << "http://site/00";
    // Rating 9 belongs to 09, 20, 31 and 42. Expected is not the first by position but 42, whose
    // description, "Alpha 0", is the lowest of the four.
    QTest::newRow("rating 9, best first") << int(LocationKey::ByRating) << int(LocationField::Rating) << "9"
                                          << "http://site/42";
    QTest::newRow("nothing begins with z")
        << int(LocationKey::ByDescription) << int(LocationField::Description) << "z"
        << "";
}

void tst_KeyedView::locatorFindsFirstMatchIgnoringCase()
{
    QFETCH(int, key);
    QFETCH(int, field);
    QFETCH(QString, prefix);
    QFETCH(QString, location);
    KeyedView view(*m_file);
    view.setKeyOrder(key);
    StoredRecord r;
    const EngineStatus s = view.locate(field, prefix, &r);
    if (location.isEmpty()) {
        QCOMPARE(s.result, EngineResult::NoRecord);
        return;
    }
    QVERIFY(s.ok());
    QCOMPARE(r.values[LocationField::Location].toString(), location);
}

void tst_KeyedView::keyOrderPagesUseTheIndex()
{
    KeyedView view(*m_file);
    for (const int key :
         {int(LocationKey::ByDescription), int(LocationKey::ByRating), int(LocationKey::ByCategory)}) {
        view.setKeyOrder(key);
        const ViewAnchor anchor{m_file->keyValues(key, locationsLayout().clearedValues()), 0};
        const QString text = plan(view, &anchor, true);
        // A page after a position seeks the index rather than walking it from the start.
        QVERIFY2(text.contains(QStringLiteral("SEARCH")) && text.contains(QStringLiteral("USING INDEX key_")),
                 qPrintable(text));
        // TEMP B-TREE in a plan means that SQLite sorts the rows itself, and then even a small
        // page costs a pass over all the rows that qualify.
        QVERIFY2(!text.contains(QStringLiteral("TEMP B-TREE")), qPrintable(text));
    }
}

void tst_KeyedView::fieldOrderPagesUseAnIndex_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("category"); // the range, when there is one
    // Six rows for each field. An empty category means no range, so a range on the blank category
    // goes by the word "(blank)", which the test turns back into an empty string.
    for (const int field : locationsLayout().orderFields)
        for (const bool descending : {false, true})
            for (const char* category : {"", "News", "(blank)"})
                QTest::addRow("%s %s %s", qPrintable(locationsLayout().fields[std::size_t(field)].name),
                              descending ? "descending" : "ascending", category)
                    << field << descending << QString::fromLatin1(category);
}

// Every page of a heading's order, the first and those on either side of a record, reads an index in
// that order: none is sorted, whatever the size of the file.
void tst_KeyedView::fieldOrderPagesUseAnIndex()
{
    QFETCH(int, field);
    QFETCH(bool, descending);
    QFETCH(QString, category);
    KeyedView view(*m_file);
    view.setFieldOrder(field, descending);
    if (!category.isEmpty())
        view.setRange(LocationField::Category, category == QLatin1String("(blank)") ? QString() : category);
    // From a blank record and from one with every field filled, either way.
    const FieldValues filled{QStringLiteral("http://m"), QStringLiteral("m"),    QStringLiteral("News"),
                             QVariant(qint64(5)),        QStringLiteral("http"), QString()};
    for (const FieldValues& values : {locationsLayout().clearedValues(), filled}) {
        // Neither record is in the file; the plan needs only the values and a position to start
        // from.
        const ViewAnchor anchor = view.anchorOf(StoredRecord{7, 0, values});
        for (const bool forward : {true, false}) {
            const QString text = plan(view, &anchor, forward);
            // Seeks the index to the record rather than walking it from the start.
            QVERIFY2(text.contains(QStringLiteral("SEARCH")) && !text.contains(QStringLiteral("SCAN")) &&
                         !text.contains(QStringLiteral("TEMP B-TREE")),
                     qPrintable(text));
        }
    }
    for (const bool forward : {true, false}) {
        // Without an anchor there is nothing to seek, so a SCAN is allowed here as long as it
        // walks an index and needs no sorting.
        const QString text = plan(view, nullptr, forward);
        QVERIFY2(text.contains(QStringLiteral("INDEX")) && !text.contains(QStringLiteral("TEMP B-TREE")),
                 qPrintable(text));
    }
}

QTEST_GUILESS_MAIN(tst_KeyedView)
#include "tst_KeyedView.moc"
