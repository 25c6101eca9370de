/*
 * Checks how a browse window's column layout and filter flag survive in an INI file between
 * openings. One key keeps the design the window was last opened with, another the layout stored at
 * closing; the stored layout is used only while the design is unchanged and the text describes
 * exactly its columns. Each test starts with an empty folder, and a new BrowseListSettings on the
 * same path stands for the next opening of the window.
 */
#include "engine/locations/BrowseListSettings.h"
#include "platform/IniFile.h"
#include "support/TestFolder.h"

#include <QtTest>

using namespace zendrel;

// The column layout rule and the dynamic filter flag in zndl.INI, opening and closing as the browse
// does: layoutAtOpening() when the window opens, storeLayout() when it closes.
class tst_BrowseListSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstOpeningRecordsTheDesign();
    void widenedColumnShowsNextTime();
    void changedDesignIgnoresTheStoredLayoutOnce();
    void unusableStoredLayoutsKeepTheDesign_data();
    void unusableStoredLayoutsKeepTheDesign();
    void layoutTextRoundTrips();
    void filterStatus();

private:
    // The width of the first column can be varied to act as a changed design. The extra numbers of
    // the keyword column do not show up in the layout text, which has only its width, 40.
    static ColumnLayout design(int firstWidth = 107)
    {
        return ColumnLayout::designed({{"Description", firstWidth},
                                       {"Location", 89},
                                       {"Category", 60},
                                       {"Rating", 25},
                                       {"Keyword", 40, 1, 2}});
    }
    QString path() const { return m_folder->file(QStringLiteral("zndl.INI")); }
    QString stored(const QString& key) const
    {
        return IniFile(path()).value(QStringLiteral("BrowseZENDRL"), key, QStringLiteral("<none>"));
    }

    std::unique_ptr<test::TestFolder> m_folder;
};

void tst_BrowseListSettings::init()
{
    m_folder = std::make_unique<test::TestFolder>();
}

void tst_BrowseListSettings::firstOpeningRecordsTheDesign()
{
    BrowseListSettings settings(path(), QStringLiteral("BrowseZENDRL"));
    // No layout comes back, so the window keeps its design; the call still writes that design down
    // for later comparison.
    QVERIFY(!settings.layoutAtOpening(design(), 5));
    QCOMPARE(stored(QStringLiteral("SRCFOriginal?Browse:1")), QStringLiteral("1:107,2:89,3:60,4:25,5:40"));
    // Opening does not write a user layout; that waits for storeLayout().
    QCOMPARE(stored(QStringLiteral("SRCF?Browse:1")), QStringLiteral("<none>"));
    settings.storeLayout(design());
    QCOMPARE(stored(QStringLiteral("SRCF?Browse:1")), QStringLiteral("1:107,2:89,3:60,4:25,5:40"));
}

void tst_BrowseListSettings::widenedColumnShowsNextTime()
{
    {
        // The block ends the life of this object before the next one opens the file.
        BrowseListSettings first(path(), QStringLiteral("BrowseZENDRL"));
        first.layoutAtOpening(design(), 5);
        ColumnLayout widened = design();
        widened.columns[1].width = 150;
        // Swaps rating and keyword. Each column keeps its design number, so the stored text ends
        // with 5:40,4:25 and records order and width together.
        std::swap(widened.columns[3], widened.columns[4]);
        first.storeLayout(widened);
    }
    BrowseListSettings next(path(), QStringLiteral("BrowseZENDRL"));
    const std::optional<ColumnLayout> shown = next.layoutAtOpening(design(), 5);
    QVERIFY(shown);
    QCOMPARE(shown->toText(), QStringLiteral("1:107,2:150,3:60,5:40,4:25"));
}

void tst_BrowseListSettings::changedDesignIgnoresTheStoredLayoutOnce()
{
    {
        // Leaves behind a design with 107 and a user layout with 200 for the first column.
        BrowseListSettings old(path(), QStringLiteral("BrowseZENDRL"));
        old.layoutAtOpening(design(), 5);
        ColumnLayout widened = design();
        widened.columns[0].width = 200;
        old.storeLayout(widened);
    }
    // The design's first column became narrower: the user's layout belongs to the old design.
    BrowseListSettings changed(path(), QStringLiteral("BrowseZENDRL"));
    QVERIFY(!changed.layoutAtOpening(design(90), 5));
    // The new design replaces the old one at once, so the next opening with it finds no
    // difference.
    QCOMPARE(stored(QStringLiteral("SRCFOriginal?Browse:1")), design(90).toText());
    // Closing now overwrites the layout made for the old design, which would otherwise be taken as
    // belonging to the new one.
    changed.storeLayout(design(90));

    ColumnLayout widened = design(90);
    widened.columns[2].width = 70;
    changed.storeLayout(widened);
    BrowseListSettings after(path(), QStringLiteral("BrowseZENDRL"));
    // An empty optional is not equal to a layout, so this also checks that one was returned.
    QVERIFY(after.layoutAtOpening(design(90), 5) == widened);
}

void tst_BrowseListSettings::unusableStoredLayoutsKeepTheDesign_data()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("blank") << "";
    QTest::newRow("not a layout") << "wide please";
    // The design has five columns, and a layout has to name each of them once, with a width above
    // 0.
    QTest::newRow("a column missing") << "1:107,2:89,3:60,4:25";
    QTest::newRow("a column twice") << "1:107,2:89,3:60,4:25,4:25";
    QTest::newRow("a column the list has not") << "1:107,2:89,3:60,4:25,6:40";
    QTest::newRow("no width") << "1:107,2:0,3:60,4:25,5:40";
}

void tst_BrowseListSettings::unusableStoredLayoutsKeepTheDesign()
{
    QFETCH(QString, layout);
    IniFile ini(path());
    // The recorded design equals the one used at opening, so a refusal can only come from the
    // layout text.
    ini.setValue(QStringLiteral("BrowseZENDRL"), QStringLiteral("SRCFOriginal?Browse:1"), design().toText());
    ini.setValue(QStringLiteral("BrowseZENDRL"), QStringLiteral("SRCF?Browse:1"), layout);
    BrowseListSettings settings(path(), QStringLiteral("BrowseZENDRL"));
    QVERIFY(!settings.layoutAtOpening(design(), 5));
}

void tst_BrowseListSettings::layoutTextRoundTrips()
{
    // The first number is the column's number in the design and the second its width; the order of
    // the entries is the order shown.
    const ColumnLayout moved{{{3, 60}, {1, 107}, {2, 89}}};
    QVERIFY(ColumnLayout::fromText(moved.toText(), 3) == moved);
    // Spaces around an entry do not matter.
    QVERIFY(ColumnLayout::fromText(QStringLiteral(" 3:60, 1:107 ,2:89"), 3) == moved);
}

void tst_BrowseListSettings::filterStatus()
{
    BrowseListSettings settings(path(), QStringLiteral("BrowseZENDRL"));
    // With nothing stored yet, the filter counts as off.
    QCOMPARE(settings.filterStatus(), DynamicFilter::Off);
    settings.storeFilterStatus(DynamicFilter::On);
    QCOMPARE(stored(QStringLiteral("QwFilterStatus")), QStringLiteral("1"));
    // A separate object reads the flag, so the value must come from the file.
    QCOMPARE(BrowseListSettings(path(), QStringLiteral("BrowseZENDRL")).filterStatus(), DynamicFilter::On);
    settings.storeFilterStatus(DynamicFilter::Off);
    QCOMPARE(stored(QStringLiteral("QwFilterStatus")), QStringLiteral("0"));
}

// The test needs no window system, so it runs with a core application. The moc output is included
// after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_BrowseListSettings)
#include "tst_BrowseListSettings.moc"
