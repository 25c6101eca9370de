/*
 * Checks what WindowPositionStore writes to its ini file for a window and what it gives back.
 * Entries go in through store(); the tests then look at the raw keys with an IniFile on
 * store.path(), or read the entry again through restore(). A window's name is its section in the
 * file, and the state and the geometry are kept apart, so that one can be stored without the
 * other.
 */
#include "platform/IniFile.h"
#include "platform/WindowPositionStore.h"
#include "support/TestFolder.h"

#include <QTest>

using namespace zendrel;

class tst_WindowPositionStore : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void maximisedKeepsTheNormalPlace();
    void minimisedStoresNothing();
    void missingEntryKeepsTheDesignedPlace();
};

void tst_WindowPositionStore::roundTrip_data()
{
    QTest::addColumn<WindowEntry>("stored");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("normal") << WindowEntry{WindowShowState::Normal, QRect(12, 34, 560, 420)}
                            << QStringList{"Maximize", "XPos", "YPos", "Height", "Width"};
    // Without a normal geometry there is nothing to write but the state, so the section holds the
    // Maximize key alone and restore() gives back an entry with no geometry.
    QTest::newRow("maximised, first time")
        << WindowEntry{WindowShowState::Maximized, std::nullopt} << QStringList{"Maximize"};
    // Coordinates left of or above the origin are valid places and must come back with their sign.
    QTest::newRow("negative place") << WindowEntry{WindowShowState::Normal, QRect(-40, -8, 300, 200)}
                                    << QStringList{"Maximize", "XPos", "YPos", "Height", "Width"};
}

void tst_WindowPositionStore::roundTrip()
{
    QFETCH(WindowEntry, stored);
    QFETCH(QStringList, keys);
    test::TestFolder folder;
    WindowPositionStore store;
    store.store(QStringLiteral("BrowseZENDRL"), stored);

    const IniFile ini(store.path());
    QCOMPARE(ini.keys(QStringLiteral("BrowseZENDRL")), keys);
    // A second store object does the reading, so the entry cannot come from members of the one
    // that wrote it.
    QCOMPARE(WindowPositionStore().restore(QStringLiteral("BrowseZENDRL")), stored);
}

void tst_WindowPositionStore::maximisedKeepsTheNormalPlace()
{
    test::TestFolder folder;
    WindowPositionStore store;
    store.store(QStringLiteral("Main"), {WindowShowState::Normal, QRect(10, 20, 800, 600)});
    // The rectangle of the maximised window must not replace the normal one: the state changes to
    // Maximized while 10, 20, 800, 600 stays, as the place to return to.
    store.store(QStringLiteral("Main"), {WindowShowState::Maximized, QRect(0, 0, 1280, 800)});

    const IniFile ini(store.path());
    QCOMPARE(ini.value(QStringLiteral("Main"), QStringLiteral("Maximize")), QStringLiteral("Yes"));
    const WindowEntry restored = store.restore(QStringLiteral("Main"));
    QCOMPARE(restored.state, WindowShowState::Maximized);
    QCOMPARE(restored.geometry, std::optional<QRect>(QRect(10, 20, 800, 600)));
}

void tst_WindowPositionStore::minimisedStoresNothing()
{
    test::TestFolder folder;
    WindowPositionStore store;
    store.store(QStringLiteral("ExportFile"), {WindowShowState::Normal, QRect(5, 6, 200, 100)});
    // Storing a minimised window leaves the earlier entry whole: neither the state nor the 160 by
    // 30 rectangle gets through.
    store.store(QStringLiteral("ExportFile"), {WindowShowState::Minimized, QRect(0, 700, 160, 30)});
    QCOMPARE(store.restore(QStringLiteral("ExportFile")),
             (WindowEntry{WindowShowState::Normal, QRect(5, 6, 200, 100)}));

    // With no earlier entry, a minimised window must not even create a section with keys.
    store.store(QStringLiteral("ImportFile"), {WindowShowState::Minimized, QRect(0, 700, 160, 30)});
    QVERIFY(IniFile(store.path()).keys(QStringLiteral("ImportFile")).isEmpty());
}

void tst_WindowPositionStore::missingEntryKeepsTheDesignedPlace()
{
    test::TestFolder folder;
    IniFile ini(WindowPositionStore().path());
    // Only a Maximize key, as after a first close while maximised.
    ini.setValue(QStringLiteral("Read_IE_URLs"), QStringLiteral("Maximize"), QStringLiteral("No"));
    // A state without coordinates restores as the default entry, the same as a window with no
    // section at all, so the caller keeps the place it already has.
    QCOMPARE(WindowPositionStore().restore(QStringLiteral("Read_IE_URLs")), WindowEntry{});
    QCOMPARE(WindowPositionStore().restore(QStringLiteral("AskCategory")), WindowEntry{});
}

QTEST_GUILESS_MAIN(tst_WindowPositionStore)
#include "tst_WindowPositionStore.moc"
