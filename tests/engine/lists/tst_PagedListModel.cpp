#include "database/Sqlite.h"
#include "database/StructureCheck.h"
#include "engine/lists/PagedListModel.h"
#include "store/DataDictionary.h"
#include "support/StoreFixture.h"

#include <QtTest>

#include <map>
#include <set>

using namespace zendrel;
using test::StoreFixture;

namespace {

constexpr int kLocations = 50;
constexpr int kPage = 4; // a sliding window of 16 rows

// The orders a list is read in.
enum class Order
{
    LocationKey,
    DescriptionKey,     // leaves out the blank descriptions
    CategoryKeyInRange, // the "news" category only, in any letter case
    RatingKey,          // the best rating first
    DescriptionField,   // blank descriptions too; equal ones by position
    RatingFieldDescending,
    CategoryFieldDescendingFiltered,
    KeywordKeyFiltered,
};

// Where the list under test is first read. The three record starts and the deleted one go through
// reloadAt() with a record taken from the reference order.
enum class Start
{
    AtStart,
    AtEnd,
    OnFirstRecord,
    OnMiddleRecord,
    OnLastRecord,
    OnDeletedRecord,
};

// The direction of the first passes. The walk then turns round and finally repeats its first
// direction, so both ends are reached whichever value is used.
enum class Walk
{
    DownThenUp,
    UpThenDown,
};

enum class Change
{
    None,
    InsertsAndDeletes, // between the first pages read and the rest
};

ViewCondition ratingAtLeast(qint64 rating)
{
    const FieldDef& field = locationsLayout().fields[LocationField::Rating];
    return {sqlIdentifier(StructureCheck::columnName(field)) + QStringLiteral(" >= ?"), {QVariant(rating)}};
}

void setOrder(PagedListModel& list, Order order)
{
    switch (order) {
    case Order::LocationKey:
        list.setKeyOrder(LocationKey::ByLocation);
        break;
    case Order::DescriptionKey:
        list.setKeyOrder(LocationKey::ByDescription);
        break;
    case Order::CategoryKeyInRange:
        list.setKeyOrder(LocationKey::ByCategory);
        list.setRange(LocationField::Category, QStringLiteral("news"));
        break;
    case Order::RatingKey:
        list.setKeyOrder(LocationKey::ByRating);
        break;
    case Order::DescriptionField:
        list.setFieldOrder(LocationField::Description, SortDirection::Ascending);
        break;
    case Order::RatingFieldDescending:
        list.setFieldOrder(LocationField::Rating, SortDirection::Descending);
        break;
    case Order::CategoryFieldDescendingFiltered:
        list.setFieldOrder(LocationField::Category, SortDirection::Descending);
        list.setFilter(ratingAtLeast(4));
        break;
    case Order::KeywordKeyFiltered:
        list.setKeyOrder(LocationKey::ByKeyword);
        list.setFilter(ratingAtLeast(6));
        break;
    }
}

std::vector<ListColumn> locationColumn()
{
    return {{{QStringLiteral("Location"), 100, 0, 0}, LocationField::Location, 0}};
}

// The values of the i-th location: descriptions, categories and ratings repeat, so that the orders
// have ties, and some descriptions are blank.
FieldValues locationValues(const QString& location, int i)
{
    static const QString categories[] = {QStringLiteral("News"), QStringLiteral("Sport"),
                                         QStringLiteral("NEWS"), QStringLiteral("misc")};
    // Blank for 4, 13, 22, 31, 40 and 49. The cycles of 7, 4, 11 and 5 used for the other values
    // differ in length, so ties in one field do not line up with ties in another.
    const QString description = i % 9 == 4 ? QString() : QStringLiteral("d%1").arg(i % 7);
    return {
        location, description, categories[i % 4], QVariant(qint64(i % 11)), QStringLiteral("k%1").arg(i % 5),
        QString()};
}

} // namespace

// QTest keeps the cells of a data table by their meta type, so the enums used as columns are
// declared to it. The macro has to stand at global scope, after the namespace is closed.
Q_DECLARE_METATYPE(Order)
Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(Walk)
Q_DECLARE_METATYPE(Change)

// Read a page at a time from any start, in any order and either way, the rows of the list join up
// without gaps or repeats, also when records are added and deleted between the pages; and the window
// held stays a few pages long.
class tst_PagedListModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pagesJoinWithoutGapsOrRepeats_data();
    void pagesJoinWithoutGapsOrRepeats();
    void columnTexts();
    void locateFindsTheFirstRecordBeginningWithAPrefix_data();
    void locateFindsTheFirstRecordBeginningWithAPrefix();
    void reloadAtARecordThatHasGoneShowsTheOneAfter();
    void reloadAtARecordOutsideTheRangeReadsFromTheStart();
    void readFreshMakesTheRowTheCurrentRecord();
    void aGrowingListKeepsWhatItReadAndVisitsTheWholeList();

private:
    FileManager& file() { return m_f->store->locations().fileManager(); }
    StoredRecord add(const QString& location, int i);
    // Every record of the list in its order, read at once.
    std::vector<StoredRecord> whole(Order order);
    static QStringList locations(const PagedListModel& list);

    // Shared by all the tests. It owns the engine that the transactions run on, so it is released
    // in cleanupTestCase(), after cleanup() has ended the last of them.
    std::unique_ptr<StoreFixture> m_f;
    // Each test works inside a transaction that its end rolls back, so the next finds the same file.
    std::unique_ptr<EngineTransaction> m_transaction;
};

// Fills the file once and commits, so that the rollback after each test returns to these 50
// records.
void tst_PagedListModel::initTestCase()
{
    m_f = std::make_unique<StoreFixture>();
    QVERIFY(file().ensureOpen());
    EngineTransaction transaction(m_f->store->engine(), 2000);
    // Added out of every order, so that no order is the file's.
    for (int i = 0; i < kLocations; ++i) {
        // 17 and 50 have no common factor, so each number from 0 to 49 comes up exactly once: 0,
        // 17, 34, 1, 18 and so on.
        const int n = (i * 17) % kLocations;
        // Padding to three digits makes the order of the texts the order of the numbers: 007 comes
        // before 010, where 7 would come after 10.
        add(QStringLiteral("http://site/%1").arg(n, 3, 10, QLatin1Char('0')), n);
    }
    QVERIFY(transaction.commit().ok());
}

void tst_PagedListModel::cleanupTestCase()
{
    m_f.reset();
}

// QTest calls this before each row of a data table too, so each combination of the paging test
// starts from the committed records.
void tst_PagedListModel::init()
{
    m_transaction = std::make_unique<EngineTransaction>(m_f->store->engine(), 2000);
    QVERIFY(m_transaction->status().ok());
}

void tst_PagedListModel::cleanup()
{
    m_transaction.reset();
}

// Writes the record straight to the file and returns it as stored, with the position by which the
// checks identify it. A failure is only logged here; the paging test notices it by a position of
// 0.
StoredRecord tst_PagedListModel::add(const QString& location, int i)
{
    StoredRecord stored;
    const EngineStatus s = file().file()->add(locationValues(location, i), &stored);
    if (!s.ok())
        qWarning() << "adding failed:" << s.errorText();
    return stored;
}

// Reads with a list of its own, so the list under test keeps its window. It runs in the test's
// transaction and therefore sees the records added and removed so far; call it again after a
// change to get the new order.
std::vector<StoredRecord> tst_PagedListModel::whole(Order order)
{
    PagedListModel list(file(), m_f->store->reporter(), locationColumn());
    setOrder(list, order);
    // Far more than the file holds, so the one page read by toStart() contains the complete list.
    list.setPageRows(100000);
    list.toStart();
    std::vector<StoredRecord> out;
    for (int r = 0; r < list.rowCount(); ++r)
        out.push_back(*list.record(r));
    return out;
}

QStringList tst_PagedListModel::locations(const PagedListModel& list)
{
    QStringList out;
    for (int r = 0; r < list.rowCount(); ++r)
        out << list.data(list.index(r, 0)).toString();
    return out;
}

void tst_PagedListModel::pagesJoinWithoutGapsOrRepeats_data()
{
    QTest::addColumn<Order>("order");
    QTest::addColumn<Start>("start");
    QTest::addColumn<Walk>("walk");
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("pageRows");
    const std::pair<Order, const char*> orders[] = {
        {Order::LocationKey, "location key"},
        {Order::DescriptionKey, "description key"},
        {Order::CategoryKeyInRange, "category key in a range"},
        {Order::RatingKey, "rating key"},
        {Order::DescriptionField, "description field"},
        {Order::RatingFieldDescending, "rating field descending"},
        {Order::CategoryFieldDescendingFiltered, "category field descending, filtered"},
        {Order::KeywordKeyFiltered, "keyword key, filtered"},
    };
    const std::pair<Start, const char*> starts[] = {
        {Start::AtStart, "at the start"},       {Start::AtEnd, "at the end"},
        {Start::OnFirstRecord, "on the first"}, {Start::OnMiddleRecord, "on a middle one"},
        {Start::OnLastRecord, "on the last"},   {Start::OnDeletedRecord, "on a deleted one"},
    };
    // 8 orders, 6 starts, 2 walks, 2 kinds of change and 2 page sizes give 384 rows. With pages of
    // 1 there is a page boundary between any two neighbouring rows, which gives ties the most
    // chances to go wrong.
    for (const auto& [order, orderName] : orders)
        for (const auto& [start, startName] : starts)
            for (Walk walk : {Walk::DownThenUp, Walk::UpThenDown})
                for (Change change : {Change::None, Change::InsertsAndDeletes})
                    for (int pageRows : {1, kPage})
                        QTest::addRow("%s, %s, %s%s, pages of %d", orderName, startName,
                                      walk == Walk::DownThenUp ? "down then up" : "up then down",
                                      change == Change::None ? "" : ", with inserts and deletes", pageRows)
                            << order << start << walk << change << pageRows;
}

// Reads the list from the chosen start, fetches one page, perhaps changes the file, then walks to
// one end, to the other and back. After each read checkWindow() compares the held rows with the
// order whole() gave.
void tst_PagedListModel::pagesJoinWithoutGapsOrRepeats()
{
    QFETCH(Order, order);
    QFETCH(Start, start);
    QFETCH(Walk, walk);
    QFETCH(Change, change);
    QFETCH(int, pageRows);

    PagedListModel list(file(), m_f->store->reporter(), locationColumn());
    setOrder(list, order);
    list.setPageRows(pageRows);
    const std::vector<StoredRecord> before = whole(order);
    // The shortest list, filtered by keyword key, has 20 rows against the 12 asked for here, so
    // one window of the start cannot cover it.
    QVERIFY(before.size() > std::size_t(3 * kPage));

    switch (start) {
    case Start::AtStart:
        list.toStart();
        break;
    case Start::AtEnd:
        list.toEnd();
        break;
    case Start::OnFirstRecord:
    case Start::OnMiddleRecord:
    case Start::OnLastRecord: {
        // For 50 records these are the indexes 0, 49 and 25.
        const std::size_t at = start == Start::OnFirstRecord  ? 0
                               : start == Start::OnLastRecord ? before.size() - 1
                                                              : before.size() / 2;
        const int row = list.reloadAt(before[at]);
        QVERIFY(list.record(row));
        QCOMPARE(list.record(row)->position, before[at].position);
        break;
    }
    case Start::OnDeletedRecord: {
        // The copy in `before` outlives the removal, so reloadAt() still gets the values that say
        // where the record stood. Its successor exists because the list has more than 12 rows.
        const StoredRecord& gone = before[before.size() / 2];
        QVERIFY(file().file()->remove(gone.position).ok());
        const int row = list.reloadAt(gone);
        QVERIFY(list.record(row));
        QCOMPARE(list.record(row)->position, before[before.size() / 2 + 1].position);
        break;
    }
    }
    // The first read takes at most a page on either side of where it starts.
    QVERIFY(list.rowCount() <= 2 * pageRows);

    // The records held when the file changes; a record dropped from the window and read again later
    // is read as the file then stands.
    std::set<qint64> readBeforeChange;
    std::set<qint64> everHeld;
    // The signal comes before the rows go, so record(r) still answers for them here. Without this,
    // a row dropped and read again would still count as read before the change, and a missing
    // insert beside it would be excused.
    connect(&list, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [&](const QModelIndex&, int first, int last) {
                for (int r = first; r <= last; ++r)
                    readBeforeChange.erase(list.record(r)->position);
            });

    // Every record ever in the file (`universe`, in the list's order) and those still in it.
    std::map<qint64, std::size_t> place;
    std::set<qint64> inFile;
    std::set<qint64> inserted;
    // Two lists are passed because they differ after deletions: a deleted record may still be held
    // and needs its place in the order, but it must not be demanded when gaps are checked.
    const auto learn = [&](const std::vector<StoredRecord>& universe, const std::vector<StoredRecord>& now) {
        place.clear();
        for (std::size_t i = 0; i < universe.size(); ++i)
            place[universe[i].position] = i;
        inFile.clear();
        for (const StoredRecord& r : now)
            inFile.insert(r.position);
    };
    learn(whole(order), whole(order));
    // The inverse of `place`: the record at index i here has the place i. Both must be rebuilt
    // from the same universe, or gaps would be measured against the wrong order.
    std::vector<qint64> universeOrder;
    for (const StoredRecord& r : whole(order))
        universeOrder.push_back(r.position);

    // Between two neighbours of the window (or a neighbour and an end of the list) nothing of the
    // file may be missing: records added after both were read excepted.
    const auto checkGap = [&](std::size_t from, std::size_t to, bool bothReadBefore) {
        for (std::size_t i = from; i < to; ++i) {
            const qint64 p = universeOrder[i];
            if (!inFile.contains(p))
                continue;
            if (bothReadBefore && inserted.contains(p))
                continue;
            return false;
        }
        return true;
    };
    // A QVERIFY that fails in here leaves only the lambda, so callers ask
    // QTest::currentTestFailed() and return themselves.
    const auto checkWindow = [&]() {
        QVERIFY(list.rowCount() <= 4 * pageRows);
        std::set<qint64> held;
        std::size_t previous = 0;
        bool previousReadBefore = false;
        for (int r = 0; r < list.rowCount(); ++r) {
            const qint64 p = list.record(r)->position;
            QVERIFY2(held.insert(p).second, "a record is held twice");
            everHeld.insert(p);
            QVERIFY2(place.contains(p), "a record that is not in the list");
            const std::size_t at = place[p];
            const bool readBefore = readBeforeChange.contains(p);
            if (r == 0) {
                // Rows before the first one held are a gap only if the list claims to be at its
                // start; otherwise they are simply not read yet.
                if (list.isAtStart())
                    QVERIFY2(checkGap(0, at, readBefore), "records missing at the start");
            } else {
                // Strictly greater, so equal keys must also come in the order whole() gave them.
                QVERIFY2(at > previous, "rows out of order");
                QVERIFY2(checkGap(previous + 1, at, readBefore && previousReadBefore),
                         qPrintable(QStringLiteral("records missing before row %1").arg(r)));
            }
            previous = at;
            previousReadBefore = readBefore;
        }
        // An empty window has no last row, and `previous` would still be its initial 0.
        if (list.isAtEnd() && list.rowCount() > 0)
            QVERIFY2(checkGap(previous + 1, universeOrder.size(), previousReadBefore),
                     "records missing at the end");
    };

    checkWindow();
    if (QTest::currentTestFailed())
        return;
    const bool downFirst = walk == Walk::DownThenUp;
    const auto fetch = [&](bool down) { return down ? list.fetchAfter() : list.fetchBefore(); };
    // One page beyond the start, so that the file changes under a window that has already been
    // extended.
    fetch(downFirst);
    checkWindow();
    if (QTest::currentTestFailed())
        return;

    if (change == Change::InsertsAndDeletes) {
        // From here on these rows may have inserts between them that the list cannot know of. The
        // set stays empty when nothing changes, and then no gap is excused.
        for (int r = 0; r < list.rowCount(); ++r)
            readBeforeChange.insert(list.record(r)->position);
        // Records that fall everywhere in every order, then every seventh record deleted, held or not.
        for (int i = 0; i < 8; ++i) {
            const StoredRecord added = add(QStringLiteral("http://added/%1").arg(i), i * 6 + 1);
            QVERIFY(added.position != 0);
            inserted.insert(added.position);
        }
        // Taken after the inserts and before the deletions, so it has a place for each record the
        // window can hold from now on. Reading it later would make held but deleted rows look
        // foreign to the list.
        const std::vector<StoredRecord> universe = whole(order);
        universeOrder.clear();
        for (const StoredRecord& r : universe)
            universeOrder.push_back(r.position);
        // Removes the places 3, 10, 17 and so on. Some may be in the window and some may be
        // records just added.
        for (std::size_t i = 3; i < universe.size(); i += 7)
            QVERIFY(file().file()->remove(universe[i].position).ok());
        learn(universe, whole(order));
    }

    // The first pass runs from the start position to one end; the second and third each cross the
    // whole list, once in either direction.
    for (bool down : {downFirst, !downFirst, downFirst}) {
        int reads = 0;
        while (fetch(down)) {
            checkWindow();
            if (QTest::currentTestFailed())
                return;
            // A limit on the reads of one pass, so that a list that keeps reporting new rows fails
            // instead of looping for ever.
            QVERIFY(++reads <= kLocations);
        }
        checkWindow();
        if (QTest::currentTestFailed())
            return;
        // A fetch that reads nothing is allowed only at the end it was heading for.
        QVERIFY(down ? list.isAtEnd() : list.isAtStart());
    }
    // Walked from end to end, the window has held every record of the file, but for those added
    // between records it held when they were added.
    for (qint64 p : inFile)
        QVERIFY2(everHeld.contains(p) || inserted.contains(p), "a record was never held");
}

void tst_PagedListModel::columnTexts()
{
    PagedListModel list(file(), m_f->store->reporter(),
                        {{{QStringLiteral("Location"), 100, 0, 0}, LocationField::Location, 11},
                         {{QStringLiteral("Rating"), 20, 0, 0}, LocationField::Rating, 0},
                         {{QStringLiteral("Keyword"), 40, 1, 2}, LocationField::Keyword, 0}});
    list.setKeyOrder(LocationKey::ByLocation);
    list.toStart();
    QCOMPARE(list.columnCount(), 3);
    QCOMPARE(list.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Location"));
    QCOMPARE(list.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Keyword"));
    QCOMPARE(list.columns()[2].design.dataIndent, 2);
    QCOMPARE(list.data(list.index(7, 0)).toString(),
             QStringLiteral("http://site")); // its first 11 characters
    QCOMPARE(list.data(list.index(7, 1)).toString(), QStringLiteral("7"));
    QCOMPARE(list.data(list.index(7, 2)).toString(), QStringLiteral("k2"));
    // An editable drop-down reads the edit role.
    for (int column = 0; column < 3; ++column)
        QCOMPARE(list.data(list.index(7, column), Qt::EditRole), list.data(list.index(7, column)));
    QVERIFY(!list.data(list.index(7, 0), Qt::DecorationRole).isValid());
    QVERIFY(!list.data(list.index(list.rowCount(), 0)).isValid());
}

void tst_PagedListModel::locateFindsTheFirstRecordBeginningWithAPrefix_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("found"); // empty: none, the rows stay as they were
    QTest::newRow("far down") << int(LocationField::Location) << "http://site/04"
                              << "http://site/040";
    QTest::newRow("letter case ignored") << int(LocationField::Location) << "HTTP://SITE/03"
                                         << "http://site/030";
    QTest::newRow("among the rows held") << int(LocationField::Location) << "http://site/002"
                                         << "http://site/002";
    QTest::newRow("a number by its digits") << int(LocationField::Rating) << "9"
                                            << "http://site/009";
    QTest::newRow("none") << int(LocationField::Location) << "ftp"
                          << "";
}

void tst_PagedListModel::locateFindsTheFirstRecordBeginningWithAPrefix()
{
    QFETCH(int, field);
    QFETCH(QString, prefix);
    QFETCH(QString, found);
    PagedListModel list(file(), m_f->store->reporter(), locationColumn());
    list.setKeyOrder(LocationKey::ByLocation);
    list.setPageRows(kPage);
    list.toStart();
    const QStringList held = locations(list);

    const int row = list.locate(field, prefix);
    if (found.isEmpty()) {
        QCOMPARE(row, -1);
        QCOMPARE(locations(list), held);
        return;
    }
    QCOMPARE(list.data(list.index(row, 0)).toString(), found);
    if (held.contains(found))
        QCOMPARE(locations(list), held);
    // Only what is around the record has been read.
    QVERIFY(list.rowCount() <= 2 * kPage);
    QVERIFY(m_f->messages.shown().empty());
}

void tst_PagedListModel::reloadAtARecordThatHasGoneShowsTheOneAfter()
{
    PagedListModel list(file(), m_f->store->reporter(), locationColumn());
    list.setKeyOrder(LocationKey::ByLocation);
    list.setPageRows(kPage);
    const std::vector<StoredRecord> all = whole(Order::LocationKey);

    QVERIFY(file().file()->remove(all[20].position).ok());
    const int row = list.reloadAt(all[20]);
    QCOMPARE(list.record(row)->position, all[21].position);
    QCOMPARE(list.record(row - 1)->position, all[19].position);

    // Nothing after it: the list's last row takes its place.
    QVERIFY(file().file()->remove(all.back().position).ok());
    const int last = list.reloadAt(all.back());
    QCOMPARE(last, list.rowCount() - 1);
    QCOMPARE(list.record(last)->position, all[all.size() - 2].position);
    QVERIFY(list.isAtEnd());
}

void tst_PagedListModel::reloadAtARecordOutsideTheRangeReadsFromTheStart()
{
    PagedListModel list(file(), m_f->store->reporter(), locationColumn());
    setOrder(list, Order::CategoryKeyInRange);
    const std::vector<StoredRecord> news = whole(Order::CategoryKeyInRange);
    QCOMPARE(news.size(), std::size_t(kLocations / 2)); // "News" and "NEWS"
    const std::vector<StoredRecord> all = whole(Order::LocationKey);
    const StoredRecord& sport = all[1]; // http://site/001
    QCOMPARE(sport.values[LocationField::Category].toString(), QStringLiteral("Sport"));
    QCOMPARE(list.reloadAt(sport), 0);
    QCOMPARE(list.record(0)->position, news.front().position);
    QVERIFY(list.isAtStart());
    // Nor can the locator find it.
    QCOMPARE(list.locate(LocationField::Category, QStringLiteral("sp")), -1);
    // The first in the list's order (by category, then description) of the news locations 010 to 018.
    const int found = list.locate(LocationField::Location, QStringLiteral("http://site/01"));
    QCOMPARE(list.data(list.index(found, 0)).toString(), QStringLiteral("http://site/014"));

    list.setRange(LocationField::Category, QStringLiteral("nothing filed here"));
    QCOMPARE(list.reloadAt(news[3]), -1);
    QCOMPARE(list.rowCount(), 0);
}

void tst_PagedListModel::readFreshMakesTheRowTheCurrentRecord()
{
    PagedListModel list(file(), m_f->store->reporter(), locationColumn());
    list.setKeyOrder(LocationKey::ByLocation);
    list.toStart();
    // Another window has changed the record since the list read it.
    StoredRecord third = *list.record(3);
    FieldValues values = third.values;
    values[LocationField::Description] = QStringLiteral("changed");
    QVERIFY(file().file()->put(third, values, nullptr).ok());

    LocationRecord url;
    QCOMPARE(list.readFresh(3, url), Outcome::Done);
    QCOMPARE(url.location, QStringLiteral("http://site/003"));
    QCOMPARE(url.description, QStringLiteral("changed"));
    QCOMPARE(file().current().position, third.position);
    QVERIFY(file().file()->remove(third.position).ok());
    QCOMPARE(list.readFresh(3, url), Outcome::NoRecord);
    QCOMPARE(list.readFresh(-1, url), Outcome::NoRecord);
    QCOMPARE(list.readFresh(list.rowCount(), url), Outcome::NoRecord);
}

void tst_PagedListModel::aGrowingListKeepsWhatItReadAndVisitsTheWholeList()
{
    PagedListModel list(file(), m_f->store->reporter(), locationColumn());
    list.setKeyOrder(LocationKey::ByLocation);
    list.setPageRows(kPage);
    list.setRowWindow(RowWindow::Growing);
    list.toStart();
    QCOMPARE(list.rowCount(), kPage);
    QVERIFY(list.isAtStart());
    QVERIFY(!list.isAtEnd());
    QStringList expected;
    for (const StoredRecord& r : whole(Order::LocationKey))
        expected << r.values[LocationField::Location].toString();
    // What a drop-down asks as it scrolls.
    while (list.canFetchMore({}))
        list.fetchMore({});
    QCOMPARE(locations(list), expected);
    QVERIFY(list.isAtStart());

    // The whole list, apart from the rows held.
    PagedListModel sliding(file(), m_f->store->reporter(), locationColumn());
    sliding.setKeyOrder(LocationKey::ByLocation);
    sliding.setPageRows(kPage);
    sliding.toEnd();
    QStringList visited;
    QVERIFY(sliding.forEachRow([&](const QStringList& cells) {
        visited << cells[0];
        return true;
    }));
    QCOMPARE(visited, expected);
    QCOMPARE(sliding.rowCount(), kPage);
    visited.clear();
    QVERIFY(sliding.forEachRow([&](const QStringList& cells) {
        visited << cells[0];
        return visited.size() < 3;
    }));
    QCOMPARE(visited, expected.mid(0, 3));
    // Read on to the other end, a sliding window holds four pages.
    sliding.toStart();
    while (sliding.fetchAfter())
        QVERIFY(sliding.rowCount() <= 4 * kPage);
    QCOMPARE(sliding.rowCount(), 4 * kPage);
    QCOMPARE(locations(sliding), expected.mid(expected.size() - 4 * kPage));
    QVERIFY(!sliding.isAtStart());
}

QTEST_GUILESS_MAIN(tst_PagedListModel)
#include "tst_PagedListModel.moc"
