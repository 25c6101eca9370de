#include "engine/import/ImportChoices.h"
#include "platform/IniFile.h"
#include "platform/SettingsLocation.h"
#include "store/DataDictionary.h"
#include "support/DesktopDouble.h"
#include "support/StoreFixture.h"

#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

class tst_ImportChoices : public QObject
{
    Q_OBJECT

private slots:
    void firstUseDefaults();
    void settingsReadAndWritten();
    void historyRule_data();
    void historyRule();
};

void tst_ImportChoices::firstUseDefaults()
{
    StoreFixture f;
    DesktopDouble desktop;
    ImportChoices choices(*f.store, desktop);
    // This is a reference into choices, so the values compared below are the ones prepareRun works
    // from.
    const ImportSettings& c = choices.settings();
    QCOMPARE(c.fileName.text(), QString());
    QCOMPARE(c.type.text(), QStringLiteral("HTML Document"));
    QCOMPARE(c.categoryMethod.text(), QStringLiteral("Make Best Guess"));
    // A blank name starts nothing, records nothing and writes no settings.
    QCOMPARE(choices.prepareRun(QDateTime::currentDateTime()), ImportChoices::RunStart::NameMissing);
    QCOMPARE(choices.previousImports(), QStringList());
    QVERIFY(!IniFile(settingsFile(QStringLiteral("ZENDRL.INI"))).contains("Import", "Type"));
    QCOMPARE(desktop.log(), QStringList{"cd /start"});
}

void tst_ImportChoices::settingsReadAndWritten()
{
    StoreFixture f;
    IniFile ini(settingsFile(QStringLiteral("ZENDRL.INI")));
    ini.setValue("Import", "Name", "old.htm");
    // The settings are stored before ImportChoices is constructed, because the test expects to
    // find them there straight after construction.
    ini.setValue("Import", "Type", "Comma-delimited file");
    ini.setValue("Import", "Categories", "");
    ini.setValue("Import", "Category", "Kept");
    DesktopDouble desktop;
    ImportChoices choices(*f.store, desktop);
    ImportSettings& c = choices.settings();
    QCOMPARE(c.fileName.text(), QStringLiteral("old.htm"));
    QCOMPARE(c.type.text(), QStringLiteral("Comma-delimited file"));
    QCOMPARE(c.categoryMethod.text(), QStringLiteral("Make Best Guess")); // blank becomes the default
    QCOMPARE(choices.selectedCategory(), QStringLiteral("Kept"));

    c.fileName = QStringLiteral("new.csv");
    c.categoryMethod = QStringLiteral("Selected Category");
    choices.setSelectedCategory(QStringLiteral("Chosen"));
    // Ready comes with two side effects checked below: the edited settings are saved and new.csv
    // enters the list of previous imports. A refused start, as in firstUseDefaults, does neither.
    QCOMPARE(choices.prepareRun(QDateTime::currentDateTime()), ImportChoices::RunStart::Ready);
    const ImportOptions options = choices.runOptions();
    QCOMPARE(options.fileName, QStringLiteral("new.csv"));
    QCOMPARE(options.type, ImportType::CommaDelimited);
    QCOMPARE(options.categoryMethod, CategoryMethod::Selected);
    QCOMPARE(options.selectedCategory, QStringLiteral("Chosen"));
    // A second IniFile is opened after prepareRun, so the comparisons see what was really saved
    // and not values held by the object that set up the test.
    const IniFile written(settingsFile(QStringLiteral("ZENDRL.INI")));
    QCOMPARE(written.value("Import", "Name"), QStringLiteral("new.csv"));
    QCOMPARE(written.value("Import", "Type"), QStringLiteral("Comma-delimited file"));
    QCOMPARE(written.value("Import", "Categories"), QStringLiteral("Selected Category"));
    QCOMPARE(written.value("Import", "Category"), QStringLiteral("Chosen"));
    QCOMPARE(choices.previousImports(), QStringList{"new.csv"});
}

void tst_ImportChoices::historyRule_data()
{
    QTest::addColumn<int>("exports");         // recorded first
    QTest::addColumn<QStringList>("imports"); // then these, one after the other
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<int>("records");

    // Exports count towards the ten records, but an import makes room. After "d" there are 6 + 4 =
    // 10 records, so recording "e" drops "a", the oldest import, and the total stays at 10.
    QTest::newRow("six exports and four imports, then one more")
        << 6 << QStringList{"a", "b", "c", "d", "e"} << QStringList{"b", "c", "d", "e"} << 10;
    // With no earlier import to drop, the new record is simply added: 10 + 1 = 11.
    QTest::newRow("ten exports: nothing to delete")
        << 10 << QStringList{"only.htm"} << QStringList{"only.htm"} << 11;
    QTest::newRow("the same document twice is listed twice")
        << 0 << QStringList{"x.htm", "x.htm"} << QStringList{"x.htm", "x.htm"} << 2;
}

void tst_ImportChoices::historyRule()
{
    QFETCH(int, exports);
    QFETCH(QStringList, imports);
    QFETCH(QStringList, listed);
    QFETCH(int, records);

    StoreFixture f;
    const QDateTime start(QDate(2024, 5, 1), QTime(9, 0));
    RelationManager& history = f.store->history();
    history.open();
    for (int i = 0; i < exports; ++i) {
        HistoryRecord his;
        his.type = QStringLiteral("Export");
        his.fieldContents = QStringLiteral("out%1.htm").arg(i);
        // Exports are dated a day before the imports. If the oldest record of either type were
        // dropped, an export would go and "a" would still be listed.
        his.date = start.date().toJulianDay() - 1;
        his.time = i + 1;
        QCOMPARE(history.fileManager().insert(his), Outcome::Done);
    }
    FileHistory importHistory(*f.store, FileHistory::kImport);
    // Each import is one second later than the one before, which gives the records a definite age
    // order. The expected names run from oldest to newest.
    for (int i = 0; i < imports.size(); ++i)
        importHistory.record(imports.at(i), start.addSecs(i));
    QCOMPARE(importHistory.names(), listed);
    QCOMPARE(history.fileManager().records(), qint64(records));
    history.close();
}

QTEST_GUILESS_MAIN(tst_ImportChoices)
#include "tst_ImportChoices.moc"
