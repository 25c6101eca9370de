#include "support/DataFileProbe.h"
#include "support/TestFolder.h"
#include "ZendrelProcess.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <sqlite3.h>

using namespace zendrel::test;

namespace {

void execSql(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    QVERIFY2(sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK, error);
}

} // namespace

class tst_CheckCommand : public QObject
{
    Q_OBJECT

    CommandResult run(const QStringList& args, const QString& folder = QString())
    {
        return runZendrel(QStringList{"--data", folder.isEmpty() ? m_folder->path() : folder} + args);
    }
    // News with `count` locations, added by the command line.
    void fill(int count)
    {
        QCOMPARE(run({"category", "add", "News"}).exitCode, 0);
        QFile csv(m_folder->file(QStringLiteral("in.csv")));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        for (int i = 0; i < count; ++i)
            csv.write(QStringLiteral("\"News\",\"http://site%1.example/\",\"Site %1\"\n").arg(i).toUtf8());
        csv.close();
        QCOMPARE(
            run({"import", csv.fileName(), "--type", "csv", "--method", "selected", "--category", "News"})
                .exitCode,
            0);
    }
    void crashMidChange(const TestFolder& crashed);
    std::unique_ptr<TestFolder> m_folder;

private slots:
    void init() { m_folder = std::make_unique<TestFolder>(); }
    void interruptedChangeIsToldNotDamage();
    void repairReadsTheStateBeforeAnInterruptedChange();
    void unreadableIsPermissionDenied_data();
    void unreadableIsPermissionDenied();
    void locationsOfMissingCategoriesAreCounted();
    void damageRefusesWritesUntilRepaired();
};

// The files as a writer killed mid-change leaves them, in `crashed`: 2000 locations, a change of every
// description spilled into the file, its journal beside it.
void tst_CheckCommand::crashMidChange(const TestFolder& crashed)
{
    fill(2000);
    const QString locations = m_folder->file(QStringLiteral("URL_L.TPS"));
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(locations.toUtf8().constData(), &db), SQLITE_OK);
    // A small cache spills the change into the file before the commit, as a long run does.
    execSql(db, "PRAGMA cache_size = 2; BEGIN; UPDATE data SET Description = 'Changed ' || rowid");
    QVERIFY(QFile::exists(locations + QStringLiteral("-journal")));
    for (const QString& name :
         {QStringLiteral("URL_L.TPS"), QStringLiteral("URL_L.TPS-journal"), QStringLiteral("URL_C.TPS")})
        QVERIFY(QFile::copy(m_folder->file(name), crashed.file(name)));
    execSql(db, "ROLLBACK");
    sqlite3_close(db);
}

// A writer that died leaves a journal: the check says the change will be rolled back, checks the file
// as it will then be, and changes nothing; the next open rolls it back.
void tst_CheckCommand::interruptedChangeIsToldNotDamage()
{
    TestFolder crashed;
    crashMidChange(crashed);
    const QByteArray before = bytesOf(crashed.file(QStringLiteral("URL_L.TPS")));
    const CommandResult r = run({"check"}, crashed.path());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out.section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("URL_L.TPS: ok (an interrupted change will be rolled back the next time the "
                            "catalogue is opened)"));
    QCOMPARE(bytesOf(crashed.file(QStringLiteral("URL_L.TPS"))), before);
    QVERIFY(QFile::exists(crashed.file(QStringLiteral("URL_L.TPS-journal"))));
    const CommandResult listed = run({"list", "--order", "location"}, crashed.path());
    QCOMPARE(listed.exitCode, 0);
    QCOMPARE(listed.out.count(QLatin1Char('\n')), 2000);
    QVERIFY(!listed.out.contains(QStringLiteral("Changed")));
}

// A damaged file with an unfinished change is repaired from its state before the change; the journal
// goes aside with the damaged file, so that it is never played into the new one.
void tst_CheckCommand::repairReadsTheStateBeforeAnInterruptedChange()
{
    TestFolder crashed;
    crashMidChange(crashed);
    const QString locations = crashed.file(QStringLiteral("URL_L.TPS"));
    QFile mark(locations + QStringLiteral(".damaged"));
    QVERIFY(mark.open(QIODevice::WriteOnly));
    mark.write("met by a test\n");
    mark.close();
    const CommandResult repaired = run({"repair"}, crashed.path());
    QCOMPARE(repaired.exitCode, 0);
    QVERIFY2(repaired.out.contains(QStringLiteral("2000 of 2000 records recovered")),
             qPrintable(repaired.out));
    QVERIFY(!QFile::exists(locations + QStringLiteral("-journal")));
    const CommandResult listed = run({"list", "--order", "location"}, crashed.path());
    QCOMPARE(listed.out.count(QLatin1Char('\n')), 2000);
    QVERIFY(!listed.out.contains(QStringLiteral("Changed")));
    QCOMPARE(run({"check"}, crashed.path()).exitCode, 0);
}

void tst_CheckCommand::unreadableIsPermissionDenied_data()
{
    QTest::addColumn<QString>("denied"); // "" for the folder
    QTest::newRow("folder") << QString();
    QTest::newRow("locations file") << QStringLiteral("URL_L.TPS");
}

// Nothing that may not be read is taken for missing or empty.
void tst_CheckCommand::unreadableIsPermissionDenied()
{
    QFETCH(QString, denied);
    fill(3);
    const QString path = denied.isEmpty() ? m_folder->path() : m_folder->file(denied);
    const QFile::Permissions was = QFile::permissions(path);
    QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    const CommandResult checked = run({"check"});
    const CommandResult listed = run({"list", "--order", "location"});
    QVERIFY(QFile::setPermissions(path, was));
    QCOMPARE(checked.exitCode, 1);
    QVERIFY2(checked.out.startsWith(QStringLiteral("URL_L.TPS: permission denied")), qPrintable(checked.out));
    QCOMPARE(listed.exitCode, 1);
    QCOMPARE(listed.out, QString());
    QVERIFY2(listed.err.contains(QStringLiteral("Permission denied")), qPrintable(listed.err));
}

void tst_CheckCommand::locationsOfMissingCategoriesAreCounted()
{
    fill(3);
    QCOMPARE(run({"check"}).exitCode, 0);
    QVERIFY(QFile::remove(m_folder->file(QStringLiteral("URL_C.TPS"))));
    const CommandResult r = run({"check"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.out.contains(QStringLiteral("URL_C.TPS: not found\n")), qPrintable(r.out));
    QVERIFY2(r.out.contains(
                 QStringLiteral("URL_L.TPS: 3 locations name categories the catalogue does not have\n")),
             qPrintable(r.out));
}

// Damage the check found is remembered: every write is refused with message 27 until the repair, which
// says how many records came back.
void tst_CheckCommand::damageRefusesWritesUntilRepaired()
{
    fill(3000);
    const QString locations = m_folder->file(QStringLiteral("URL_L.TPS"));
    const qint64 page = queryNumber(locations, "SELECT pageno FROM dbstat WHERE name = 'data' AND "
                                               "pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET 10");
    QVERIFY(page > 1);
    {
        QFile f(locations);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek((page - 1) * 4096));
        QCOMPARE(f.write(QByteArray(4096, '\0')), 4096);
    }
    QCOMPARE(run({"check"}).exitCode, 1);
    const QByteArray damaged = bytesOf(locations);
    const QString invalidKey = QStringLiteral("Invalid Key: URL_L key file is invalid. Key must be rebuilt.");
    for (const QStringList& write :
         {QStringList{"add", "http://new.example/", "--category", "News"},
          QStringList{"category", "rename", "News", "Press"},
          QStringList{"import", m_folder->file(QStringLiteral("in.csv")), "--type", "csv"}}) {
        const CommandResult r = run(write);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(invalidKey),
                 qPrintable(write.join(QLatin1Char(' ')) + QLatin1String(": ") + r.err));
    }
    QCOMPARE(bytesOf(locations), damaged);
    const CommandResult repaired = run({"repair"});
    QCOMPARE(repaired.exitCode, 0);
    QVERIFY2(repaired.out.contains(QStringLiteral(" of 3000 records recovered; the damaged file is kept as "
                                                  "URL_L.TPS.damaged-")),
             qPrintable(repaired.out));
    QCOMPARE(run({"add", "http://new.example/", "--category", "News"}).exitCode, 0);
    const CommandResult checked = run({"check"});
    QCOMPARE(checked.exitCode, 0);
    QCOMPARE(run({"repair"}).out, QStringLiteral("Nothing to repair: no data file is damaged.\n"));
}

QTEST_GUILESS_MAIN(tst_CheckCommand)
#include "tst_CheckCommand.moc"
