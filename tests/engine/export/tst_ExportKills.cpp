#include "engine/app/ZendrelProcess.h"
#include "engine/export/ExportRunRecord.h"
#include "store/DataDictionary.h"
#include "store/Store.h"
#include "support/ScriptedMessages.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <map>

using namespace zendrel;
using namespace zendrel::test;

namespace {

constexpr int kCategories = 200;

using FolderContents = std::map<QString, QByteArray>;

FolderContents contentsOf(const QString& path)
{
    FolderContents out;
    const QDir dir(path);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            out[name] = f.readAll();
    }
    return out;
}

QByteArray recordsText(const QString& folder)
{
    QByteArray out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.run")}, QDir::Files)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            out += f.readAll();
    }
    return out;
}

} // namespace

// A frame-set export killed at any point: the next export or the next start finishes or undoes it, so
// that the folder holds the whole earlier set or the whole new one, and no staging file or record of
// the run is left.
class tst_ExportKills : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedFrameSetIsWholeAfterwards_data();
    void killedFrameSetIsWholeAfterwards();
    void someKillsFellAmidTheMoves();
    void killedReadingRunLeavesNoTemporaryFolder();

private:
    CommandResult exportTo(const QString& folder, const QStringList& options)
    {
        return runZendrel(QStringList{"--data", m_data->path(), "export", "Sites.htm", "--type", "frame"} +
                              options,
                          folder);
    }
    QStringList exportArguments(const QStringList& options) const
    {
        return QStringList{"--data", m_data->path(), "export", "Sites.htm", "--type", "frame"} + options;
    }

    std::unique_ptr<TestFolder> m_data;
    QTemporaryDir m_references;
    FolderContents m_old; // with ratings
    FolderContents m_new; // without
    int m_killedAmidTheMoves = 0;
};

void tst_ExportKills::initTestCase()
{
    m_data = std::make_unique<TestFolder>();
    {
        ScriptedMessages messages;
        Store store(m_data->path(), messages);
        store.locations().open();
        QVERIFY(store.categories().fileManager().ensureOpen());
        EngineTransaction t(store.engine(), 2000);
        for (int c = 0; c < kCategories; ++c) {
            CategoryRecord category;
            category.category = QStringLiteral("Category %1").arg(c, 4, 10, QLatin1Char('0'));
            QCOMPARE(store.categories().fileManager().insert(category, InsertMode::Quiet), Outcome::Done);
            for (int i = 0; i < 3; ++i) {
                LocationRecord url;
                url.location = QStringLiteral("http://site/%1/%2").arg(c).arg(i);
                url.description = QStringLiteral("Site %1 of %2").arg(i).arg(c);
                url.category = category.category;
                url.rating = 1 + i;
                QCOMPARE(store.locations().fileManager().insert(url, InsertMode::Quiet), Outcome::Done);
            }
        }
        QVERIFY(t.commit().ok());
        store.locations().close();
    }
    // The two sets, made whole: every page but the contents and banner pages differs between them.
    QVERIFY(QDir(m_references.path()).mkdir("old") && QDir(m_references.path()).mkdir("new"));
    QCOMPARE(exportTo(m_references.filePath("old"), {"--ratings"}).exitCode, 0);
    QCOMPARE(exportTo(m_references.filePath("new"), {}).exitCode, 0);
    m_old = contentsOf(m_references.filePath("old"));
    m_new = contentsOf(m_references.filePath("new"));
    QCOMPARE(m_old.size(), std::size_t(kCategories + 3));
    QCOMPARE(m_new.size(), m_old.size());
}

void tst_ExportKills::killedFrameSetIsWholeAfterwards_data()
{
    QTest::addColumn<QString>("point");
    QTest::addColumn<int>("delayMicroseconds"); // after the point is seen
    QTest::addColumn<bool>("byExport");         // made whole by the next export, else by the next start
    for (const char* point : {"start", "staging", "commit"}) {
        for (const int delay : {0, 1000, 3000, 10000}) {
            for (const bool byExport : {false, true}) {
                const QByteArray name = QByteArray(point) + ", " + QByteArray::number(delay) + " us, " +
                                        (byExport ? "next export" : "next start");
                QTest::newRow(name.constData()) << QString::fromLatin1(point) << delay << byExport;
            }
        }
    }
}

void tst_ExportKills::killedFrameSetIsWholeAfterwards()
{
    QFETCH(QString, point);
    QFETCH(int, delayMicroseconds);
    QFETCH(bool, byExport);
    QTemporaryDir output;
    QCOMPARE(exportTo(output.path(), {"--ratings"}).exitCode, 0);
    QVERIFY(contentsOf(output.path()) == m_old);
    const QString records = ExportRunRecord::defaultFolder();

    QProcess p;
    p.setWorkingDirectory(output.path());
    p.start(qEnvironmentVariable("ZENDREL_BINARY"), exportArguments({}));
    QVERIFY(p.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    while (p.state() == QProcess::Running && clock.elapsed() < 30000) {
        const bool seen =
            point == QLatin1String("start") ||
            (point == QLatin1String("staging") &&
             QDir(output.path()).entryList({QStringLiteral("*.part")}, QDir::Files).size() > 10) ||
            (point == QLatin1String("commit") && recordsText(records).contains("\ncommit"));
        if (seen) {
            QThread::usleep(delayMicroseconds);
            break;
        }
        QThread::usleep(100);
    }
    p.kill();
    p.waitForFinished();
    // A kill among the moves leaves old and new pages side by side until the next run makes them good.
    {
        const FolderContents left = contentsOf(output.path());
        bool anyOld = false, anyNew = false;
        for (const auto& [name, bytes] : left) {
            if (m_old.count(name) && m_new.at(name) != m_old.at(name)) {
                anyOld = anyOld || bytes == m_old.at(name);
                anyNew = anyNew || bytes == m_new.at(name);
            }
        }
        m_killedAmidTheMoves += anyOld && anyNew;
    }
    if (byExport) {
        // The next export makes good what was left, then writes its own set.
        QCOMPARE(exportTo(output.path(), {}).exitCode, 0);
        QVERIFY(contentsOf(output.path()) == m_new);
    } else {
        // Any start of a command; a list of a category that does not exist would be refused.
        QCOMPARE(runZendrel({"--data", m_data->path(), "list"}).exitCode, 0);
        const FolderContents after = contentsOf(output.path());
        QVERIFY2(after == m_old || after == m_new,
                 qPrintable(QStringLiteral("%1 files, neither set").arg(after.size())));
    }
    QCOMPARE(QDir(output.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden),
             QStringList());
    const QStringList left = QDir(records).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

// The kills above are timed from what the run leaves on the disk; some must have stopped it among its
// moves, or the test proved nothing about them.
void tst_ExportKills::someKillsFellAmidTheMoves()
{
    QVERIFY2(m_killedAmidTheMoves > 0, "no run was killed while its pages were being moved");
}

// A reading command in a folder without URL_H.TPS reads an empty file of its own in the temporary
// folder; killed, it leaves that folder to the next start, which removes it.
void tst_ExportKills::killedReadingRunLeavesNoTemporaryFolder()
{
    TestFolder data;
    for (const char* name : {"URL_L.TPS", "URL_C.TPS"})
        QVERIFY(QFile::copy(m_data->file(QLatin1String(name)), data.file(QLatin1String(name))));
    QVERIFY(!QFileInfo::exists(data.file("URL_H.TPS")));
    QTemporaryDir temp;
    QTemporaryDir output;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    const auto emptyFolders = [&temp] {
        return QDir(temp.path()).entryList({QStringLiteral("zendrel-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    };

    QProcess p;
    p.setProcessEnvironment(environment);
    p.setWorkingDirectory(output.path());
    p.start(qEnvironmentVariable("ZENDREL_BINARY"),
            {"--data", data.path(), "export", "Sites.htm", "--type", "frame"});
    QVERIFY(p.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    while (p.state() == QProcess::Running && emptyFolders().isEmpty() && clock.elapsed() < 30000)
        QThread::usleep(100);
    QThread::msleep(20);
    p.kill();
    p.waitForFinished();
    QVERIFY2(p.exitStatus() == QProcess::CrashExit, "the run ended before it was killed");
    QCOMPARE(emptyFolders().size(), 1);

    const CommandResult r = runZendrel({"--data", data.path(), "list"}, QString(), environment);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(emptyFolders(), QStringList());
    QVERIFY(!QFileInfo::exists(data.file("URL_H.TPS")));
}

QTEST_GUILESS_MAIN(tst_ExportKills)
#include "tst_ExportKills.moc"
