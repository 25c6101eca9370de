/*
 * Tests what happens when several processes use one data folder at once, or when one is killed in
 * the middle of its work. Child processes run the real program while the test either competes with
 * them through a store of its own, kills them, or reads what they left. Data is prepared in this
 * process, and that store is closed before the children start, except where the test holds the
 * write lock on purpose. The tests that depend on timing repeat their attempts and count how often
 * the critical moment was hit, so that a run which never hit it fails instead of passing.
 */
#include "database/KeyedFile.h"
#include "store/DataDictionary.h"
#include "support/StoreFixture.h"
#include "ZendrelProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <sqlite3.h>

using namespace zendrel;
using namespace zendrel::test;

namespace {

// SQLite answers integrity_check with the single row "ok" when it finds nothing wrong, and with
// descriptions of the damage otherwise, so the first row is enough. "no answer" differs from "ok"
// and makes the comparison fail too.
QString integrity(sqlite3* db, const QString& schema)
{
    SqliteStatement check(db, QStringLiteral("PRAGMA ") + schema + QStringLiteral(".integrity_check"));
    return check.step() == SQLITE_ROW ? check.columnText(0) : QStringLiteral("no answer");
}

} // namespace

class tst_Processes : public QObject
{
    Q_OBJECT

private slots:
    void processesCreatingTheFileKeepEveryAcknowledgedAdd();
    void secondProcessWaitsForWriteLockThenRefuses();
    void killedCascadeLeavesAllOrNothing();
    void killedFirstCreationLeavesNothing();
    void onePassReadSeesOneState_data();
    void onePassReadSeesOneState();
};

// Many processes find no locations file and make it at once: whoever loses the race opens the
// winner's file, and every add that exited 0 is stored.
void tst_Processes::processesCreatingTheFileKeepEveryAcknowledgedAdd()
{
    constexpr int kRounds = 6;
    constexpr int kProcesses = 12;
    for (int round = 0; round < kRounds; ++round) {
        // Each round needs a new folder, because the race to create the file can be run only once
        // in each.
        TestFolder folder;
        {
            // Only the category is stored beforehand, as every add needs it. The store is gone at
            // the end of this block, before the first child starts.
            ScriptedMessages messages;
            Store store(folder.path(), messages);
            store.categories().open();
            CategoryRecord news;
            news.category = QStringLiteral("News");
            QCOMPARE(store.categories().fileManager().insert(news), Outcome::Done);
            store.categories().close();
        }
        // The race depends on this: if the locations file were there already, the children would
        // merely open it.
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("URL_L.TPS"))));

        // QProcess can be neither copied nor moved, so the vector holds pointers. All the children
        // are started before the first one is waited for.
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int i = 0; i < kProcesses; ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(qEnvironmentVariable("ZENDREL_BINARY"),
                     {"--data", folder.path(), "add", QStringLiteral("http://site/%1").arg(i), "--category",
                      "News"});
            processes.push_back(std::move(p));
        }
        QStringList acknowledged;
        // The children keep running while an earlier one is waited for. The index leads back to
        // the address each was given, and only a normal exit with code 0 counts as an acknowledged
        // add.
        for (int i = 0; i < kProcesses; ++i) {
            QVERIFY(processes[std::size_t(i)]->waitForFinished(60000));
            if (processes[std::size_t(i)]->exitStatus() == QProcess::NormalExit &&
                processes[std::size_t(i)]->exitCode() == 0)
                acknowledged << QStringLiteral("http://site/%1").arg(i);
        }
        const CommandResult listed = runZendrel({"--data", folder.path(), "list", "--order", "location"});
        QCOMPARE(listed.exitCode, 0);
        QStringList stored;
        // The address is the first of the tab-separated fields in a listed line.
        for (const QString& line : listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            stored << line.section(QLatin1Char('\t'), 0, 0);
        acknowledged.sort();
        stored.sort();
        // Equality works in both directions: an acknowledged add that was lost fails here, and so
        // does a refused add that was stored after all.
        QCOMPARE(stored, acknowledged);
        // Only the losers of a lock wait may refuse; the file itself never goes missing.
        QVERIFY2(acknowledged.size() >= kProcesses / 2, qPrintable(QString::number(acknowledged.size())));
        const QStringList leftOver =
            QDir(folder.path()).entryList({QStringLiteral("*.new"), QStringLiteral("*-journal")});
        QVERIFY2(leftOver.isEmpty(), qPrintable(leftOver.join(QLatin1Char(' '))));
    }
}

void tst_Processes::secondProcessWaitsForWriteLockThenRefuses()
{
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("News")));
    QVERIFY(f.addLocation(QStringLiteral("http://first"), QStringLiteral("News")));
    // Held by pointer so that the test can end the transaction at a point of its choosing. While
    // it is open, the location added below stays uncommitted and the lock stays taken.
    auto hold = std::make_unique<EngineTransaction>(f.store->engine(), 100);
    QVERIFY(hold->status().ok());
    QVERIFY(f.addLocation(QStringLiteral("http://mine"), QStringLiteral("News"))); // takes the write lock

    QElapsedTimer clock;
    clock.start();
    const CommandResult r =
        runZendrel({"--data", f.folder.path(), "add", "http://theirs", "--category", "News"});
    QCOMPARE(r.exitCode, 1);
    // The message ends with SQLite's own text for a lock that could not be had, so the refusal is
    // known to come from the lock and not from the data.
    QVERIFY2(r.err.startsWith(
                 QStringLiteral("Record Insert Error: An error was experienced during the creation of a "
                                "record. Error: database is locked")),
             qPrintable(r.err));
    QVERIFY(clock.elapsed() >= 1000); // it waited before it gave up

    // Once the lock is released, the very same command succeeds. The store then counts three
    // locations: first, mine and theirs.
    QVERIFY(hold->commit().ok());
    hold.reset();
    QCOMPARE(runZendrel({"--data", f.folder.path(), "add", "http://theirs", "--category", "News"}).exitCode,
             0);
    QCOMPARE(f.count(f.store->locations().fileManager()), 3);
}

// Each attempt has a child rename the category of all locations, kills it at a slightly different
// moment, and reopens the folder to see which name won. The attempts go back and forth between A
// and B on the same data, so each one also starts from whatever the previous kill left behind.
void tst_Processes::killedCascadeLeavesAllOrNothing()
{
    constexpr int kLocations = 10000;
    TestFolder folder;
    {
        ScriptedMessages messages;
        Store store(folder.path(), messages);
        store.locations().open();
        CategoryRecord a;
        a.category = QStringLiteral("A");
        QCOMPARE(store.categories().fileManager().insert(a), Outcome::Done);
        // One transaction around the whole loop commits once instead of 10000 times.
        EngineTransaction t(store.engine(), 2000);
        for (int i = 0; i < kLocations; ++i) {
            LocationRecord url;
            url.location = QStringLiteral("http://site/%1").arg(i);
            url.description = QStringLiteral("Site number %1").arg(i);
            url.category = QStringLiteral("A");
            QCOMPARE(store.locations().fileManager().insert(url, InsertMode::Quiet), Outcome::Done);
        }
        QVERIFY(t.commit().ok());
        store.locations().close();
    }

    int killedMidway = 0;
    QString current = QStringLiteral("A");
    for (int attempt = 0; attempt < 6; ++attempt) {
        const QString next = current == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
        QProcess p;
        p.start(qEnvironmentVariable("ZENDREL_BINARY"),
                {"--data", folder.path(), "category", "rename", current, next});
        QVERIFY(p.waitForStarted());
        // Kill it while the rename is under way: as soon as its journal exists, and a little later.
        QElapsedTimer clock;
        clock.start();
        bool journal = false;
        // Polls every 200 microseconds until a journal appears, the child ends by itself, or 20
        // seconds have passed.
        while (p.state() == QProcess::Running && clock.elapsed() < 20000) {
            journal = !QDir(folder.path()).entryList({QStringLiteral("*-journal")}).isEmpty();
            if (journal) {
                // The delay grows from 0 to 75 ms over the six attempts, so the kills fall at
                // different depths of the rename.
                QThread::msleep(attempt * 15);
                break;
            }
            QThread::usleep(200);
        }
        // Looked up again because the rename may have committed during the sleep, which removes
        // the journal.
        journal = !QDir(folder.path()).entryList({QStringLiteral("*-journal")}).isEmpty();
        p.kill();
        p.waitForFinished();
        // Counts only if a journal was there just before the kill and the kill is what ended the
        // child; one that finished first reports a normal exit.
        killedMidway += journal && p.exitStatus() == QProcess::CrashExit;

        // The next open finds the whole rename or none of it.
        ScriptedMessages messages;
        Store store(folder.path(), messages);
        store.locations().open();
        FileManager& locations = store.locations().fileManager();
        QCOMPARE(locations.records(), kLocations);
        qint64 inCurrent = 0, inNext = 0;
        // Goes through the locations by their category key while counting the category stored in
        // each record, so the index and the records are both put to use.
        KeyCursor cursor(*locations.file(), LocationKey::ByCategory);
        StoredRecord r;
        while (cursor.next(&r).ok()) {
            inCurrent += r.values[LocationField::Category].toString() == current;
            inNext += r.values[LocationField::Category].toString() == next;
        }
        CategoryRecord renamedTo;
        renamedTo.category = next;
        // The presence of the new name among the categories tells whether the rename was
        // committed; the locations must then agree with it, all 10000 of them. A single one under
        // the other name makes the count 9999 and fails.
        const bool renamed =
            store.categories().fileManager().tryFetch(CategoryKey::ByCategory, renamedTo) == Outcome::Done;
        QCOMPARE(renamed ? inNext : inCurrent, qint64(kLocations));
        QVERIFY(store.fragments().fileManager().ensureOpen());
        for (const QString& label :
             {QStringLiteral("ZENDRL"), QStringLiteral("Categories"), QStringLiteral("CatHTML")})
            QCOMPARE(integrity(store.engine().handle(), store.engine().schema(label)), QStringLiteral("ok"));
        // Recovery after a kill must not bring up any message.
        QVERIFY(messages.shown().empty());
        store.locations().close();
        // The next attempt has to rename the name that is actually stored, so the name moves on
        // only if this rename took effect.
        if (renamed)
            current = next;
    }
    QVERIFY2(killedMidway > 0, "no run was killed while its transaction was open");
}

// A first add killed while it makes the data files leaves its half-made files; the next command that
// makes them removes them, and the files it makes are whole.
void tst_Processes::killedFirstCreationLeavesNothing()
{
    // Making the files takes so little time that many kills miss it. The loop stops after three
    // hits or 40 attempts, and one hit is enough to pass.
    int killedWhileMaking = 0;
    for (int attempt = 0; attempt < 40 && killedWhileMaking < 3; ++attempt) {
        TestFolder folder;
        const auto beingMade = [&folder] {
            return QDir(folder.path())
                .entryList({QStringLiteral("*.new"), QStringLiteral("*.new-journal")},
                           QDir::Files | QDir::Hidden);
        };
        QProcess p;
        p.start(qEnvironmentVariable("ZENDREL_BINARY"), {"--data", folder.path(), "category", "add", "News"});
        QVERIFY(p.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        // The pause between looks is only 50 microseconds, because the half-made files exist very
        // briefly.
        while (p.state() == QProcess::Running && beingMade().isEmpty() && clock.elapsed() < 20000)
            QThread::usleep(50);
        p.kill();
        p.waitForFinished();
        // Looked at after the child has ended, when nothing can change any more. No such file
        // means that the kill came too early or too late, and the attempt is not counted.
        if (beingMade().isEmpty())
            continue;
        ++killedWhileMaking;
        // The same command must succeed over the leftovers, remove them, and leave News listed
        // exactly once in files that pass the check command.
        QCOMPARE(runZendrel({"--data", folder.path(), "category", "add", "News"}).exitCode, 0);
        QCOMPARE(beingMade(), QStringList());
        QCOMPARE(runZendrel({"--data", folder.path(), "category", "list"}).out, QStringLiteral("News\t\n"));
        QCOMPARE(runZendrel({"--data", folder.path(), "check"}).exitCode, 0);
    }
    QVERIFY2(killedWhileMaking > 0, "no run was killed while it made a file");
}

void tst_Processes::onePassReadSeesOneState_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("output"); // empty: standard output
    QTest::newRow("list") << QStringList{"list", "--order", "category"} << QString();
    QTest::newRow("export") << QStringList{"export", "out.txt", "--type", "ASCII"}
                            << QStringLiteral("out.txt");
}

// A list or an export that runs while another process renames the category of all its locations
// shows every location once, all under the old name or all under the new one.
void tst_Processes::onePassReadSeesOneState()
{
    QFETCH(QStringList, command);
    QFETCH(QString, output);
    constexpr int kLocations = 20000;
    TestFolder folder;
    {
        ScriptedMessages messages;
        Store store(folder.path(), messages);
        store.locations().open();
        for (const char* name : {"A", "Other"}) {
            CategoryRecord cat;
            cat.category = QString::fromLatin1(name);
            QCOMPARE(store.categories().fileManager().insert(cat), Outcome::Done);
        }
        EngineTransaction t(store.engine(), 2000);
        // The loop runs one past kLocations: numbers 0 to 19999 go to A and number 20000 to Other.
        // That last one is never renamed, so a full listing shows 20001 sites, of which 20000 are
        // under A or B.
        for (int i = 0; i <= kLocations; ++i) {
            LocationRecord url;
            url.location = QStringLiteral("http://site/%1").arg(i);
            url.description = QStringLiteral("Site number %1").arg(i);
            url.category = i == kLocations ? QStringLiteral("Other") : QStringLiteral("A");
            QCOMPARE(store.locations().fileManager().insert(url, InsertMode::Quiet), Outcome::Done);
        }
        QVERIFY(t.commit().ok());
        store.locations().close();
    }
    // Readers run one after another for as long as each rename runs, so that some of them are reading
    // when its commit comes. A rename may be over within one reader's run: renames go on (within a
    // limit) until more readers than renames have run.
    QString current = QStringLiteral("A");
    int readers = 0;
    // Each rename gets at least one reader, so after n renames readers is at least n. Past the
    // sixth the loop goes on only while the two are equal, that is, while no rename has yet lasted
    // long enough for a second reader.
    for (int rename = 0; rename < 6 || (readers <= rename && rename < 60); ++rename) {
        const QString next = current == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
        QProcess renamer;
        renamer.start(qEnvironmentVariable("ZENDREL_BINARY"),
                      {"--data", folder.path(), "category", "rename", current, next});
        QVERIFY(renamer.waitForStarted());
        bool renamed = false;
        do {
            QProcess reader;
            // The export row names its output file without a path, so it lands in the data folder,
            // where it is read back below.
            reader.setWorkingDirectory(folder.path());
            reader.start(qEnvironmentVariable("ZENDREL_BINARY"),
                         QStringList{"--data", folder.path()} + command);
            QVERIFY(reader.waitForFinished(60000));
            ++readers;
            QCOMPARE(reader.exitCode(), 0);
            QByteArray text = reader.readAllStandardOutput();
            if (!output.isEmpty()) {
                QFile file(QDir(folder.path()).filePath(output));
                QVERIFY(file.open(QIODevice::ReadOnly));
                text = file.readAll();
            }
            int inA = 0, inB = 0, sites = 0;
            for (const QByteArray& line : text.split('\n')) {
                if (!line.contains("http://site/"))
                    continue;
                ++sites;
                const QByteArray category =
                    line.contains('\t') ? line.split('\t').value(2) : line.left(30).trimmed();
                inA += category == "A";
                inB += category == "B";
            }
            // A record read twice or passed over while its key moves from one category to the
            // other would change this total.
            QCOMPARE(sites, kLocations + 1);
            QVERIFY2(inA == kLocations || inB == kLocations,
                     qPrintable(QStringLiteral("A %1, B %2").arg(inA).arg(inB)));
            // No event loop runs here, so state() alone would not notice the exit;
            // waitForFinished(0) picks it up without waiting. It returns false for a process
            // already known to have ended, hence the first test.
            renamed = renamer.state() == QProcess::NotRunning || renamer.waitForFinished(0);
        } while (!renamed);
        // A rename that waited past its limit for the readers is refused and changes nothing.
        if (renamer.exitCode() == 0)
            current = next;
    }
    QVERIFY(readers > 6);
}

QTEST_GUILESS_MAIN(tst_Processes)
#include "tst_Processes.moc"
