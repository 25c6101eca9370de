#include "database/KeyedFile.h"
#include "database/RecordEngine.h"
#include "database/WriteBatch.h"
#include "store/DataDictionary.h"
#include "support/TestFolder.h"

#include <QtTest>
#include <sqlite3.h>

using namespace zendrel;

namespace {

FieldValues location(const QString& address)
{
    return {address, QStringLiteral("d"), QStringLiteral("c"), QVariant(qint64(0)), QString(), QString()};
}

// The records of the file as another process sees them: only what was committed.
qint64 committedRecords(const QString& path)
{
    RecordEngine other;
    if (!other.open(QStringLiteral("ZENDRL"), path, locationsLayout(), OpenMode::ReadOnly).ok())
        return -1;
    KeyedFile file(other, locationsLayout(), QStringLiteral("ZENDRL"));
    qint64 n = -1;
    return file.count(&n).ok() ? n : -1;
}

} // namespace

class tst_WriteBatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void heldBatchGoesOnAtTheNextStep();
    void heldBatchEndsBeforeAnythingElseInTheProcess_data();
    void heldBatchEndsBeforeAnythingElseInTheProcess();

private:
    std::unique_ptr<test::TestFolder> m_folder;
    std::unique_ptr<RecordEngine> m_engine;
    std::unique_ptr<KeyedFile> m_file;
    QString m_path;
};

void tst_WriteBatch::init()
{
    m_folder = std::make_unique<test::TestFolder>();
    m_path = m_folder->file(QStringLiteral("URL_L.TPS"));
    m_engine = std::make_unique<RecordEngine>();
    QVERIFY(m_engine->create(QStringLiteral("ZENDRL"), m_path, locationsLayout()).ok());
    m_file = std::make_unique<KeyedFile>(*m_engine, locationsLayout(), QStringLiteral("ZENDRL"));
}

void tst_WriteBatch::cleanup()
{
    m_file.reset();
    m_engine.reset();
    m_folder.reset();
}

void tst_WriteBatch::heldBatchGoesOnAtTheNextStep()
{
    WriteBatch batch(*m_engine, 1000);
    QVERIFY(batch.begin(m_file.get()));
    QVERIFY(m_file->add(location(QStringLiteral("http://a.example/")), nullptr).ok());
    QVERIFY(!batch.due());
    int ended = 0;
    batch.hold([&] {
        ++ended;
        QVERIFY(batch.commit().ok());
    });
    QVERIFY(m_engine->transactionHeld());
    // The next step takes the batch back: still one transaction, nothing committed yet.
    QVERIFY(batch.begin());
    QVERIFY(!m_engine->transactionHeld());
    QVERIFY(m_file->add(location(QStringLiteral("http://b.example/")), nullptr).ok());
    QCOMPARE(committedRecords(m_path), qint64(0));
    QVERIFY(batch.commit().ok());
    QCOMPARE(ended, 0);
    QCOMPARE(committedRecords(m_path), qint64(2));
    // Both went into the full-text index at the commit.
    SqliteStatement found(m_engine->handle(),
                          QStringLiteral("SELECT count(*) FROM data_fts WHERE data_fts MATCH 'example'"));
    QCOMPARE(found.step(), SQLITE_ROW);
    QCOMPARE(found.columnInt(0), qint64(2));
}

void tst_WriteBatch::heldBatchEndsBeforeAnythingElseInTheProcess_data()
{
    QTest::addColumn<QString>("other");
    QTest::newRow("a transaction") << QStringLiteral("transaction");
    QTest::newRow("a write on its own") << QStringLiteral("write");
    QTest::newRow("a reading in one pass") << QStringLiteral("snapshot");
}

// Whatever else the process does with the files while a run waits for its next step is neither
// committed nor rolled back with the run's batch: the run ends its batch first.
void tst_WriteBatch::heldBatchEndsBeforeAnythingElseInTheProcess()
{
    QFETCH(QString, other);
    WriteBatch batch(*m_engine, 1000);
    QVERIFY(batch.begin());
    QVERIFY(m_file->add(location(QStringLiteral("http://held.example/")), nullptr).ok());
    int ended = 0;
    qint64 committedAtTheEnd = -1;
    batch.hold([&] {
        ++ended;
        QVERIFY(batch.commit().ok());
        committedAtTheEnd = committedRecords(m_path);
    });
    if (other == QLatin1String("transaction")) {
        EngineTransaction t(*m_engine, 1000);
        QVERIFY(t.status().ok());
        QVERIFY(m_file->add(location(QStringLiteral("http://other.example/")), nullptr).ok());
        // Rolled back on its own: the run's record stays.
    } else if (other == QLatin1String("write")) {
        QVERIFY(m_file->add(location(QStringLiteral("http://other.example/")), nullptr).ok());
    } else {
        QVERIFY(m_engine->beginSnapshot().ok());
        qint64 n = -1;
        QVERIFY(m_file->count(&n).ok());
        QCOMPARE(n, qint64(1));
        m_engine->endSnapshot();
    }
    QCOMPARE(ended, 1);
    QCOMPARE(committedAtTheEnd, qint64(1));
    QVERIFY(!batch.inHand());
    QVERIFY(!m_engine->transactionHeld());
    QCOMPARE(committedRecords(m_path), other == QLatin1String("write") ? qint64(2) : qint64(1));
    // The run's next step begins a batch of its own.
    QVERIFY(batch.begin());
    QVERIFY(batch.inHand());
}

QTEST_GUILESS_MAIN(tst_WriteBatch)
#include "tst_WriteBatch.moc"
