/*
 * Checks that a count of a list taken in steps agrees with a count made in one go. One store is
 * filled with records at widely spaced positions, some are then removed to leave gaps, and the
 * same data serves each row of the table. A row sets the list's order, range and filter, takes the
 * whole count as the measure, then steps through the stretches until the count says it is done. A
 * second, empty store covers a file with nothing to go through.
 */
#include "database/FullTextIndex.h"
#include "database/Sqlite.h"
#include "database/StructureCheck.h"
#include "engine/lists/ListedCount.h"
#include "engine/lists/PagedListModel.h"
#include "store/DataDictionary.h"
#include "support/StoreFixture.h"

#include <QtTest>

using namespace zendrel;
using test::StoreFixture;

namespace {

constexpr int kLocations = 3000;

enum class Listing
{
    Whole,
    RatingFilter,
    CategoryRange,
    Words,         // through the full-text index
    WordsInRange,  // the index and the range together
    WordsNoneHold, // nothing matches
};

// The column's name comes from the layout and is quoted, while the rating is bound to the
// placeholder instead of being written into the SQL.
ViewCondition ratingAtLeast(qint64 rating)
{
    const FieldDef& field = locationsLayout().fields[LocationField::Rating];
    return {sqlIdentifier(StructureCheck::columnName(field)) + QStringLiteral(" >= ?"), {QVariant(rating)}};
}

// The order by description holds unless a case replaces it; the two cases with a range on the
// category choose the category key first.
void setListing(PagedListModel& list, Listing listing)
{
    list.setKeyOrder(LocationKey::ByDescription);
    switch (listing) {
    case Listing::Whole:
        break;
    case Listing::RatingFilter:
        list.setFilter(ratingAtLeast(7));
        break;
    case Listing::CategoryRange:
        list.setKeyOrder(LocationKey::ByCategory);
        // The stored spellings are "News" and "NEWS", so a count above zero needs a range that
        // takes no notice of case.
        list.setRange(LocationField::Category, QStringLiteral("news"));
        break;
    case Listing::Words:
        list.setFilter(fullTextMatch(FullTextIndex::query({QStringLiteral("alpha")})));
        break;
    case Listing::WordsInRange:
        list.setKeyOrder(LocationKey::ByCategory);
        list.setRange(LocationField::Category, QStringLiteral("sport"));
        // No record has "be" as a word of its own; it occurs inside words such as "beta4". That
        // record, i = 4, is in "Sport", so index and range have a match in common.
        list.setFilter(fullTextMatch(FullTextIndex::query({QStringLiteral("be")})));
        break;
    case Listing::WordsNoneHold:
        list.setFilter(fullTextMatch(FullTextIndex::query({QStringLiteral("nowhere")})));
        break;
    }
}

std::vector<ListColumn> locationColumn()
{
    return {{{QStringLiteral("Location"), 100, 0, 0}, LocationField::Location, 0}};
}

} // namespace

// Lets the enum be a column of the test table. It has to stand at global scope, after the enum is
// declared.
Q_DECLARE_METATYPE(Listing)

// A count taken a stretch of positions at a time comes to what one count of the whole list gives,
// whatever the list's filter, range and words, over positions with gaps.
class tst_ListedCount : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void stepsComeToTheWholeCount_data();
    void stepsComeToTheWholeCount();
    void anEmptyFileCountsNothingInOneStep();

private:
    std::unique_ptr<StoreFixture> m_f;
};

void tst_ListedCount::initTestCase()
{
    m_f = std::make_unique<StoreFixture>();
    FileManager& file = m_f->store->locations().fileManager();
    QVERIFY(file.ensureOpen());
    static const QString categories[] = {QStringLiteral("News"), QStringLiteral("Sport"),
                                         QStringLiteral("NEWS"), QStringLiteral("misc")};
    static const QString words[] = {QStringLiteral("alpha beta"), QStringLiteral("gamma"),
                                    QStringLiteral("Alphabet soup"), QStringLiteral("delta")};
    // One transaction spans the filling and the removals, so the tests read the data after a
    // single commit.
    EngineTransaction transaction(m_f->store->engine(), 2000);
    std::vector<qint64> positions;
    for (int i = 0; i < kLocations; ++i) {
        // Spread over positions ten apart, so that the count takes more than its first stretch.
        StoredRecord stored{qint64(i) * 10 + 1, 0, {}};
        // Positions run from 1 for i = 0 to 29991 for i = 2999.
        stored.values = FieldValues{QStringLiteral("http://site/%1").arg(i),
                                    words[i % 4] + QString::number(i),
                                    categories[(i / 3) % 4],
                                    QVariant(qint64(i % 11)),
                                    QStringLiteral("http"),
                                    QString()};
        // restore() is used because it keeps the position given in the record, which the gaps
        // depend on.
        QVERIFY(file.file()->restore(stored).ok());
        // Remembered for the removals below. Their longest gap lies between 11991 (i = 1199) and
        // 26011 (i = 2601), since 2600 % 7 is 3 and that record goes too.
        positions.push_back(stored.position);
    }
    // Gaps in the positions, some of them longer than a stretch of the least size.
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (i % 7 == 3 || (i >= 1200 && i < 2600))
            QVERIFY(file.file()->remove(positions[i]).ok());
    QVERIFY(transaction.commit().ok());
}

void tst_ListedCount::cleanupTestCase()
{
    m_f.reset();
}

void tst_ListedCount::stepsComeToTheWholeCount_data()
{
    QTest::addColumn<Listing>("listing");
    QTest::newRow("the whole list") << Listing::Whole;
    QTest::newRow("a filter") << Listing::RatingFilter;
    QTest::newRow("a category's range") << Listing::CategoryRange;
    QTest::newRow("words") << Listing::Words;
    QTest::newRow("words in a range") << Listing::WordsInRange;
    QTest::newRow("words that no record holds") << Listing::WordsNoneHold;
}

void tst_ListedCount::stepsComeToTheWholeCount()
{
    QFETCH(Listing, listing);
    PagedListModel list(m_f->store->locations().fileManager(), m_f->store->reporter(), locationColumn());
    setListing(list, listing);
    // Taken from the same list with the same settings, so the two counts differ only in how they
    // are made.
    const qint64 whole = list.countListed();
    QVERIFY(whole >= 0);
    // Steps of no time at all: every stretch is the least one, so the count takes several.
    ListedCount count(list, 0);
    count.begin();
    // Starts at 1 because the call that returns true ends the loop without being added.
    int steps = 1;
    while (!count.step())
        ++steps;
    QVERIFY(!count.isCounting());
    QCOMPARE(count.result(), whole);
    // Holds even where nothing matches: the positions are still gone through a stretch at a time.
    QVERIFY(steps > 1);
    if (listing == Listing::WordsNoneHold)
        QCOMPARE(whole, 0);
    else
        QVERIFY(whole > 0);
    // Begun again, it counts afresh.
    count.begin();
    while (!count.step()) {
    }
    // A total carried over from the first round would come to twice `whole`, which the rows with
    // matches would show.
    QCOMPARE(count.result(), whole);
}

void tst_ListedCount::anEmptyFileCountsNothingInOneStep()
{
    StoreFixture empty;
    QVERIFY(empty.store->locations().fileManager().ensureOpen());
    PagedListModel list(empty.store->locations().fileManager(), empty.store->reporter(), locationColumn());
    setListing(list, Listing::Words);
    ListedCount count(list);
    count.begin();
    // With no positions to go through, the first call already reports the end, and the result is 0
    // and not an error.
    QVERIFY(count.step());
    QCOMPARE(count.result(), 0);
}

QTEST_GUILESS_MAIN(tst_ListedCount)
#include "tst_ListedCount.moc"
