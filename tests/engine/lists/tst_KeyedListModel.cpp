/*
 * Checks a list model that loads records of a keyed file in pages and can be placed at the start,
 * at the end, on a record or on a prefix. Before each test a fresh store is filled with numbered
 * categories, and m_all keeps their names in key order as the list to compare with. The tests
 * build a model on the store's file manager, set its key order, load it, and then read on by hand
 * as a view would. Removing records or moving the file's current record through that same file
 * manager shows how the model copes with changes made outside it.
 */
#include "engine/lists/KeyedListModel.h"
#include "platform/KeyedFile.h"
#include "support/CategoryData.h"

#include <QtTest>

using namespace zendrel;
using test::StoreFixture;

// The list is read a page at a time from wherever it is placed; whichever way it is then moved, it
// must hold the records of the file in order, each once.
class tst_KeyedListModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Qt Test calls init and cleanup around each test function, and for data-driven ones around
    // each row, so records removed or added by one run are not seen by the next.
    void cleanup();

    void readsOnDownwardsPageByPage();
    void placedAnywhereItReadsOnBothWaysWithoutGapsOrRepeats_data();
    void placedAnywhereItReadsOnBothWaysWithoutGapsOrRepeats();
    void placedOnARecordThatHasGoneItShowsTheNextOne();
    void locatorFindsTheFirstRecordBeginningWithALetter_data();
    void locatorFindsTheFirstRecordBeginningWithALetter();
    void rangeHoldsOnlyTheRecordsOfOneCategory();
    void readIntoBufferMakesTheRowTheCurrentRecord();

private:
    QStringList names(const KeyedListModel& model) const;
    StoredRecord categoryRecord(const QString& name);

    std::unique_ptr<StoreFixture> m_f;
    QStringList m_all; // every category in the order of CAT:K_Category
};

namespace {

// More than two pages, so the two pages at most that a freshly placed model may hold can never be
// the whole file. The tests that use records 119 to 121 by number also rely on this being large
// enough.
constexpr int kCategories = 2 * KeyedListModel::kPageRows + 50;

// "Cat 000", "Cat 001", ...: the names sort as their numbers.
QString nameOf(int i)
{
    return QStringLiteral("Cat %1").arg(i, 3, 10, QLatin1Char('0'));
}

} // namespace

void tst_KeyedListModel::init()
{
    m_f = std::make_unique<StoreFixture>();
    m_all.clear();
    FileManager& file = m_f->store->categories().fileManager();
    QVERIFY(file.ensureOpen());
    EngineTransaction transaction(m_f->store->engine(), 2000);
    // Added out of order, so that the order is the key's and not the file's.
    for (int i = kCategories - 1; i >= 0; --i)
        QVERIFY(m_f->addCategory(nameOf(i), QStringLiteral("about %1").arg(i)));
    QVERIFY(transaction.commit().ok());
    for (int i = 0; i < kCategories; ++i)
        m_all << nameOf(i);
}

void tst_KeyedListModel::cleanup()
{
    m_f.reset();
}

// Reads column 0 of the rows loaded so far and fetches nothing itself, so a caller that wants the
// whole list must read on first.
QStringList tst_KeyedListModel::names(const KeyedListModel& model) const
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.data(model.index(row, 0)).toString();
    return out;
}

// Returns a copy of the record, or an empty one if the category is not found. It also leaves the
// file on that record, which is what lets a caller remove it straight afterwards.
StoredRecord tst_KeyedListModel::categoryRecord(const QString& name)
{
    if (!m_f->fetchCategory(name))
        return {};
    return m_f->store->categories().fileManager().current();
}

void tst_KeyedListModel::readsOnDownwardsPageByPage()
{
    // The last number of a column is how many characters of the field it shows: with 5, "about 7"
    // in row 7 becomes "about".
    KeyedListModel model(m_f->store->categories().fileManager(), m_f->store->reporter(),
                         {{{QStringLiteral("Category"), 100, 0, 0}, CatField::Category, 30},
                          {{QStringLiteral("Description"), 100, 0, 0}, CatField::Description, 5}});
    model.setKeyOrder(CatKey::K_Category);
    model.reload();
    QCOMPARE(model.rowCount(), KeyedListModel::kPageRows);
    QVERIFY(!model.canFetchEarlier());
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Description"));
    QCOMPARE(model.data(model.index(7, 1)).toString(), QStringLiteral("about")); // its first 5 characters
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    QCOMPARE(names(model), m_all);
    QVERIFY(m_f->messages.shown().empty());
}

void tst_KeyedListModel::placedAnywhereItReadsOnBothWaysWithoutGapsOrRepeats_data()
{
    QTest::addColumn<int>("placedOn"); // -1: at the end
    QTest::newRow("first") << 0;
    // Record kPageRows + 25 has more than a page of records on either side, so reading on is
    // needed both upwards and downwards.
    QTest::newRow("middle") << kCategories / 2;
    QTest::newRow("last") << kCategories - 1;
    QTest::newRow("at the end") << -1;
}

void tst_KeyedListModel::placedAnywhereItReadsOnBothWaysWithoutGapsOrRepeats()
{
    QFETCH(int, placedOn);
    KeyedListModel model(m_f->store->categories().fileManager(), m_f->store->reporter(),
                         {{{QStringLiteral("Category"), 100, 0, 0}, CatField::Category, 30}});
    model.setKeyOrder(CatKey::K_Category);
    if (placedOn < 0) {
        model.reloadAtEnd();
        QVERIFY(!model.canFetchMore(QModelIndex()));
        QCOMPARE(names(model).back(), m_all.back());
    } else {
        const int row = model.reloadAt(categoryRecord(nameOf(placedOn)));
        QCOMPARE(model.data(model.index(row, 0)).toString(), nameOf(placedOn));
    }
    // Placing the model must not read the whole file, only up to two pages around the chosen spot.
    QVERIFY(model.rowCount() <= 2 * KeyedListModel::kPageRows);
    // A fetch may add no rows only if it also finds that nothing earlier is left. Without this
    // check a model that kept promising more would loop forever.
    while (model.canFetchEarlier())
        QVERIFY(model.fetchEarlier() > 0 || !model.canFetchEarlier());
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    QCOMPARE(names(model), m_all);
}

void tst_KeyedListModel::placedOnARecordThatHasGoneItShowsTheNextOne()
{
    KeyedListModel model(m_f->store->categories().fileManager(), m_f->store->reporter(),
                         {{{QStringLiteral("Category"), 100, 0, 0}, CatField::Category, 30}});
    model.setKeyOrder(CatKey::K_Category);
    // The copy has to be taken before the removal, as reloadAt needs the key of a record that is
    // no longer in the file.
    const StoredRecord gone = categoryRecord(nameOf(120));
    QCOMPARE(m_f->store->categories().fileManager().remove(), Outcome::Done);

    // With 120 gone, the row returned holds 121 and the row above it 119, so the model is placed
    // between the neighbours and not at the start.
    const int row = model.reloadAt(gone);
    QCOMPARE(model.data(model.index(row, 0)).toString(), nameOf(121));
    QCOMPARE(model.data(model.index(row - 1, 0)).toString(), nameOf(119));

    // Nothing follows the last record, so here the model falls back to the one before it, which
    // must then be its last row.
    const StoredRecord last = categoryRecord(nameOf(kCategories - 1));
    QCOMPARE(m_f->store->categories().fileManager().remove(), Outcome::Done);
    const int lastRow = model.reloadAt(last);
    QCOMPARE(lastRow, model.rowCount() - 1);
    QCOMPARE(model.data(model.index(lastRow, 0)).toString(), nameOf(kCategories - 2));
}

void tst_KeyedListModel::locatorFindsTheFirstRecordBeginningWithALetter_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("found"); // empty: nothing found, the list stays as it was
    QTest::newRow("far down") << QStringLiteral("z") << QStringLiteral("zebra");
    QTest::newRow("letter case ignored") << QStringLiteral("Z") << QStringLiteral("zebra");
    QTest::newRow("among the first rows") << QStringLiteral("c") << nameOf(0);
    QTest::newRow("none") << QStringLiteral("q") << QString();
}

void tst_KeyedListModel::locatorFindsTheFirstRecordBeginningWithALetter()
{
    QFETCH(QString, prefix);
    QFETCH(QString, found);
    // Compared by character code "Zulu" would come before "zebra", so expecting "zebra" for both
    // "z" and "Z" also shows that the key order ignores letter case. Both names sort after the
    // numbered ones and leave the first page unchanged.
    QVERIFY(m_f->addCategory(QStringLiteral("zebra")));
    QVERIFY(m_f->addCategory(QStringLiteral("Zulu")));
    KeyedListModel model(m_f->store->categories().fileManager(), m_f->store->reporter(),
                         {{{QStringLiteral("Category"), 100, 0, 0}, CatField::Category, 30}});
    model.setKeyOrder(CatKey::K_Category);
    model.reload();

    const int row = model.locate(CatField::Category, prefix);
    // A failed search must return -1 and keep the first page loaded, not leave the list empty or
    // moved.
    if (found.isEmpty()) {
        QCOMPARE(row, -1);
        QCOMPARE(names(model), m_all.mid(0, KeyedListModel::kPageRows));
        return;
    }
    QCOMPARE(model.data(model.index(row, 0)).toString(), found);
    // Only what is around the record has been read.
    QVERIFY(model.rowCount() <= 2 * KeyedListModel::kPageRows);
}

void tst_KeyedListModel::rangeHoldsOnlyTheRecordsOfOneCategory()
{
    // A store of its own, declared before the model so that it is destroyed after it.
    StoreFixture f;
    test::fillNewsAndSport(f);
    KeyedListModel model(f.store->zendrl().fileManager(), f.store->reporter(),
                         {{{QStringLiteral("Description"), 100, 0, 0}, UrlField::Description, 100},
                          {{QStringLiteral("Location"), 100, 0, 0}, UrlField::Location, 8}});
    model.setKeyOrder(UrlKey::K_Category);
    model.setRange(UrlField::Category, QStringLiteral("news"));
    model.reload();
    QCOMPARE(names(model),
             (QStringList{QStringLiteral("one"), QStringLiteral("three"), QStringLiteral("two")}));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("http://n"));
    // Row 1 is "three", the first of the two descriptions beginning with "t".
    QCOMPARE(model.locate(UrlField::Description, QStringLiteral("t")), 1);
    QCOMPARE(model.locate(UrlField::Description, QStringLiteral("s")), -1); // Sport's location is not listed

    // A new range takes effect with the reload that follows. One that matches no record gives an
    // empty list.
    model.setRange(UrlField::Category, QStringLiteral("_Before All"));
    model.reload();
    QCOMPARE(model.rowCount(), 0);
}

void tst_KeyedListModel::readIntoBufferMakesTheRowTheCurrentRecord()
{
    FileManager& file = m_f->store->categories().fileManager();
    KeyedListModel model(file, m_f->store->reporter(),
                         {{{QStringLiteral("Category"), 100, 0, 0}, CatField::Category, 30}});
    model.setKeyOrder(CatKey::K_Category);
    model.reload();
    // Moves the file's current record to another category first, so the checks below can pass only
    // if readIntoBuffer itself goes to row 3.
    QVERIFY(m_f->fetchCategory(nameOf(40)));

    QCOMPARE(model.readIntoBuffer(3), Outcome::Done);
    QCOMPARE(m_f->store->buffers().CAT.Category, nameOf(3));
    QCOMPARE(m_f->store->buffers().CAT.Description, QStringLiteral("about 3"));
    QCOMPARE(file.current().position, model.record(3)->position);
    // Removes the record behind row 3 without reloading the model. Reading that row again must
    // then report NoRecord, as must a row number that is out of range.
    QCOMPARE(file.remove(), Outcome::Done);
    QCOMPARE(model.readIntoBuffer(3), Outcome::NoRecord);
    QCOMPARE(model.readIntoBuffer(-1), Outcome::NoRecord);
}

QTEST_GUILESS_MAIN(tst_KeyedListModel)
#include "tst_KeyedListModel.moc"
