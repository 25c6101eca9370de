/*
 * Checks the rules behind an export's choices: how a typed file name is completed, which earlier
 * exports the history lists, what reading the settings leaves alone, and where the help text is
 * found. The first two run from tables, one row to a case. The other two each walk through one
 * sequence, in which later checks rest on the state left by earlier steps.
 */
#include "engine/export/ExportChoices.h"
#include "platform/HelpTextFile.h"
#include "platform/IniFile.h"
#include "platform/SettingsLocation.h"
#include "store/DataDictionary.h"
#include "support/DesktopDouble.h"
#include "support/StoreFixture.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

// Lets a NameCase be a column of test data. The macro has to stand outside any namespace, hence
// the full name.
Q_DECLARE_METATYPE(zendrel::NameCase)

class tst_ExportChoices : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the two by the _data suffix: it fills the table first, then calls the test
    // once for each row.
    void completedFileName_data();
    void completedFileName();
    void historyRule_data();
    void historyRule();
    void missingSettingsLeaveTheChoices();
    void helpTextComesFromTheFirstFolderHoldingIt();
};

void tst_ExportChoices::completedFileName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("type");
    QTest::addColumn<NameCase>("nameCase");
    QTest::addColumn<QString>("expected");

    // WholeName lowers the folders too, FileNameOnly just the part after the last separator:
    // /home/Me/Web/Sites becomes /home/Me/Web/sites.htm.
    const NameCase whole = NameCase::WholeName;
    const NameCase own = NameCase::FileNameOnly;
    QTest::newRow("html table") << "sites"
                                << "HTML - Table" << whole << "sites.htm";
    QTest::newRow("lower case") << "Sites"
                                << "HTML - Simple" << whole << "sites.htm";
    QTest::newRow("frame set") << "MySites"
                               << "HTML - Frame" << own << "mysites.htm";
    QTest::newRow("whole path lowered") << "C:\\Web\\Sites"
                                        << "HTML - Table" << whole << "c:\\web\\sites.htm";
    QTest::newRow("folder keeps its case") << "/home/Me/Web/Sites"
                                           << "HTML - Table" << own << "/home/Me/Web/sites.htm";
    QTest::newRow("full stop: unchanged") << "Sites.HTM"
                                          << "HTML - Table" << whole << "Sites.HTM";
    // The full stop is looked for in the whole path, so the one in my.web leaves the name without
    // .txt and its capital S as typed.
    QTest::newRow("full stop in a folder") << "/my.web/Sites"
                                           << "ASCII" << whole << "/my.web/Sites";
    QTest::newRow("ascii") << "sites"
                           << "ASCII" << whole << "sites.txt";
    QTest::newRow("comma-delimited") << "Sites"
                                     << "Comma-Delimited" << own << "sites.txt";
    QTest::newRow("xbel") << "Bookmarks"
                          << "XBEL" << own << "bookmarks.xbel";
    QTest::newRow("trailing blanks dropped") << "sites  "
                                             << "HTML - Table" << whole << "sites.htm";
    // Nothing is left after the blanks are dropped, and no suffix is added, which would have made
    // a file named .htm.
    QTest::newRow("blank stays blank") << "   "
                                       << "HTML - Table" << whole << "";
}

void tst_ExportChoices::completedFileName()
{
    QFETCH(QString, typed);
    QFETCH(QString, type);
    QFETCH(NameCase, nameCase);
    QFETCH(QString, expected);
    QCOMPARE(ExportChoices::completedFileName(typed, type, nameCase), expected);
}

void tst_ExportChoices::historyRule_data()
{
    QTest::addColumn<int>("imports");         // recorded first
    QTest::addColumn<QStringList>("exports"); // then these, one after the other
    QTest::addColumn<QStringList>("listed");

    QStringList eleven;
    for (int i = 1; i <= 11; ++i)
        eleven << QStringLiteral("e%1.htm").arg(i);
    QTest::newRow("eleven exports leave ten") << 0 << eleven << eleven.mid(1);
    // 4 imports and 7 exports make 11, so one record goes. It is the export a, although the
    // imports are older.
    QTest::newRow("imports count towards the ten")
        << 4 << QStringList{"a", "b", "c", "d", "e", "f", "g"} << QStringList{"b", "c", "d", "e", "f", "g"};
    QTest::newRow("the same file twice is listed twice")
        << 0 << QStringList{"x.htm", "sites.htm", "sites.htm"}
        << QStringList{"x.htm", "sites.htm", "sites.htm"};
    // 11 records stay here: the imports are not deleted for an export's sake, and neither is the
    // export just recorded.
    QTest::newRow("no export to delete") << 10 << QStringList{"only.htm"} << QStringList{"only.htm"};
}

void tst_ExportChoices::historyRule()
{
    QFETCH(int, imports);
    QFETCH(QStringList, exports);
    QFETCH(QStringList, listed);

    StoreFixture f;
    const QDateTime start(QDate(2024, 5, 1), QTime(9, 0));
    RelationManager& history = f.store->history();
    history.open();
    // Put in through the file manager, past the rule under test, and dated the day before so that
    // they are older than the exports.
    for (int i = 0; i < imports; ++i) {
        HistoryRecord his;
        his.type = QStringLiteral("Import");
        his.fieldContents = QStringLiteral("in%1.htm").arg(i);
        his.date = FileHistory::dayNumber(start.date()) - 1;
        his.time = i + 1;
        QCOMPARE(history.fileManager().insert(his), Outcome::Done);
    }
    FileHistory exportHistory(*f.store, FileHistory::kExport);
    for (int i = 0; i < exports.size(); ++i)
        exportHistory.record(exports.at(i), start.addSecs(i));
    QCOMPARE(exportHistory.names(), listed);
    // Counts both kinds: together with the names above, it shows that no import was deleted.
    QCOMPARE(history.fileManager().records(), qint64(imports + listed.size()));
    history.close();
    QCOMPARE(f.messages.shown().size(), std::size_t(0));
}

void tst_ExportChoices::missingSettingsLeaveTheChoices()
{
    StoreFixture f;
    IniFile ini(settingsFile(QStringLiteral("ZENDRL.INI")));
    ini.setValue(QStringLiteral("Export"), QStringLiteral("Type"), QStringLiteral("ASCII"));
    ini.setValue(QStringLiteral("Export"), QStringLiteral("Ratings"), QStringLiteral("1"));

    DesktopDouble desktop;
    ExportChoices choices(*f.store, desktop);
    ExportSettings& c = choices.settings();
    QCOMPARE(c.fileName.text(), QString()); // before the first read every choice is blank
    // The file name, the site info and the category are not in the settings file, so they must
    // come through readSettings unchanged.
    c.fileName = QStringLiteral("kept.htm");
    c.siteInfo = 1;
    choices.setSelectedCategory(QStringLiteral("Kept"));
    choices.readSettings();
    QCOMPARE(c.type.text(), QStringLiteral("ASCII"));
    QCOMPARE(c.ratings, quint8(1));
    QCOMPARE(c.fileName.text(), QStringLiteral("kept.htm"));
    QCOMPARE(c.siteInfo, quint8(1));
    QCOMPARE(c.order.text(), QStringLiteral("Location")); // blank becomes Location
    QCOMPARE(choices.selectedCategory(), QStringLiteral("Kept"));
    QCOMPARE(choices.rememberedDirectory(), QString::fromLatin1(DesktopDouble::kStartDirectory));

    // A blank name starts nothing and records nothing.
    c.fileName = QString();
    QCOMPARE(choices.prepareRun(QDateTime::currentDateTime()), ExportChoices::RunStart::NameMissing);
    QCOMPARE(choices.previousExports(), QStringList());
    // Order is Location in memory by now, so a save would have written the key.
    QVERIFY(!ini.contains(QStringLiteral("Export"), QStringLiteral("Order")));
}

void tst_ExportChoices::helpTextComesFromTheFirstFolderHoldingIt()
{
    QTemporaryDir working;
    QTemporaryDir installed;
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    // Longer than the 255 characters a line may have: it comes back as pieces of 255 and 45.
    const QString longLine(300, QLatin1Char('x'));
    QVERIFY(write(installed.filePath("export.txt"), "installed\r\n\r\n" + longLine.toLatin1() + "\r\n"));

    HelpTextFile help;
    QVERIFY(help.load(QStringLiteral("export.txt"), {working.path(), installed.path()}));
    QCOMPARE(help.path(), installed.filePath("export.txt"));
    QCOMPARE(help.lines(), (QStringList{"installed", "", longLine.left(255), longLine.mid(255)}));

    // The same name in the folder listed first now wins. The line ends in a bare line feed, which
    // is accepted like CRLF and adds no empty line at the end.
    QVERIFY(write(working.filePath("export.txt"), "my own\n"));
    QVERIFY(help.load(QStringLiteral("export.txt"), {working.path(), installed.path()}));
    QCOMPARE(help.lines(), QStringList{"my own"});

    // A failed load also drops the lines of the load before, so "my own" is no longer there.
    QVERIFY(!help.load(QStringLiteral("import.txt"), {working.path(), installed.path()}));
    QVERIFY(help.errorText().endsWith(QStringLiteral(")")));
    QVERIFY(help.lines().isEmpty());
}

QTEST_GUILESS_MAIN(tst_ExportChoices)
#include "tst_ExportChoices.moc"
