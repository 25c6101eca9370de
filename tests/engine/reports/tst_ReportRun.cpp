/*
 * Checks how a report run reads a store and turns the records into pages: their order and choice,
 * the message when there are none, progress, cancelling, and the effect on the files being read.
 * Catalogue holds the store, the metrics and the collected pages. A run is either one call of
 * run(), or start(), then processBatch() until it stops returning More, then finish(). The second
 * form lets a test check pages, write from another store or cancel between batches.
 */
#include "engine/reports/ReportRun.h"
#include "store/DataDictionary.h"
#include "store/Store.h"
#include "support/FixedWidthMetrics.h"
#include "support/StoreFixture.h"

#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

Q_DECLARE_METATYPE(zendrel::ReportKind)

namespace {

// The texts printed at one x position of the detail bands, page after page, in order.
QStringList column(const std::vector<ReportPage>& pages, int x)
{
    QStringList texts;
    for (const ReportPage& page : pages)
        for (const ReportItem& item : page.items)
            if (item.kind == ReportItem::Kind::Text && item.rect.x() == x && item.rect.y() >= 1540 &&
                item.rect.y() < 9000)
                texts << item.text;
    return texts;
}

// Stays empty until fill() is called, which the test on empty files relies on. The pages belong to
// this object and can be read after the run that made them is gone.
struct Catalogue
{
    StoreFixture f;
    FixedWidthMetrics metrics;
    CollectedPages pages;

    bool fill()
    {
        // The records go in an order that no report is expected to print, and with shared
        // categories, ratings and keywords, so that those reports have ties to settle. The chain
        // stops at the first insert that fails.
        return f.addCategory(QStringLiteral("News"), QStringLiteral("Daily")) &&
               f.addCategory(QStringLiteral("Art")) &&
               f.addLocation(QStringLiteral("http://b.example/"), QStringLiteral("News"),
                             QStringLiteral("Beta"), 1, QStringLiteral("http")) &&
               f.addLocation(QStringLiteral("http://a.example/"), QStringLiteral("Art"),
                             QStringLiteral("Gamma"), 9, QStringLiteral("http")) &&
               f.addLocation(QStringLiteral("mailto:c@example"), QStringLiteral("News"), QString(), 9,
                             QStringLiteral("mailto:")) &&
               f.addLocation(QStringLiteral("ftp://d.example/"), QStringLiteral("Art"),
                             QStringLiteral("Alpha"), 1, QStringLiteral("ftp"));
    }
    ReportResult run(ReportKind kind)
    {
        ReportRun report(*f.store, kind, metrics, pages);
        return report.run();
    }
};

} // namespace

class tst_ReportRun : public QObject
{
    Q_OBJECT

private slots:
    void keyOrder_data();
    void keyOrder();
    void emptyFileShowsMessage22_data();
    void emptyFileShowsMessage22();
    void blankKeysOnlyShowMessage22();
    void batchesAndProgress();
    void readsOneStateOfTheFile();
    void cancelMakesNoLastPage();
    void leavesTheRecordBeingEditedAlone();
};

void tst_ReportRun::keyOrder_data()
{
    QTest::addColumn<ReportKind>("kind");
    // The report by description has two texts per record at 1052, the description and below it the
    // location, so its expected list alternates between them.
    QTest::addColumn<int>("x");
    QTest::addColumn<QStringList>("expected");

    // Location reports: the location at 1052 on the first line (the second in the report by description).
    QTest::newRow("by location") << ReportKind::ByLocation << 1052
                                 << QStringList{"ftp://d.example/", "http://a.example/", "http://b.example/",
                                                "mailto:c@example"};
    // A blank description is not listed by description.
    QTest::newRow("by description") << ReportKind::ByDescription << 1052
                                    << QStringList{"Alpha", "ftp://d.example/", "Beta", "http://b.example/",
                                                   "Gamma", "http://a.example/"};
    QTest::newRow("by category") << ReportKind::ByCategory << 1052
                                 << QStringList{"ftp://d.example/", "http://a.example/", "mailto:c@example",
                                                "http://b.example/"};
    // Best first, then description, then location.
    QTest::newRow("by rating") << ReportKind::ByRating << 6667 << QStringList{" 9", " 9", " 1", " 1"};
    QTest::newRow("by rating, locations")
        << ReportKind::ByRating << 1052
        << QStringList{"mailto:c@example", "http://a.example/", "ftp://d.example/", "http://b.example/"};
    QTest::newRow("by keyword") << ReportKind::ByKeyword << 1052
                                << QStringList{"ftp://d.example/", "http://b.example/", "http://a.example/",
                                               "mailto:c@example"};
    QTest::newRow("categories") << ReportKind::Categories << 1052 << QStringList{"Art", "News"};
}

void tst_ReportRun::keyOrder()
{
    QFETCH(ReportKind, kind);
    QFETCH(int, x);
    QFETCH(QStringList, expected);
    Catalogue c;
    QVERIFY(c.fill());
    QCOMPARE(c.run(kind), ReportResult::Completed);
    QCOMPARE(column(c.pages.pages(), x), expected);
    QVERIFY(c.f.messages.shown().empty());
}

void tst_ReportRun::emptyFileShowsMessage22_data()
{
    QTest::addColumn<ReportKind>("kind");
    for (ReportKind kind : {ReportKind::ByDescription, ReportKind::ByLocation, ReportKind::ByCategory,
                            ReportKind::ByRating, ReportKind::ByKeyword, ReportKind::Categories})
        QTest::newRow(reportDefinition(kind).commandName) << kind;
}

void tst_ReportRun::emptyFileShowsMessage22()
{
    QFETCH(ReportKind, kind);
    Catalogue c;
    QCOMPARE(c.run(kind), ReportResult::NoRecords);
    QCOMPARE(c.f.shownNumbers(), std::vector<int>{22});
    QCOMPARE(c.f.messages.shown().front().caption, QStringLiteral("No Records"));
    QVERIFY(c.pages.pages().empty());
}

void tst_ReportRun::blankKeysOnlyShowMessage22()
{
    Catalogue c;
    QVERIFY(c.f.addCategory(QStringLiteral("News")));
    // The only location has a blank description. The report by description leaves it out and ends
    // as if the file were empty, while the report by category prints the same record.
    QVERIFY(c.f.addLocation(QStringLiteral("http://a.example/"), QStringLiteral("News"), QString()));
    QCOMPARE(c.run(ReportKind::ByDescription), ReportResult::NoRecords);
    QCOMPARE(c.f.shownNumbers(), std::vector<int>{22});
    c.f.messages.clear();
    QCOMPARE(c.run(ReportKind::ByCategory), ReportResult::Completed);
    QCOMPARE(c.pages.pages().size(), std::size_t(1));
}

// While the report reads, the file stays as it was when the reading began: another process's write
// waits (here: gives up after its short wait); once every record is read, writes go through again.
void tst_ReportRun::readsOneStateOfTheFile()
{
    Catalogue c;
    QVERIFY(c.fill());
    ScriptedMessages otherMessages;
    // A second Store on the same folder plays the other process. Both share one thread, so the
    // report cannot move on while the insert waits; a longer wait would only delay the refusal.
    Store other(c.f.folder.path(), otherMessages);
    other.engine().setWait(50);
    other.categories().open();
    other.locations().open();
    // If this file were not open, the insert during the report could fail for that reason alone,
    // and the test would prove nothing.
    QVERIFY(other.locations().fileManager().ensureOpen());
    const auto addElsewhere = [&other](const QString& location) {
        LocationRecord url;
        url.location = location;
        url.category = QStringLiteral("News");
        return other.locations().fileManager().insert(url, InsertMode::Quiet);
    };

    ReportRun report(*c.f.store, ReportKind::ByLocation, c.metrics, c.pages);
    QVERIFY(report.start());
    // One of four records is read, so the other store writes while the report is still reading.
    QCOMPARE(report.processBatch(1), ReportRun::Batch::More);
    QVERIFY(addElsewhere(QStringLiteral("http://during.example/")) != Outcome::Done);
    while (report.processBatch(1) == ReportRun::Batch::More) {
    }
    // This succeeds before finish() is called: the end of the reading lets writers in, not the end
    // of the run.
    QCOMPARE(addElsewhere(QStringLiteral("http://after.example/")), Outcome::Done);
    QCOMPARE(report.finish(), ReportResult::Completed);
    // Only the four records from fill() may appear, neither the refused location nor the one
    // written after the reading.
    QCOMPARE(column(c.pages.pages(), 1052).size(), 4);
    other.locations().close();
    other.categories().close();
}

void tst_ReportRun::batchesAndProgress()
{
    Catalogue c;
    QVERIFY(c.f.addCategory(QStringLiteral("News")));
    // Padding to two digits, site00 to site29, makes the order by location the order of adding;
    // unpadded, site10 would sort before site2.
    for (int i = 0; i < 30; ++i)
        QVERIFY(c.f.addLocation(QStringLiteral("http://site%1.example/").arg(i, 2, 10, QLatin1Char('0')),
                                QStringLiteral("News"), QStringLiteral("Site")));
    ReportRun report(*c.f.store, ReportKind::ByLocation, c.metrics, c.pages);
    QVERIFY(report.start());
    QCOMPARE(report.percentDone(), 0);
    QCOMPARE(report.processBatch(10), ReportRun::Batch::More);
    QCOMPARE(report.percentDone(), 33);
    QCOMPARE(report.processBatch(10), ReportRun::Batch::More);
    QCOMPARE(c.pages.pages().size(), std::size_t(1)); // the first 14 make page 1
    while (report.processBatch(10) == ReportRun::Batch::More) {
    }
    QCOMPARE(report.percentDone(), 100);
    QCOMPARE(report.finish(), ReportResult::Completed);
    // 30 records fill two pages of 14 and leave 2 for the third.
    QCOMPARE(c.pages.pages().size(), std::size_t(3));
    QCOMPARE(column(c.pages.pages(), 1052).size(), 30);
}

void tst_ReportRun::cancelMakesNoLastPage()
{
    Catalogue c;
    QVERIFY(c.fill());
    ReportRun report(*c.f.store, ReportKind::ByLocation, c.metrics, c.pages);
    QVERIFY(report.start());
    QCOMPARE(report.processBatch(2), ReportRun::Batch::More);
    report.cancel();
    // Two records remain, yet the answer is Done, so a loop that waits for anything but More also
    // ends after cancel().
    QCOMPARE(report.processBatch(2), ReportRun::Batch::Done);
    QCOMPARE(report.finish(), ReportResult::Cancelled);
    // The two records already laid were on an unfinished page, which is dropped. No message
    // appears either: a cancelled run does not count as one without records.
    QVERIFY(c.pages.pages().empty());
    QVERIFY(c.f.messages.shown().empty());
}

// A form open on a location writes back over the record it read: the report leaves the locations
// file's current record as it was.
void tst_ReportRun::leavesTheRecordBeingEditedAlone()
{
    Catalogue c;
    QVERIFY(c.fill());
    // This is the file manager of the very store the report reads, so a current record moved by
    // the run would show up here.
    FileManager& locations = c.f.store->locations().fileManager();
    LocationRecord edited;
    edited.location = QStringLiteral("http://b.example/");
    QCOMPARE(locations.fetch(LocationKey::ByLocation, edited), Outcome::Done);
    // A copy, so the checks after the run compare with the state before it.
    const StoredRecord read = locations.current();
    QCOMPARE(c.run(ReportKind::ByLocation), ReportResult::Completed);
    QCOMPARE(locations.current().position, read.position);
    QVERIFY(locations.current().values == read.values);
    edited.description = QStringLiteral("being edited");
    QCOMPARE(c.f.store->locations().update(edited), Outcome::Done);
    // Starts from a record that holds only the key, so the description compared below must come
    // from the file and not from edited.
    LocationRecord stored;
    stored.location = QStringLiteral("http://b.example/");
    QCOMPARE(locations.fetch(LocationKey::ByLocation, stored), Outcome::Done);
    QCOMPARE(stored.description, QStringLiteral("being edited"));
}

QTEST_GUILESS_MAIN(tst_ReportRun)
#include "tst_ReportRun.moc"
