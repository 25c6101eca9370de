/*
 * Checks what IniFile reads from an INI file and what it leaves on disk after a write, often byte
 * for byte. Each test works in its own TestFolder; several put raw bytes there with QFile first
 * and open an IniFile on them. Failed writes are provoked for real: by a limit on file size, by
 * file permissions, or by a path that leads through a plain file. The write failure handler is set
 * on the IniFile class and the size limit holds for the whole process, so both reach beyond the
 * object under test and have to be undone.
 */
#include "platform/IniFile.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <unistd.h>

#include <csignal>
#include <sys/resource.h>

using namespace zendrel;

namespace {

// Files of this process cannot grow past `bytes` while it lives: a write past it fails as on a full
// disk (EFBIG instead of ENOSPC, with the signal ignored).
class FileSizeLimit
{
public:
    // Keeps the old limit and signal handler for the destructor, which makes the limit end with
    // the scope.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Comes before the new limit: the default action of SIGXFSZ ends the process, while an
        // ignored signal lets the write return an error.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_old;
        // Only the soft limit is lowered. The hard one stays, since a process without privileges
        // could not raise it again.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse order, so the signal is still ignored for as long as the small limit
        // holds.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would restore the limit when it is destroyed, while the first object still counts on
    // it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data: that one fills the table,
// and the test then runs once for each row, fetching its columns by name.
class tst_IniFile : public QObject
{
    Q_OBJECT

private slots:
    void missingFileGivesDefaults();
    void sectionsAndKeysIgnoreLetterCase();
    void writesKeyEqualsValueAndKeepsOtherEntries();
    void valueCannotInjectAnotherKey();
    void valuesComeBackWhole_data();
    void valuesComeBackWhole();
    void unwritableFileLeavesOldContent();
    void oddFilesKeepEveryOtherLine_data();
    void oddFilesKeepEveryOtherLine();
    void unreadableFileIsNotReplaced();
    void writesOnlyWhatThisObjectChanged();
    void failedWriteKeepsOldFileAndSaysSoOnce_data();
    void failedWriteKeepsOldFileAndSaysSoOnce();
};

namespace {

// One key, with the value it must have both before and after Export/Name is written.
struct Entry
{
    QString section, key, value;
};

// Every byte of a literal, NUL bytes included.
template <std::size_t N> QByteArray withNul(const char (&text)[N])
{
    // N counts the NUL that ends the literal, and N - 1 leaves it off: "a\0b" has N = 4 and gives
    // 3 bytes. Without a length QByteArray would stop at the first NUL.
    return QByteArray(text, qsizetype(N - 1));
}

} // namespace

// Lets a list of entries be a column of a data table; it has to follow the definition of Entry.
Q_DECLARE_METATYPE(QList<Entry>)

void tst_IniFile::failedWriteKeepsOldFileAndSaysSoOnce_data()
{
    // Picks which of the two changing calls has to fail, as both rewrite the file.
    QTest::addColumn<bool>("remove");
    QTest::newRow("a value set") << false;
    QTest::newRow("a key removed") << true;
}

void tst_IniFile::failedWriteKeepsOldFileAndSaysSoOnce()
{
    QFETCH(bool, remove);
    test::TestFolder folder;
    IniFile ini(folder.file(QStringLiteral("zndl.INI")));
    // A section such as [Window0] with XPos=0 takes at least 17 bytes, one with two digits at
    // least 19. The 40 make at least 740 bytes, well over the 256 allowed below.
    for (int i = 0; i < 40; ++i)
        QVERIFY(ini.setValue(QStringLiteral("Window%1").arg(i), QStringLiteral("XPos"), QString::number(i)));
    const QByteArray before = bytesOf(ini.path());
    QStringList told;
    // QVERIFY leaves only the lambda here, so a report with an empty error is also missing from
    // told.
    IniFile::setWriteFailureHandler([&told](const QString& path, const QString& error) {
        QVERIFY(!error.isEmpty());
        told << path;
    });
    {
        // Room for a few hundred bytes: the new file cannot be written whole.
        FileSizeLimit full(256);
        // Every attempt must return false, but only the first may reach the handler, as the count
        // after the block shows.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const bool written =
                remove ? ini.remove(QStringLiteral("Window0"), QStringLiteral("XPos"))
                       : ini.setValue(QStringLiteral("Window0"), QStringLiteral("XPos"), QStringLiteral("5"));
            QVERIFY(!written);
        }
    }
    // The old bytes must survive, so a write may not cut the file short before the new content is
    // complete.
    QCOMPARE(bytesOf(ini.path()), before);
    QCOMPARE(told, QStringList{ini.path()});
    // Nothing half written may stay behind, hidden files included, neither in the settings folder
    // nor beside the INI file.
    QCOMPARE(QDir(folder.settingsPath()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(QDir(QFileInfo(ini.path()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("zndl.INI")});
    // With room again the write goes through, and a later failure is told again.
    QVERIFY(ini.setValue(QStringLiteral("Window0"), QStringLiteral("XPos"), QStringLiteral("5")));
    {
        FileSizeLimit full(256);
        QVERIFY(!ini.setValue(QStringLiteral("Window1"), QStringLiteral("XPos"), QStringLiteral("6")));
    }
    // One report for the three failures above, and one for the failure after the write that went
    // through.
    QCOMPARE(told.size(), 2);
    // The handler refers to the local told, and the class keeps it beyond any one object, so an
    // empty one takes its place.
    IniFile::setWriteFailureHandler({});
}

void tst_IniFile::missingFileGivesDefaults()
{
    test::TestFolder folder;
    IniFile ini(folder.file(QStringLiteral("ZENDRL.INI")));
    // The default of four blanks has to come back untrimmed.
    QCOMPARE(ini.value(QStringLiteral("System"), QStringLiteral("Version"), QStringLiteral("    ")),
             QStringLiteral("    "));
    QVERIFY(!ini.contains(QStringLiteral("System"), QStringLiteral("Version")));
    // Neither reading nor asking for a key may create the file.
    QVERIFY(!QFile::exists(ini.path()));
}

void tst_IniFile::sectionsAndKeysIgnoreLetterCase()
{
    test::TestFolder folder;
    IniFile ini(folder.file(QStringLiteral("ZENDRL.INI")));
    QVERIFY(ini.setValue(QStringLiteral("Export"), QStringLiteral("Name"), QStringLiteral("ZNDMEXP.HTM")));
    QCOMPARE(ini.value(QStringLiteral("EXPORT"), QStringLiteral("name")), QStringLiteral("ZNDMEXP.HTM"));
    // Other letter case, same entry: the value is replaced and no second key appears, which the
    // count of 1 confirms.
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
    // YPos is new to the section and has to join it; keys() lists it last, after the two that were
    // there.
    QVERIFY(ini.setValue(QStringLiteral("Main"), QStringLiteral("YPos"), QStringLiteral("30")));
    // Opens by path again, so it reads the file that is there now, even if the write put a new one
    // in its place.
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
    // Written as it stands, this value would add a [System] section with a Version of its own. The
    // test asks only that no such key appears, not what is kept under Name.
    QVERIFY(ini.setValue(QStringLiteral("Export"), QStringLiteral("Name"),
                         QStringLiteral("a.htm\n[System]\nVersion=0")));
    QCOMPARE(ini.value(QStringLiteral("System"), QStringLiteral("Version"), QStringLiteral("none")),
             QStringLiteral("none"));
}

// Blanks at a value's ends are kept, and so are quotes of its own: the value is written in quotes
// where the reader would otherwise drop them.
void tst_IniFile::valuesComeBackWhole_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << QStringLiteral("a.htm") << QByteArray("Name=a.htm");
    // Quotes are added only where a blank or tab at an end would be lost; "plain" above goes
    // without them.
    QTest::newRow("leading blank") << QStringLiteral(" x") << QByteArray("Name=\" x\"");
    QTest::newRow("trailing blanks") << QStringLiteral("x  ") << QByteArray("Name=\"x  \"");
    QTest::newRow("only blanks") << QStringLiteral("   ") << QByteArray("Name=\"   \"");
    QTest::newRow("leading tab") << QStringLiteral("\tx") << QByteArray("Name=\"\tx\"");
    // The reader takes one pair of quotes off, so a value with its own pair gets a second: ""q""
    // is read as "q".
    QTest::newRow("quoted") << QStringLiteral("\"q\"") << QByteArray("Name=\"\"q\"\"");
    // A single quote is no pair: nothing is taken off on reading, so nothing is added on writing.
    QTest::newRow("one quote") << QStringLiteral("\"") << QByteArray("Name=\"");
    // The ends are a and c, so the quotes within are left alone.
    QTest::newRow("quotes inside") << QStringLiteral("a \"b\" c") << QByteArray("Name=a \"b\" c");
    QTest::newRow("empty") << QString() << QByteArray("Name=");
}

void tst_IniFile::valuesComeBackWhole()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, line);
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("ZENDRL.INI"));
    IniFile ini(path);
    QVERIFY(ini.setValue(QStringLiteral("Export"), QStringLiteral("Name"), value));
    // The default "none" tells an empty value from a missing key: the last row must give the empty
    // text.
    QCOMPARE(ini.value(QStringLiteral("Export"), QStringLiteral("Name"), QStringLiteral("none")), value);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A line must match in full between line feeds, so a CR before the line feed would fail as
    // well.
    QVERIFY2(f.readAll().split('\n').contains(line), line.constData());
}

void tst_IniFile::unwritableFileLeavesOldContent()
{
    test::TestFolder folder;
    IniFile ini(folder.file(QStringLiteral("missing-folder-is-a-file/ZENDRL.INI")));
    // A plain file now stands where the path needs a folder, so the write cannot succeed. Unlike
    // permission bits, this stops root too.
    QFile blocker(folder.file(QStringLiteral("missing-folder-is-a-file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!ini.setValue(QStringLiteral("System"), QStringLiteral("Version"), QStringLiteral("1.6")));
}

// A file that a user, another program or a damaged disk left in a state the program never writes:
// each write of Export/Name changes that one line, every other line stays as it stands, byte for
// byte, and every other key keeps its value, however often the file is written.
void tst_IniFile::oddFilesKeepEveryOtherLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QList<Entry>>("others");
    QTest::addColumn<QByteArray>("after");
    // Without its bracket "[Export" is no header, so Name and Type below it belong to System. The
    // write must leave that Name alone and add a proper [Export] section at the end.
    QTest::newRow("header without its bracket")
        << QByteArray("[System]\nVersion=1.6\n[Export\nName=a.htm\nType=csv\n[Import]\nFile=x.htm\n")
        << QList<Entry>{{"System", "Version", "1.6"},
                        {"System", "Name", "a.htm"},
                        {"System", "Type", "csv"},
                        {"Import", "File", "x.htm"}}
        << QByteArray("[System]\nVersion=1.6\n[Export\nName=a.htm\nType=csv\n[Import]\nFile=x.htm\n"
                      "[Export]\nName=new.htm\n");
    // Only what follows the equals sign is replaced: the blank before it stays, and so does the
    // missing line end after the last line.
    QTest::newRow("stray text and a comment")
        << QByteArray("[Export]\r\nthis is no entry\r\n; note\r\nName = a.htm\r\nType=csv")
        << QList<Entry>{{"Export", "Type", "csv"}}
        << QByteArray("[Export]\r\nthis is no entry\r\n; note\r\nName =new.htm\r\nType=csv");
    // The last CR is a line end and not part of the value v. It is completed to CR LF before the
    // section is added, and the added lines use CR LF like the rest.
    QTest::newRow("a CR ending the file")
        << QByteArray("[Other]\r\nk=v\r") << QList<Entry>{{"Other", "k", "v"}}
        << QByteArray("[Other]\r\nk=v\r\n[Export]\r\nName=new.htm\r\n");
    // NUL bytes are left out of names and values, so "\0Type" is found as Type, and the rewritten
    // file no longer has them.
    QTest::newRow("NUL bytes") << withNul("[Export]\nName=a.htm\nTitle=My\0 links\n\0Type=csv\n")
                               << QList<Entry>{{"Export", "Title", "My links"}, {"Export", "Type", "csv"}}
                               << QByteArray("[Export]\nName=new.htm\nTitle=My links\nType=csv\n");
    // At the start of the file the three bytes are a signature, so [Export] is still found.
    // Further on they are the character U+FEFF and belong to the key's name.
    QTest::newRow("signature inside the file")
        << QByteArray("\xEF\xBB\xBF[Export]\nName=a.htm\n\xEF\xBB\xBFType=csv\n")
        << QList<Entry>{{"Export", QChar(0xFEFF) + QStringLiteral("Type"), "csv"}}
        << QByteArray("\xEF\xBB\xBF[Export]\nName=new.htm\n\xEF\xBB\xBFType=csv\n");
    // These bytes are not valid UTF-8 and are read as Windows-1252, then written back unchanged.
    // CAFÉ and K differ in case from the file, so case is ignored for É as well. The literals are
    // split before "e" because it would count as another hex digit of the escape.
    QTest::newRow("Windows-1252 names and values")
        << QByteArray("[Export]\nName=a.htm\nZ\xFCrich=Gr\xFC\xDF"
                      "e\n[Caf\xE9]\nk=v\n")
        << QList<Entry>{{"Export", QString::fromUtf8("Z\xC3\xBCrich"),
                         QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                           "e")},
                        {QString::fromUtf8("CAF\xC3\x89"), "K", "v"}}
        << QByteArray("[Export]\nName=new.htm\nZ\xFCrich=Gr\xFC\xDF"
                      "e\n[Caf\xE9]\nk=v\n");
}

void tst_IniFile::oddFilesKeepEveryOtherLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QList<Entry>, others);
    QFETCH(QByteArray, after);
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("ZENDRL.INI"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(before);
    f.close();
    IniFile ini(path);
    // Runs before and after the writes. The key must be listed by keys() as well as have its
    // value, and the listing may use the file's letter case.
    auto checkOthers = [&] {
        for (const Entry& e : others) {
            QCOMPARE(ini.value(e.section, e.key, QStringLiteral("missing")), e.value);
            bool listed = false;
            for (const QString& k : ini.keys(e.section))
                listed = listed || k.compare(e.key, Qt::CaseInsensitive) == 0;
            QVERIFY2(listed, qPrintable(e.key));
        }
    };
    checkOthers();
    // The first write must already give the final bytes, and nine more must add nothing, such as a
    // second section or another line end.
    for (int i = 0; i < 10; ++i) {
        QVERIFY(ini.setValue(QStringLiteral("Export"), QStringLiteral("Name"), QStringLiteral("new.htm")));
        QCOMPARE(bytesOf(path), after);
    }
    checkOthers();
    QCOMPARE(ini.value(QStringLiteral("Export"), QStringLiteral("Name")), QStringLiteral("new.htm"));
}

void tst_IniFile::unreadableFileIsNotReplaced()
{
    // Permission bits do not keep root from reading, so the failure could not be provoked.
    if (geteuid() == 0)
        QSKIP("root reads every file");
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("ZENDRL.INI"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[System]\nVersion=1.6\n");
    f.close();
    // Writing stays allowed and only reading fails: the write has to be refused because the old
    // entries cannot be carried over.
    QVERIFY(f.setPermissions(QFileDevice::WriteOwner));
    IniFile ini(path);
    QVERIFY(!ini.setValue(QStringLiteral("Export"), QStringLiteral("Name"), QStringLiteral("a.htm")));
    // bytesOf() needs the right to read; without it the result would be empty.
    QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(bytesOf(path), QByteArray("[System]\nVersion=1.6\n"));
}

// Another writer's keys stay: a write reads the file again first, and a value this object read and
// sets again unchanged is not written back over the other's.
void tst_IniFile::writesOnlyWhatThisObjectChanged()
{
    test::TestFolder folder;
    const QString path = folder.file(QStringLiteral("zndl.INI"));
    const QString section = QStringLiteral("Main");
    IniFile mine(path);
    IniFile other(path);
    QVERIFY(other.setValue(section, QStringLiteral("XPos"), QStringLiteral("1")));
    // From here on mine knows XPos as 1, which decides below what counts as a change.
    QCOMPARE(mine.value(section, QStringLiteral("XPos")), QStringLiteral("1"));
    QCOMPARE(mine.value(section, QStringLiteral("Width")), QString());

    QVERIFY(other.setValues(section, {{QStringLiteral("XPos"), QStringLiteral("2")},
                                      {QStringLiteral("Width"), QStringLiteral("640")}}));
    // XPos is 1 as mine last read it, so it is no change and the other's 2 stays. YPos is new and
    // gets written.
    QVERIFY(mine.setValues(section, {{QStringLiteral("XPos"), QStringLiteral("1")},
                                     {QStringLiteral("YPos"), QStringLiteral("5")}}));
    const IniFile now(path);
    QCOMPARE(now.value(section, QStringLiteral("XPos")), QStringLiteral("2"));
    QCOMPARE(now.value(section, QStringLiteral("Width")), QStringLiteral("640"));
    QCOMPARE(now.value(section, QStringLiteral("YPos")), QStringLiteral("5"));

    // A value changed again is written, whoever wrote last.
    QVERIFY(mine.setValue(section, QStringLiteral("XPos"), QStringLiteral("3")));
    // now was made before this write and still has to give 3, so a reader follows later changes to
    // the file.
    QCOMPARE(now.value(section, QStringLiteral("XPos")), QStringLiteral("3"));
    // The lock is gone once the write is done.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("zndl.INI")});
}

// These tests need no windows, so a QCoreApplication is enough and no display is required.
QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_IniFile.moc"
