/*
 * Checks what FrameSettings::applyAtStart does to ZENDRL.INI and which FrameBodyTags it returns.
 * Each test sets up a TestFolder first, writes a settings file or leaves it absent, and then calls
 * applyAtStart. The results are read back through a fresh IniFile or taken from the return value.
 * The stored version decides whether the export defaults replace the user's values, and
 * BodyInFrame decides the tags.
 */
#include "engine/app/FrameSettings.h"
#include "platform/IniFile.h"
#include "platform/SettingsLocation.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QTest>

using namespace zendrel;

namespace {

// Replaces the whole file, since WriteOnly truncates it. The text reaches the disk when the QFile
// is destroyed on return, before applyAtStart reads it. The return type must be void because
// QVERIFY returns without a value on failure.
void writeSettings(const QString& text)
{
    QFile file(settingsFile(QStringLiteral("ZENDRL.INI")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// The first five values checked below all differ from the defaults, so an overwritten key can be
// told from a kept one. Keep that true when changing either side.
const char* const kUserExport = "[Export]\nName=mine.htm\nType=ASCII\nCategories=Selected\nCategory=News\n"
                                "SiteInfo=0\nRatings=0\nOrder=Description\n";

} // namespace

class tst_FrameSettings : public QObject
{
    Q_OBJECT

private slots:
    void versionRule_data();
    void versionRule();
    void firstRunWritesOnlyTheDefaults();
    void bodyInFrame_data();
    void bodyInFrame();
};

void tst_FrameSettings::versionRule_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("defaultsWritten");
    QTest::newRow("1.4") << "1.4" << true;
    // The version is compared as a number, not part by part: 1.45 is less than 1.5, so the
    // defaults are written. Blank and non-numeric versions count as older too.
    QTest::newRow("1.45 is below 1.5") << "1.45" << true;
    QTest::newRow("blank") << "" << true;
    QTest::newRow("not a number") << "new" << true;
    QTest::newRow("1.5") << "1.5" << false;
    QTest::newRow("1.6") << "1.6" << false;
    // The first four characters are "1.50", which is not below 1.5, so the user's values stay.
    QTest::newRow("read in four characters: 1.5000001") << "1.5000001" << false;
}

void tst_FrameSettings::versionRule()
{
    QFETCH(QString, version);
    QFETCH(bool, defaultsWritten);
    test::TestFolder folder;
    writeSettings(QStringLiteral("[System]\nVersion=%1\n").arg(version) + QLatin1String(kUserExport));

    FrameSettings settings;
    settings.applyAtStart();

    // Opened only after applyAtStart, so that it reads the file as that call left it.
    const IniFile ini(settingsFile(QStringLiteral("ZENDRL.INI")));
    const auto exportValue = [&](const char* key) {
        return ini.value(QStringLiteral("Export"), QLatin1String(key));
    };
    // The version becomes 1.6 in every row, even where the export values are left alone.
    QCOMPARE(ini.value(QStringLiteral("System"), QStringLiteral("Version")), QStringLiteral("1.6"));
    if (defaultsWritten) {
        QCOMPARE(exportValue("Name"), QStringLiteral("ZNDMEXP.HTM"));
        QCOMPARE(exportValue("Type"), QStringLiteral("HTML - Table"));
        QCOMPARE(exportValue("Categories"), QStringLiteral("All"));
        QCOMPARE(exportValue("SiteInfo"), QStringLiteral("1"));
        QCOMPARE(exportValue("Ratings"), QStringLiteral("1"));
    } else {
        QCOMPARE(exportValue("Name"), QStringLiteral("mine.htm"));
        QCOMPARE(exportValue("Type"), QStringLiteral("ASCII"));
        QCOMPARE(exportValue("Categories"), QStringLiteral("Selected"));
        QCOMPARE(exportValue("SiteInfo"), QStringLiteral("0"));
        QCOMPARE(exportValue("Ratings"), QStringLiteral("0"));
    }
    // The two keys outside the defaults are the user's in every case.
    QCOMPARE(exportValue("Category"), QStringLiteral("News"));
    QCOMPARE(exportValue("Order"), QStringLiteral("Description"));
}

void tst_FrameSettings::firstRunWritesOnlyTheDefaults()
{
    test::TestFolder folder;
    // Makes sure this is a true first run, with no file left from another test.
    QVERIFY(!QFile::exists(settingsFile(QStringLiteral("ZENDRL.INI"))));
    const FrameBodyTags bodyTags = FrameSettings().applyAtStart();

    const IniFile ini(settingsFile(QStringLiteral("ZENDRL.INI")));
    QCOMPARE(ini.keys(QStringLiteral("System")), QStringList{QStringLiteral("Version")});
    QCOMPARE(ini.value(QStringLiteral("System"), QStringLiteral("Version")), QStringLiteral("1.6"));
    // The list comparison also fixes the order of the keys. The extra parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    QCOMPARE(ini.keys(QStringLiteral("Export")),
             (QStringList{QStringLiteral("SiteInfo"), QStringLiteral("Ratings"), QStringLiteral("Type"),
                          QStringLiteral("Categories"), QStringLiteral("Name")}));
    QCOMPARE(ini.value(QStringLiteral("Export"), QStringLiteral("Name")), QStringLiteral("ZNDMEXP.HTM"));
    // Looking up BodyInFrame must not leave a Settings section behind.
    QVERIFY(ini.keys(QStringLiteral("Settings")).isEmpty());
    QCOMPARE(bodyTags, FrameBodyTags::With);
}

void tst_FrameSettings::bodyInFrame_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("bodyTags");
    QTest::newRow("missing") << "" << true;
    QTest::newRow("empty") << "[Settings]\nBodyInFrame=\n" << true;
    QTest::newRow("0") << "[Settings]\nBodyInFrame=0\n" << true;
    QTest::newRow("1") << "[Settings]\nBodyInFrame=1\n" << false;
    // Only "1" turns the body tags off; another non-zero number does not count as true.
    QTest::newRow("2") << "[Settings]\nBodyInFrame=2\n" << true;
}

void tst_FrameSettings::bodyInFrame()
{
    QFETCH(QString, settings);
    QFETCH(bool, bodyTags);
    test::TestFolder folder;
    // Version 1.6 is the same in all rows, so only the Settings text can change the result.
    writeSettings(QStringLiteral("[System]\nVersion=1.6\n") + settings);
    QCOMPARE(FrameSettings().applyAtStart() == FrameBodyTags::With, bodyTags);
}

QTEST_GUILESS_MAIN(tst_FrameSettings)
#include "tst_FrameSettings.moc"
