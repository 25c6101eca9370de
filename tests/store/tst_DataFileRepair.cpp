/*
 * Damages a data file on purpose and follows it through check, mark, refusal of writes, repair and
 * renewed use. The records are written through the store, then one page is zeroed directly in the
 * closed file, so that the damage is known and its effect on the record count can be predicted.
 * The remaining tests cover files that need no repair and a store that stays open while its file
 * is replaced.
 */
#include "database/KeyedFile.h"
#include "database/RecordEngine.h"
#include "store/DamageMark.h"
#include "store/DataDictionary.h"
#include "store/DataFileCheck.h"
#include "store/DataFileRepair.h"
#include "support/DataFileProbe.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace zendrel;
using test::bytesOf;
using test::queryNumber;
using test::StoreFixture;

namespace {

// Where records are lost, the test accepts 2901 to 2999 of these 3000 as recovered.
constexpr int kLocations = 3000;

} // namespace

class tst_DataFileRepair : public QObject
{
    Q_OBJECT

private slots:
    void zeroedPageIsRememberedAndRepaired_data();
    void zeroedPageIsRememberedAndRepaired();
    void soundFilesAreLeftAlone();
    void aProgramThatKeptTheOldFileOpenWritesNothingIntoIt();
};

void tst_DataFileRepair::zeroedPageIsRememberedAndRepaired_data()
{
    QTest::addColumn<QString>("table"); // the table one of whose leaf pages is zeroed
    QTest::addColumn<bool>("recordsLost");
    // Zeroing a page of the data table destroys records, whereas the full-text index is derived
    // from them and can be rebuilt without loss.
    QTest::newRow("a page of the records") << "data" << true;
    QTest::newRow("a page of the full-text index") << "data_fts_data" << false;
}

// Damage that the check finds is marked beside the file; until the repair no write goes in. The repair
// brings back every record that was not on the damaged page, builds the indexes afresh, keeps the
// damaged file beside the new one, and the file takes writes again.
void tst_DataFileRepair::zeroedPageIsRememberedAndRepaired()
{
    QFETCH(QString, table);
    QFETCH(bool, recordsLost);
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("News")));
    {
        // One transaction spans all the additions, so they are committed together; it has to end
        // before the files are closed.
        EngineTransaction t(f.store->engine(), 2000);
        for (int i = 0; i < kLocations; ++i)
            QVERIFY(f.addLocation(QStringLiteral("http://site%1.example/").arg(i), QStringLiteral("News"),
                                  QStringLiteral("Site number %1 with words").arg(i)));
        QVERIFY(t.commit().ok());
    }
    // Closed before the bytes are changed, so that no connection of this store holds cached pages
    // or writes over the damage.
    f.store->locations().close();
    f.store->categories().close();
    const QString path = f.folder.file(QStringLiteral("URL_L.TPS"));
    // dbstat is SQLite's table of page usage. The query takes the middle leaf page by number: with
    // 41 leaf pages the offset is 41 / 2 = 20, which selects the 21st.
    const qint64 page = queryNumber(
        path, QStringLiteral("SELECT pageno FROM dbstat WHERE name = '%1' AND pagetype = 'leaf' "
                             "ORDER BY pageno LIMIT 1 OFFSET (SELECT count(*) / 2 FROM dbstat WHERE "
                             "name = '%1' AND pagetype = 'leaf')")
                  .arg(table)
                  .toUtf8()
                  .constData());
    // Page 1 carries the SQLite file header; zeroing it would ruin the whole file and not just one
    // page. A failed query must not get past this line either.
    QVERIFY(page > 1);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Pages are numbered from 1, so page 3 starts at byte 8192. This relies on a page size of
        // 4096.
        QVERIFY(file.seek((page - 1) * 4096));
        QCOMPARE(file.write(QByteArray(4096, '\0')), 4096);
    }
    // Compared twice later: the refused write must leave these bytes as they are, and the copy
    // kept by the repair must match them.
    const QByteArray damagedBytes = bytesOf(path);

    QCOMPARE(DataFileCheck(f.folder.path()).run().front().state, DataFileCheck::State::Damaged);
    QVERIFY(DamageMark::isMarked(path));
    f.store->locations().open();
    f.store->categories().open();
    // The marked file can still be opened; it is the write that is refused, with message 27.
    QVERIFY(!f.addLocation(QStringLiteral("http://refused.example/"), QStringLiteral("News")));
    QCOMPARE(f.shownNumbers(), std::vector<int>{27});
    f.store->locations().close();
    f.store->categories().close();
    QCOMPARE(bytesOf(path), damagedBytes);

    const std::vector<DataFileRepair::Repaired> repaired = DataFileRepair(f.folder.path()).run();
    // Only the damaged file is repaired; the categories file in the same folder is left out of the
    // result.
    QCOMPARE(repaired.size(), std::size_t(1));
    const DataFileRepair::Repaired& r = repaired.front();
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.fileName, QStringLiteral("URL_L.TPS"));
    if (recordsLost) {
        // One leaf page holds a few dozen of these records at most.
        QVERIFY2(r.recovered < kLocations && r.recovered > kLocations - 100,
                 qPrintable(QString::number(r.recovered)));
    } else {
        QCOMPARE(r.recovered, qint64(kLocations));
    }
    // The total named is 3000 in both cases, even when fewer records were brought back.
    QVERIFY(DataFileRepair::describe(r).contains(
        QStringLiteral("%1 of %2 records recovered").arg(r.recovered).arg(kLocations)));
    QVERIFY(r.keptAs.startsWith(QStringLiteral("URL_L.TPS.damaged-")));
    QCOMPARE(bytesOf(f.folder.file(r.keptAs)), damagedBytes);
    QVERIFY(!DamageMark::isMarked(path));
    // The new file is built under this name, which must be gone once it has taken the place of the
    // old one.
    QVERIFY(!QFile::exists(path + QStringLiteral(".repair.new")));
    for (const DataFileCheck::Finding& finding : DataFileCheck(f.folder.path()).run())
        QVERIFY2(finding.state != DataFileCheck::State::Damaged, qPrintable(finding.detail));

    f.store->locations().open();
    f.store->categories().open();
    QCOMPARE(f.count(f.store->locations().fileManager()), r.recovered);
    QVERIFY(f.addLocation(QStringLiteral("http://after.example/"), QStringLiteral("News")));
    // The same address in other letter case must be refused, which shows that the rebuilt index
    // still finds duplicates. Where records were lost, site 1 may itself be missing, so either
    // result is accepted.
    QVERIFY(!f.addLocation(QStringLiteral("HTTP://SITE1.EXAMPLE/"), QStringLiteral("News")) || recordsLost);
}

void tst_DataFileRepair::soundFilesAreLeftAlone()
{
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("News")));
    QVERIFY(f.addLocation(QStringLiteral("http://a.example/"), QStringLiteral("News")));
    // The list of names is enough to notice a mark, a kept copy or a leftover working file.
    const QStringList before = QDir(f.folder.path()).entryList(QDir::Files);
    QVERIFY(DataFileRepair(f.folder.path()).run().empty());
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files), before);
}

// A program that had the damaged file open while another repaired it would write into the file that
// went: it is refused until it opens the file again, and then writes into the new one.
void tst_DataFileRepair::aProgramThatKeptTheOldFileOpenWritesNothingIntoIt()
{
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("News")));
    QVERIFY(f.addLocation(QStringLiteral("http://a.example/"), QStringLiteral("News")));
    const QString path = f.folder.file(QStringLiteral("URL_L.TPS"));
    // The file itself is sound; the mark alone is enough to have it repaired.
    QVERIFY(DamageMark::mark(path, QStringLiteral("met elsewhere")));
    QCOMPARE(DataFileRepair(f.folder.path()).run().size(), std::size_t(1));
    QVERIFY(!f.addLocation(QStringLiteral("http://lost.example/"), QStringLiteral("News")));
    QCOMPARE(f.shownNumbers(), std::vector<int>{int(Message::RecordNotUpdated)});
    f.store->locations().close();
    f.store->categories().close();
    f.store->locations().open();
    f.store->categories().open();
    QVERIFY(f.addLocation(QStringLiteral("http://kept.example/"), QStringLiteral("News")));
    // The two are a.example, carried over by the repair, and kept.example; the refused
    // lost.example is in neither file's count.
    QCOMPARE(f.count(f.store->locations().fileManager()), qint64(2));
}

QTEST_GUILESS_MAIN(tst_DataFileRepair)
#include "tst_DataFileRepair.moc"
