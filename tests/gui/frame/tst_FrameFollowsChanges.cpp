/*
 * Checks that a change to the store reaches the open locations list and the Undo and Redo items,
 * whether it comes from the store itself, from the keyboard, from the browse's own menu or from a
 * second process. The fixture fills a store and runs a real frame on it; the helpers reduce a list
 * to its addresses and a menu to texts and enabled states, which the tests compare whole. Lists
 * catch up through the event loop, so they are polled, while the menus are read directly once the
 * list has followed.
 */
#include "gui/common/ListEnhancer.h"
#include "gui/common/UndoMenuItems.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/SplashWindow.h"
#include "gui/locations/LocationsBrowse.h"
#include "store/DataDictionary.h"
#include "store/ProcedureNames.h"
#include "support/gui/FrameMenu.h"
#include "support/gui/ProgramFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QtTest>

using namespace zendrel;
using test::frameMenu;

namespace {

// The program's own windows in a running frame, on a store with two locations, recording its
// changes as the desktop program does.
struct Fixture : test::ProgramFrame
{
    // Recording starts after the two locations are in, so they cannot be undone: each test begins
    // with Undo and Redo disabled, and one undo of a later change disables Undo again.
    Fixture()
    {
        data.addLocation(QStringLiteral("http://one.example/"), QStringLiteral("News"),
                         QStringLiteral("One"));
        data.addLocation(QStringLiteral("http://two.example/"), QStringLiteral("News"),
                         QStringLiteral("Two"));
        data.store->undo().setRecording(true);
    }

    // Gives null when the window does not start or holds another kind of widget; callers check
    // before using it.
    LocationsBrowse* openBrowse()
    {
        QMdiSubWindow* child = frame.startWindow(QString::fromLatin1(Procedure::BrowseZENDRL));
        return child ? qobject_cast<LocationsBrowse*>(child->widget()) : nullptr;
    }
};

// Reads the rows from the browse's model, not from the store, so it shows what the list has caught
// up with, in the list's order.
QStringList locations(const LocationsBrowse& browse)
{
    QStringList out;
    const PagedListModel& model = *browse.model();
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.record(r)->values[LocationField::Location].toString();
    return out;
}

struct ItemState
{
    QString text;
    bool enabled = false;
};

QList<ItemState> items(const QMenu& menu)
{
    // Separators are left out, so positions count real items: a menu of Undo, Redo, separator,
    // Read gives three entries.
    QList<ItemState> out;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            out << ItemState{action->text(), action->isEnabled()};
    return out;
}

// The Edit menu's Undo and Redo, its first two items.
QList<ItemState> undoAndRedo(const QMenu& edit)
{
    return items(edit).mid(0, 2);
}

// The browse's menu carries Undo and Redo at its end, after the items of its own. The menu must
// have at least two items.
QList<ItemState> lastTwo(const QList<ItemState>& all)
{
    return all.mid(all.size() - 2);
}

// QCOMPARE needs this to compare two lists of items element by element.
bool operator==(const ItemState& a, const ItemState& b)
{
    return a.text == b.text && a.enabled == b.enabled;
}

} // namespace

namespace QTest {
// Lets a failed QCOMPARE print an item, as in "&Undo (disabled)". Qt Test frees the returned text
// with delete[], which is why it comes from qstrdup.
template <> char* toString(const ItemState& item)
{
    return qstrdup(qPrintable(item.text +
                              (item.enabled ? QStringLiteral(" (enabled)") : QStringLiteral(" (disabled)"))));
}
} // namespace QTest

class tst_FrameFollowsChanges : public QObject
{
    Q_OBJECT

private slots:
    void editMenuUndoesAndRedoesAndTheListFollows();
    void browsesMenuOffersTheSameItems();
    void anotherProcessesAddReachesAnOpenBrowse();
};

void tst_FrameFollowsChanges::editMenuUndoesAndRedoesAndTheListFollows()
{
    Fixture f;
    f.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
    LocationsBrowse* browse = f.openBrowse();
    QVERIFY(browse);
    QMenu* edit = frameMenu(f.frame, QStringLiteral("&Edit"));
    QVERIFY(edit);
    QCOMPARE(undoAndRedo(*edit), (QList<ItemState>{{"&Undo", false}, {"&Redo", false}}));
    QCOMPARE(f.frame.undoItems().undoItem()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(f.frame.undoItems().redoItem()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));

    // A location deleted in the browse's list.
    browse->list()->setFocus();
    browse->list()->highlightRow(0);
    QCOMPARE(locations(*browse), (QStringList{"http://one.example/", "http://two.example/"}));
    LocationRecord one;
    one.location = QStringLiteral("http://one.example/");
    // deleteRecord() takes no argument: it acts on the record this fetch has just made current, so
    // the fetch must come first and succeed.
    QCOMPARE(f.data.store->locations().fileManager().tryFetch(LocationKey::ByLocation, one), Outcome::Done);
    QCOMPARE(f.data.store->locations().deleteRecord(), Outcome::Done);
    QTRY_COMPARE(locations(*browse), QStringList{"http://two.example/"});
    // Taken while the deletion is still the change to undo. After the undo and the redo below, the
    // menu must offer this same text again.
    const QString undo = QStringLiteral("&Undo ") + f.data.store->undo().undoText();
    QVERIFY(undo.contains(QLatin1String("http://one.example/")));
    QCOMPARE(undoAndRedo(*edit), (QList<ItemState>{{undo, true}, {"&Redo", false}}));

    // Ctrl+Z in the list reaches the frame's menu: the location is back, and the list shows it.
    QTest::keyClick(browse->list(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(locations(*browse), (QStringList{"http://one.example/", "http://two.example/"}));
    const QString redo = QStringLiteral("&Redo ") + f.data.store->undo().redoText();
    QCOMPARE(undoAndRedo(*edit), (QList<ItemState>{{"&Undo", false}, {redo, true}}));

    QTest::keyClick(browse->list(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(locations(*browse), QStringList{"http://two.example/"});
    QCOMPARE(undoAndRedo(*edit), (QList<ItemState>{{undo, true}, {"&Redo", false}}));

    // A long address is cut to keep the menu's width, and its ampersand is no underline.
    const QString longAddress = QStringLiteral("http://long.example/?a=1&b=") + QString(80, QLatin1Char('x'));
    QVERIFY(f.data.addLocation(longAddress, QStringLiteral("News")));
    // The cut comes before the ampersand is doubled, so the doubling does not use up room. Here
    // "Insert of " and the address make 10 + 107 = 117 characters; kShownCharacters - 1 of them
    // stay and the ellipsis takes the last place.
    const QString shown =
        (QStringLiteral("Insert of ") + longAddress).left(UndoMenuItems::kShownCharacters - 1);
    QCOMPARE(undoAndRedo(*edit).front().text,
             QStringLiteral("&Undo ") + QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&")) +
                 QChar(0x2026));
    QVERIFY(f.data.messages.shown().empty());
}

void tst_FrameFollowsChanges::browsesMenuOffersTheSameItems()
{
    Fixture f;
    LocationsBrowse* browse = f.openBrowse();
    QVERIFY(browse);
    // The caller owns the menu and deletes it. Its items are compared as they were when it was
    // built, so a new one is asked for after each change.
    QMenu* menu = browse->enhancer()->menu(LocationColumns::Location);
    QCOMPARE(lastTwo(items(*menu)), (QList<ItemState>{{"&Undo", false}, {"&Redo", false}}));
    delete menu;

    QVERIFY(f.data.addLocation(QStringLiteral("http://three.example/"), QStringLiteral("News"),
                               QStringLiteral("Three")));
    // Waits for the third row, so that the later return to two rows is a change the list really
    // showed.
    QTRY_COMPARE(locations(*browse).size(), 3);
    const QString undo = QStringLiteral("&Undo ") + f.data.store->undo().undoText();
    menu = browse->enhancer()->menu(LocationColumns::Location);
    QCOMPARE(lastTwo(items(*menu)), (QList<ItemState>{{undo, true}, {"&Redo", false}}));
    // Chosen from the browse's menu, the undo takes the location away again.
    menu->actions().at(menu->actions().size() - 2)->trigger();
    delete menu;
    QTRY_COMPARE(locations(*browse), (QStringList{"http://one.example/", "http://two.example/"}));
    menu = browse->enhancer()->menu(LocationColumns::Location);
    QCOMPARE(lastTwo(items(*menu)),
             (QList<ItemState>{{"&Undo", false}, {"&Redo " + f.data.store->undo().redoText(), true}}));
    delete menu;
}

void tst_FrameFollowsChanges::anotherProcessesAddReachesAnOpenBrowse()
{
    Fixture f;
    f.frame.start();
    // The splash's closing opens the browse, as when the program starts.
    QPointer<SplashWindow> splash = f.frame.findChild<SplashWindow*>();
    QVERIFY(splash);
    splash->close();
    LocationsBrowse* browse = nullptr;
    // The assignment sits inside the polled condition, so the search is repeated until the browse
    // exists and the pointer is then ready for use.
    QTRY_VERIFY((browse = f.frame.findChild<LocationsBrowse*>()));
    QTRY_COMPARE(locations(*browse).size(), 2);
    QVERIFY(f.frame.otherWritersTimer().isActive());

    QProcess add;
    // ZENDREL_BINARY must name the program's executable. It gets the same data folder as the open
    // frame, so its location lands in the files the browse is reading.
    add.start(qEnvironmentVariable("ZENDREL_BINARY"),
              {QStringLiteral("--data"), f.data.folder.path(), QStringLiteral("add"),
               QStringLiteral("http://elsewhere.example/"), QStringLiteral("--category"),
               QStringLiteral("News"), QStringLiteral("--description"), QStringLiteral("Elsewhere")});
    QVERIFY(add.waitForFinished(30000));
    QCOMPARE(add.exitCode(), 0);
    // Nothing in this process announces the new record; the frame has three seconds to find it by
    // looking for itself.
    QTRY_VERIFY_WITH_TIMEOUT(locations(*browse).contains(QStringLiteral("http://elsewhere.example/")), 3000);

    // With the only list minimised the frame stops looking, and looks again once it is back.
    QMdiSubWindow* child = f.frame.area().subWindowList().constFirst();
    child->showMinimized();
    QTRY_VERIFY(!f.frame.otherWritersTimer().isActive());
    child->showNormal();
    f.frame.area().setActiveSubWindow(child);
    QTRY_VERIFY(f.frame.otherWritersTimer().isActive());
    f.frame.closeWithoutAsking();
}

QTEST_MAIN(tst_FrameFollowsChanges)
#include "tst_FrameFollowsChanges.moc"
