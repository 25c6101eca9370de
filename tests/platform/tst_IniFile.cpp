#include "platform/IniFile.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace zendrel;

namespace {

// Files of this process cannot grow past `bytes` while it lives: a write past it fails as on a full
// disk (EFBIG instead of ENOSPC, with the signal ignored).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_IniFile : public QObject
{
    Q_OBJECT

private slots:
    void missingFileGivesDefaults();
    void sectionsAndKeysIgnoreLetterCase();
    void writesKeyEqualsValueAndKeepsOtherEntries();
    void valueCannotInjectAnotherKey();
    void unwritableFileLeavesOldContent();
    void failedWriteKeepsOldFileAndSaysSoOnce_data();
    void failedWriteKeepsOldFileAndSaysSoOnce();
};

void tst_IniFile::failedWriteKeepsOldFileAndSaysSoOnce_data()
{
    QTest::addColumn<bool>("remove");
    QTest::newRow("a value set") << false;
    QTest::newRow("a key removed") << true;
}

void tst_IniFile::failedWriteKeepsOldFileAndSaysSoOnce()
{
    QFETCH(bool, remove);
    test::TestFolder folder;
    IniFile ini(folder.file(QStringLiteral("zndl.INI")));
    for (int i = 0; i < 40; ++i)
        QVERIFY(ini.setValue(QStringLiteral("Window%1").arg(i), QStringLiteral("XPos"), QString::number(i)));
    const QByteArray before = bytesOf(ini.path());
    QStringList told;
    IniFile::setWriteFailureHandler([&told](const QString& path, const QString& error) {
        QVERIFY(!error.isEmpty());
        told << path;
    });
    {
        // Room for a few hundred bytes: the new file cannot be written whole.
        FileSizeLimit full(256);
        for (int attempt = 0; attempt < 3; ++attempt) {
            const bool written =
                remove ? ini.remove(QStringLiteral("Window0"), QStringLiteral("XPos"))
                       : ini.setValue(QStringLiteral("Window0"), QStringLiteral("XPos"), QStringLiteral("5"));
            QVERIFY(!written);
        }
    }
    QCOMPARE(bytesOf(ini.path()), before);
    QCOMPARE(told, QStringList{ini.path()});
    QCOMPARE(QDir(folder.settingsPath()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(QDir(QFileInfo(ini.path()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("zndl.INI")});
    // With room again the write goes through, and a later failure is told again.
    QVERIFY(ini.setValue(QStringLiteral("Window0"), QStringLiteral("XPos"), QStringLiteral("5")));
    {
        FileSizeLimit full(256);
        QVERIFY(!ini.setValue(QStringLiteral("Window1"), QStringLiteral("XPos"), QStringLiteral("6")));
    }
    QCOMPARE(told.size(), 2);
    IniFile::setWriteFailureHandler({});
}

void tst_IniFile::missingFileGivesDefaults()
{
    test::TestFolder folder;
    IniFile ini(folder.file(QStringLiteral("ZENDRL.INI")));
    QCOMPARE(ini.value(QStringLiteral("System"), QStringLiteral("Version"), QStringLiteral("    ")), QStringLiteral("    "));
    QVERIFY(!ini.contains(QStringLiteral("System"), QStringLiteral("Version")));
    QVERIFY(!QFile::exists(ini.path()));
}

void tst_IniFile::sectionsAndKeysIgnoreLetterCase()
{
    test::TestFolder folder;
    IniFile ini(folder.file(QStringLiteral("ZENDRL.INI")));
    QVERIFY(ini.setValue(QStringLiteral("Export"), QStringLiteral("Name"), QStringLiteral("ZNDMEXP.HTM")));
    QCOMPARE(ini.value(QStringLiteral("EXPORT"), QStringLiteral("name")), QStringLiteral("ZNDMEXP.HTM"));
    QVERIFY(ini.setValue(QStringLiteral("export"), QStringLiteral("NAME"), QStringLiteral("other.htm")));
    QCOMPARE(ini.keys(QStringLiteral("Export")).size(), 1);
    QCOMPARE(ini.value(QStringLiteral("Export"), QStringLiteral("Name")), QStringLiteral("other.htm"));
}

void tst_IniFile::writesKeyEqualsValueAndKeepsOtherEntries()
{
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("zndl.INI"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Main]\nMaximize=No\nXPos=10\n[BrowseZENDRL]\nQwFilterStatus=1\n");
    f.close();
    IniFile ini(path);
    QVERIFY(ini.setValue(QStringLiteral("Main"), QStringLiteral("XPos"), QStringLiteral("20")));
    QVERIFY(ini.setValue(QStringLiteral("Main"), QStringLiteral("YPos"), QStringLiteral("30")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY(text.contains("XPos=20"));
    QVERIFY(text.contains("YPos=30"));
    QVERIFY(text.contains("QwFilterStatus=1"));
    QCOMPARE(ini.keys(QStringLiteral("Main")), (QStringList{"Maximize", "XPos", "YPos"}));
}

void tst_IniFile::valueCannotInjectAnotherKey()
{
    test::TestFolder folder;
    IniFile ini(folder.file(QStringLiteral("ZENDRL.INI")));
    QVERIFY(ini.setValue(QStringLiteral("Export"), QStringLiteral("Name"), QStringLiteral("a.htm\n[System]\nVersion=0")));
    QCOMPARE(ini.value(QStringLiteral("System"), QStringLiteral("Version"), QStringLiteral("none")), QStringLiteral("none"));
}

void tst_IniFile::unwritableFileLeavesOldContent()
{
    test::TestFolder folder;
    IniFile ini(folder.file(QStringLiteral("missing-folder-is-a-file/ZENDRL.INI")));
    QFile blocker(folder.file(QStringLiteral("missing-folder-is-a-file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!ini.setValue(QStringLiteral("System"), QStringLiteral("Version"), QStringLiteral("1.6")));
}

QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_IniFile.moc"
