#include "platform/IniFile.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QtTest>

using namespace zendrel;

class tst_IniFile : public QObject
{
    Q_OBJECT

private slots:
    void missingFileGivesDefaults();
    void sectionsAndKeysIgnoreLetterCase();
    void writesKeyEqualsValueAndKeepsOtherEntries();
    void valueCannotInjectAnotherKey();
    void unwritableFileLeavesOldContent();
};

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
