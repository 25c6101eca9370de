/*
 * Exercises BulkInsert, which adds locations in batches and commits a batch when it reaches a
 * number of rows or an age in milliseconds. A second connection to the same file counts the
 * records after each step, so the tests tell committed records from those still in an open
 * transaction. The other tests cover records refused in the middle of a batch and a file that
 * another connection holds when the insert starts.
 */
#include "database/KeyedFile.h"
#include "store/BulkInsert.h"
#include "store/DataDictionary.h"
#include "support/StoreFixture.h"

#include <QtTest>

using namespace zendrel;
using test::StoreFixture;

namespace {

// Counts the locations as another process would see them: on a connection of its own.
qint64 committedRecords(const QString& path)
{
    RecordEngine other;
    // A failed open gives -1, which no expected count equals, so it shows up as a mismatch and not
    // as an empty file.
    if (!other.open(QStringLiteral("ZENDRL"), path, locationsLayout(), OpenMode::ReadOnly).ok())
        return -1;
    KeyedFile file(other, locationsLayout(), QStringLiteral("ZENDRL"));
    qint64 n = -1;
    file.count(&n);
    return n;
}

LocationRecord siteLocation(int i, const QString& category = QStringLiteral("News"))
{
    LocationRecord url;
    url.location = QStringLiteral("http://site/%1").arg(i);
    url.category = category;
    return url;
}

} // namespace

class tst_BulkInsert : public QObject
{
    Q_OBJECT

private slots:
    void commitsBySizeOrTimeAndCancelKeepsWhatWasCommitted_data();
    void commitsBySizeOrTimeAndCancelKeepsWhatWasCommitted();
    void refusedRecordsAreSkippedAlone();
    void busyFileRefusesTheStart();
};

void tst_BulkInsert::commitsBySizeOrTimeAndCancelKeepsWhatWasCommitted_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QList<qint64>>("commitPoints");
    QTest::addColumn<qint64>("kept");
    // 25 records in batches of 10 commit at 10 and 20, and finish() commits the remaining five at
    // 25. Cancelled, the same run loses those five and keeps 20.
    QTest::newRow("by size, finished") << 10 << 1000000 << false << QList<qint64>{10, 20, 25} << qint64(25);
    QTest::newRow("by size, cancelled") << 10 << 1000000 << true << QList<qint64>{10, 20} << qint64(20);
    // With a time limit of 0 each added record is already due, so each is a commit of its own and
    // cancelling finds nothing left to drop.
    QTest::newRow("by time, cancelled")
        << 1000000 << 0 << true << QList<qint64>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}
        << qint64(25);
    // Neither limit is reached by 25 records, so the whole run is one open batch and cancelling
    // leaves the file empty.
    QTest::newRow("one batch, cancelled") << 1000000 << 1000000 << true << QList<qint64>{} << qint64(0);
}

void tst_BulkInsert::commitsBySizeOrTimeAndCancelKeepsWhatWasCommitted()
{
    QFETCH(int, rows);
    QFETCH(int, milliseconds);
    QFETCH(bool, cancel);
    QFETCH(QList<qint64>, commitPoints);
    QFETCH(qint64, kept);
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("News")));
    const QString path = f.folder.file(QStringLiteral("URL_L.TPS"));
    BulkInsert bulk(f.store->locations(), {rows, milliseconds});
    QVERIFY(bulk.start());
    for (int i = 0; i < 25; ++i) {
        QCOMPARE(bulk.add(siteLocation(i)), Outcome::Done);
        // Another process sees each commit as it is made, and nothing of the batch in hand.
        QCOMPARE(committedRecords(path), bulk.committed());
        // The running total must equal the last commit point, or 0 before the first commit.
        QCOMPARE(bulk.committed(), bulk.commitPoints().empty() ? 0 : bulk.commitPoints().back());
    }
    if (cancel)
        bulk.cancel();
    else
        QCOMPARE(bulk.finish(), Outcome::Done);
    QCOMPARE(QList<qint64>(bulk.commitPoints().begin(), bulk.commitPoints().end()), commitPoints);
    QCOMPARE(bulk.committed(), kept);
    QCOMPARE(committedRecords(path), kept);
    QCOMPARE(f.count(f.store->locations().fileManager()), kept);
    // Both endings must close the transaction; one left open would keep the file locked for
    // others.
    QVERIFY(!f.store->engine().inTransaction());
}

void tst_BulkInsert::refusedRecordsAreSkippedAlone()
{
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("News")));
    QVERIFY(f.addLocation(QStringLiteral("HTTP://SITE/1"), QStringLiteral("News")));
    BulkInsert bulk(f.store->locations(), {2, 1000000});
    QVERIFY(bulk.start());
    QCOMPARE(bulk.add(siteLocation(0)), Outcome::Done);
    // The refusal must not undo the batch in hand: record 0 is still uncommitted at this point, as
    // the limit is two rows.
    QCOMPARE(bulk.add(siteLocation(1)), Outcome::Duplicate); // stored already, in other letter case
    QCOMPARE(bulk.add(siteLocation(2, QStringLiteral("Nowhere"))), Outcome::FieldCheckFailed);
    QCOMPARE(bulk.add(siteLocation(3, QStringLiteral("news"))), Outcome::Done); // the category in other case
    QCOMPARE(bulk.finish(), Outcome::Done);
    // The three are the record stored at the outset and numbers 0 and 3.
    QCOMPARE(f.count(f.store->locations().fileManager()), 3);
    // Only the unknown category shows a message; the duplicate is reported through the return
    // value alone.
    QCOMPARE(f.shownNumbers(), std::vector<int>{14});
}

void tst_BulkInsert::busyFileRefusesTheStart()
{
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("News")));
    QVERIFY(f.addLocation(QStringLiteral("http://first"), QStringLiteral("News")));
    RecordEngine other;
    QVERIFY(other
                .open(QStringLiteral("ZENDRL"), f.folder.file(QStringLiteral("URL_L.TPS")), locationsLayout(),
                      OpenMode::ReadWrite)
                .ok());
    // The transaction stays open until the end of the test, so the file is held during start() and
    // add().
    EngineTransaction hold(other, 100);
    QVERIFY(hold.status().ok());
    BulkInsert bulk(f.store->locations());
    QVERIFY(!bulk.start());
    QCOMPARE(f.shownNumbers(), std::vector<int>{21});
    // After a refused start, add() must fail too and not write outside a batch.
    QCOMPARE(bulk.add(siteLocation(0)), Outcome::Failed);
}

QTEST_GUILESS_MAIN(tst_BulkInsert)
#include "tst_BulkInsert.moc"
