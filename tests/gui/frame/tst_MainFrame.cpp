/*
 * Drives the main frame through its menus, splash, sub-windows and dialogs, and checks what the
 * user would see and what is kept for the next session. Most tests build a Fixture with its own
 * store, register small TestWindow objects under procedure names, then trigger menu items found by
 * their visible text and compare the titles of the open sub-windows. Messages go to a scripted
 * recorder, so a test can count them or prepare an answer beforehand. Effects that arrive through
 * the event loop are polled; things that must not happen get a short fixed wait instead.
 */
#include "engine/query/QueryBuilder.h"
#include "gui/common/HelpViewer.h"
#include "gui/desktop/SystemPrinter.h"
#include "gui/frame/AboutWindow.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/ProgramWindows.h"
#include "gui/frame/SplashWindow.h"
#include "gui/reports/ReportPreview.h"
#include "platform/IniFile.h"
#include "platform/WindowPositionStore.h"
#include "store/DamageMark.h"
#include "store/ProcedureNames.h"
#include "store/Store.h"
#include "support/gui/FrameMenu.h"
#include "support/ScriptedMessages.h"
#include "support/TestFolder.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

#include <memory>

using namespace zendrel;
using test::frameMenu;
using test::frameMenuItem;

namespace {

// A stand-in for a window of a later procedure: its title is the procedure's name, and it may refuse
// to close, as a window with unsaved work would.
class TestWindow : public QLabel
{
public:
    enum class Closing
    {
        Allowed,
        Refused
    };
    // The title is what openWindows() reports, so a test recognises the window by its procedure.
    // The size of 240 by 120 is the designed size that placesAreKeptFromOneSessionToTheNext
    // expects before any place is stored.
    TestWindow(const QString& procedure, Closing closing) : QLabel(procedure), m_closing(closing)
    {
        setWindowTitle(procedure);
        resize(240, 120);
    }

protected:
    // An ignored close event makes close() fail and leaves the widget open, which is how the tests
    // get a window that blocks exit or repair.
    void closeEvent(QCloseEvent* event) override
    {
        if (m_closing == Closing::Refused)
            event->ignore();
        else
            QLabel::closeEvent(event);
    }

private:
    Closing m_closing;
};

// The order of the members matters: the store needs the folder's path and the messages, and the
// frame needs the store, the positions and the printer. The frame comes last, so it is also
// destroyed first, while the objects it was given still exist.
struct Fixture
{
    test::TestFolder folder;
    test::ScriptedMessages messages;
    Store store{folder.path(), messages};
    WindowPositionStore positions;
    SystemPrinter printer;
    MainFrame frame{store, positions, printer};

    // Registers a maker and opens nothing yet. The name and the closing mode are captured by
    // value, because the maker runs later, when the procedure is started, and the local name is
    // gone by then.
    void add(const char* procedure, TestWindow::Closing closing = TestWindow::Closing::Allowed)
    {
        const QString name = QString::fromLatin1(procedure);
        frame.windows().add(name,
                            [name, closing](const WindowContext&) { return new TestWindow(name, closing); });
    }
    // The titles come in the order the sub-windows were created, and one procedure opened twice
    // appears twice.
    QStringList openWindows() const
    {
        QStringList titles;
        for (const QMdiSubWindow* child : frame.findChild<QMdiArea*>()->subWindowList())
            titles << child->windowTitle();
        return titles;
    }
};

// Writes a menu as one line, with "-" for a separator and ">" after an item that has a submenu:
// the Reports menu becomes "Locations>|Categories".
QString listing(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text() + (action->menu() ? ">" : ""));
    return texts.join(QLatin1Char('|'));
}

} // namespace

class tst_MainFrame : public QObject
{
    Q_OBJECT

private slots:
    void menus_data();
    void menus();
    void highlightedItemShowsItsMessage_data();
    void highlightedItemShowsItsMessage();
    void itemWithoutItsWindowShowsMessage24_data();
    void itemWithoutItsWindowShowsMessage24();
    void menuChoiceClosesTheSplashAndStartsTheBrowse();
    void splashClosesByItself_data();
    void splashClosesByItself();
    void locationsTwiceOpensTwoBrowses();
    void windowMenuListsTheOpenWindows();
    void placesAreKeptFromOneSessionToTheNext();
    void exitWaitsForAWindowThatStaysOpen();
    void endOfSessionClosesEveryWindowWithoutAsking_data();
    void endOfSessionClosesEveryWindowWithoutAsking();
    void aboutIsModalToTheFrame();
    void helpContentsOpensTheHelpViewer();
    void printSetupChoosesTheProgramsPrinter();
    void reportItemsStartTheirReports_data();
    void reportItemsStartTheirReports();
    void repairItemClosesTheWindowsAndRepairs();
};

// A path names the menu by the texts on the way to it, ampersands included, so a changed mnemonic
// fails the row as a changed word would.
void tst_MainFrame::menus_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("File") << QStringList{"&File"}
                          << "&Import|&Clipboard Monitor|&Export|&Merge URL databases|&Repair Data "
                             "Files|-|&Print Setup ...|-|E&xit";
    QTest::newRow("Edit") << QStringList{"&Edit"} << "&Undo|&Redo|-|Read the List &Again";
    QTest::newRow("Browse") << QStringList{"&Browse"}
                            << "&Locations|&Categories|-|Check Lin&ks...|Find &Duplicates...";
    QTest::newRow("Reports") << QStringList{"&Reports"} << "Locations>|Categories";
    QTest::newRow("Reports, Locations")
        << QStringList{"&Reports", "Locations"}
        << "Print by Description|Print by Location|Print by Category|Print by Rating|Print by Keyword";
    QTest::newRow("Window") << QStringList{"&Window"} << "T&ile|&Cascade|&Arrange Icons";
    QTest::newRow("Help") << QStringList{"&Help"} << "&Contents|Help on the Active &Window|-|&About";
}

void tst_MainFrame::menus()
{
    QFETCH(QStringList, path);
    QFETCH(QString, expected);
    Fixture f;
    // The whole bar is compared in every row, so an added, missing or reordered menu shows up
    // whichever menu the row is about.
    QCOMPARE(listing(f.frame.menuBar()->actions()),
             QStringLiteral("&File>|&Edit>|&Browse>|&Reports>|&Window>|&Help>"));
    QAction* menu = frameMenuItem(f.frame, path);
    QVERIFY(menu && menu->menu());
    QCOMPARE(listing(menu->menu()->actions()), expected);
}

// Paths differ in length: one text means the menu's own title in the bar, two an item in it, three
// an item in a submenu. The messages are compared whole, so their spacing counts too.
void tst_MainFrame::highlightedItemShowsItsMessage_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("message");
    QTest::newRow("Clipboard Monitor")
        << QStringList{"&File", "&Clipboard Monitor"} << "Monitor clipboard for URLs...";
    QTest::newRow("Export") << QStringList{"&File", "&Export"} << "Export to HTML or  ASCII";
    QTest::newRow("Merge") << QStringList{"&File", "&Merge URL databases"}
                           << "Import from Zendrel database in another directory";
    QTest::newRow("Repair") << QStringList{"&File", "&Repair Data Files"}
                            << "Recover the readable records of damaged data files";
    QTest::newRow("Print Setup") << QStringList{"&File", "&Print Setup ..."} << "Setup printer";
    QTest::newRow("Exit") << QStringList{"&File", "E&xit"} << "Exit this application";
    QTest::newRow("Locations") << QStringList{"&Browse", "&Locations"} << "Browse ZENDRL";
    QTest::newRow("Categories") << QStringList{"&Browse", "&Categories"} << "Browse Categories";
    QTest::newRow("Reports") << QStringList{"&Reports"} << "Report data";
    QTest::newRow("by Description") << QStringList{"&Reports", "Locations", "Print by Description"}
                                    << "Print ordered by Description";
    QTest::newRow("by Location") << QStringList{"&Reports", "Locations", "Print by Location"}
                                 << "Print ordered by Location key";
    QTest::newRow("by Category") << QStringList{"&Reports", "Locations", "Print by Category"}
                                 << "Print ordered by Category key";
    QTest::newRow("by Rating") << QStringList{"&Reports", "Locations", "Print by Rating"}
                               << "Print ordered by Rating key";
    QTest::newRow("by Keyword") << QStringList{"&Reports", "Locations", "Print by Keyword"}
                                << "Print ordered by Keyword key";
    QTest::newRow("Categories report")
        << QStringList{"&Reports", "Categories"} << "Print ordered by Category key";
    QTest::newRow("Window") << QStringList{"&Window"} << "Create and Arrange windows";
    QTest::newRow("Tile") << QStringList{"&Window", "T&ile"} << "Make all open windows visible";
    QTest::newRow("Cascade") << QStringList{"&Window", "&Cascade"} << "Stack all open windows";
    QTest::newRow("Arrange Icons") << QStringList{"&Window", "&Arrange Icons"} << "Align all window icons";
    QTest::newRow("Help") << QStringList{"&Help"} << "Windows Help";
    QTest::newRow("Contents") << QStringList{"&Help", "&Contents"} << "View the contents of the help file";
    QTest::newRow("Help on the Active Window") << QStringList{"&Help", "Help on the Active &Window"}
                                               << "View the help page of the window you are working in";
    QTest::newRow("About") << QStringList{"&Help", "&About"} << "About This Program";
}

void tst_MainFrame::highlightedItemShowsItsMessage()
{
    QFETCH(QStringList, path);
    QFETCH(QString, message);
    Fixture f;
    f.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.frame));

    // Open the menus along the path as the user would, then point at the item.
    QMenu* menu = frameMenu(f.frame, path.first());
    QVERIFY(menu);
    // For a path of one text this is the whole action: the loop below does not run, and the
    // message must come from the title in the menu bar.
    f.frame.menuBar()->setActiveAction(menu->menuAction());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    for (qsizetype i = 1; i < path.size(); ++i) {
        // The path grows by one text each round. For Reports, Locations, Print by Rating, the
        // first round finds Locations and opens its submenu, and the second points at Print by
        // Rating inside it.
        QAction* action = frameMenuItem(f.frame, path.mid(0, i + 1));
        QVERIFY(action);
        QTest::mouseMove(menu, menu->actionGeometry(action).center());
        if (action->menu()) {
            // Right opens the submenu of the current item, so the item is made current first. The
            // search then goes on in the submenu, which must be on screen before the mouse can
            // point into it.
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Right);
            menu = action->menu();
            QVERIFY(QTest::qWaitForWindowExposed(menu));
        }
    }
    QTRY_COMPARE(f.frame.statusBar()->currentMessage(), message);
}

// The second column is the exact name the item starts and the message quotes. The reports on
// locations share one procedure and differ in the part after the colon.
void tst_MainFrame::itemWithoutItsWindowShowsMessage24_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("procedure");
    QTest::newRow("Import") << QStringList{"&File", "&Import"} << "ImportMain";
    QTest::newRow("Clipboard Monitor") << QStringList{"&File", "&Clipboard Monitor"} << "MonitorClipboard";
    QTest::newRow("Export") << QStringList{"&File", "&Export"} << "Export";
    QTest::newRow("Merge") << QStringList{"&File", "&Merge URL databases"} << "ImportZENDRL";
    QTest::newRow("Locations") << QStringList{"&Browse", "&Locations"} << "BrowseZENDRL";
    QTest::newRow("Categories") << QStringList{"&Browse", "&Categories"} << "BrowseCategories";
    QTest::newRow("by Description") << QStringList{"&Reports", "Locations", "Print by Description"}
                                    << "PrintURL:K_Description";
    QTest::newRow("by Location") << QStringList{"&Reports", "Locations", "Print by Location"}
                                 << "PrintURL:K_Location";
    QTest::newRow("by Category") << QStringList{"&Reports", "Locations", "Print by Category"}
                                 << "PrintURL:K_Category";
    QTest::newRow("by Rating") << QStringList{"&Reports", "Locations", "Print by Rating"}
                               << "PrintURL:K_Rating";
    QTest::newRow("by Keyword") << QStringList{"&Reports", "Locations", "Print by Keyword"}
                                << "PrintURL:K_Keyword";
    QTest::newRow("Categories report") << QStringList{"&Reports", "Categories"} << "PrintCAT:K_Category";
}

void tst_MainFrame::itemWithoutItsWindowShowsMessage24()
{
    QFETCH(QStringList, path);
    QFETCH(QString, procedure);
    Fixture f;
    QAction* action = frameMenuItem(f.frame, path);
    QVERIFY(action);
    action->trigger();
    // Exactly one message is expected, and no sub-window may be left behind by the failed start.
    QCOMPARE(f.messages.shown().size(), std::size_t(1));
    QCOMPARE(f.messages.shown().front().caption, QStringLiteral("Procedure not defined"));
    QCOMPARE(f.messages.shown().front().text,
             QStringLiteral("The Procedure %1 has not been defined.").arg(procedure));
    QVERIFY(f.openWindows().isEmpty());

    // Once its window exists, the same item opens it.
    f.frame.windows().add(procedure, [&](const WindowContext&) {
        return new TestWindow(procedure, TestWindow::Closing::Allowed);
    });
    action->trigger();
    QCOMPARE(f.openWindows(), QStringList{procedure});
    // Still the one message from the first attempt: the second trigger found the window and had
    // nothing to report.
    QCOMPARE(f.messages.shown().size(), std::size_t(1));
}

// Follows the order of events at startup: the splash stands alone, a menu choice closes it and
// opens the chosen window at once, and the locations browse comes second through the splash's
// closing.
void tst_MainFrame::menuChoiceClosesTheSplashAndStartsTheBrowse()
{
    Fixture f;
    f.add(Procedure::BrowseZENDRL);
    f.add(Procedure::BrowseCategories);
    f.frame.start();
    // A QPointer, since the splash deletes itself some time after closing. Until then it may be
    // hidden but still exist, so both states are accepted right after the choice.
    QPointer<SplashWindow> splash = f.frame.findChild<SplashWindow*>();
    QVERIFY(splash && splash->isVisible());

    frameMenuItem(f.frame, {"&Browse", "&Categories"})->trigger();
    QVERIFY(!splash || !splash->isVisible());
    // The chosen window at once, the locations browse when the splash's closing event arrives.
    QCOMPARE(f.openWindows(), QStringList{"BrowseCategories"});
    QTRY_COMPARE(f.openWindows(), (QStringList{"BrowseCategories", "BrowseZENDRL"}));
    QTRY_VERIFY(!splash);

    // Later choices have no splash to close and start no further browse.
    frameMenuItem(f.frame, {"&Browse", "&Categories"})->trigger();
    // Gives a wrongly started browse the time to appear. The exact list that follows would then
    // hold a second BrowseZENDRL.
    QTest::qWait(20);
    QCOMPARE(f.openWindows(), (QStringList{"BrowseCategories", "BrowseZENDRL", "BrowseCategories"}));
    QVERIFY(f.messages.shown().empty());
}

// Event types and buttons travel as plain ints and are cast back in the test. The middle button is
// the case that must leave the splash alone.
void tst_MainFrame::splashClosesByItself_data()
{
    QTest::addColumn<int>("eventType");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("closes");
    QTest::newRow("left click") << int(QEvent::MouseButtonPress) << int(Qt::LeftButton) << true;
    QTest::newRow("right click") << int(QEvent::MouseButtonPress) << int(Qt::RightButton) << true;
    QTest::newRow("left double click") << int(QEvent::MouseButtonDblClick) << int(Qt::LeftButton) << true;
    QTest::newRow("middle click") << int(QEvent::MouseButtonPress) << int(Qt::MiddleButton) << false;
}

void tst_MainFrame::splashClosesByItself()
{
    QFETCH(int, eventType);
    QFETCH(int, button);
    QFETCH(bool, closes);
    Fixture f;
    f.add(Procedure::BrowseZENDRL);
    f.frame.start();
    QPointer<SplashWindow> splash = f.frame.findChild<SplashWindow*>();
    QVERIFY(splash);

    const QPointF at(10, 10);
    // The event is built by hand and sent straight to the splash, so it arrives at once and a row
    // can choose a press or a double click without the events that usually surround it.
    QMouseEvent event(QEvent::Type(eventType), at, splash->mapToGlobal(at), Qt::MouseButton(button),
                      Qt::MouseButton(button), Qt::NoModifier);
    QCoreApplication::sendEvent(splash, &event);
    if (closes) {
        // Closing the splash starts the browse, so its window is the proof that the splash closed
        // in the regular way and did not merely vanish.
        QTRY_COMPARE(f.openWindows(), QStringList{"BrowseZENDRL"});
        QTRY_VERIFY(!splash);
    } else {
        // Polling cannot prove that nothing happens, so the event loop runs for 20 ms before the
        // splash is checked.
        QTest::qWait(20);
        QVERIFY(splash && splash->isVisible());
        QVERIFY(f.openWindows().isEmpty());
    }
}

void tst_MainFrame::locationsTwiceOpensTwoBrowses()
{
    Fixture f;
    f.add(Procedure::BrowseZENDRL);
    QAction* locations = frameMenuItem(f.frame, {"&Browse", "&Locations"});
    // The first browse is started directly to get its pointer, and the second through the menu.
    // The pointer then shows that the first one stayed in place and was not replaced or reused.
    QMdiSubWindow* first = f.frame.startWindow(QStringLiteral("BrowseZENDRL"));
    locations->trigger();
    QCOMPARE(f.openWindows(), (QStringList{"BrowseZENDRL", "BrowseZENDRL"}));
    const QList<QMdiSubWindow*> children = f.frame.findChild<QMdiArea*>()->subWindowList();
    QVERIFY(children.at(0) == first && children.at(1) != first);
    QVERIFY(children.at(0)->widget() != children.at(1)->widget());
}

void tst_MainFrame::windowMenuListsTheOpenWindows()
{
    Fixture f;
    f.add(Procedure::BrowseZENDRL);
    f.add(Procedure::BrowseCategories);
    f.frame.show();
    QMdiSubWindow* browse = f.frame.startWindow(QStringLiteral("BrowseZENDRL"));
    f.frame.startWindow(QStringLiteral("BrowseCategories"));
    QMenu* window = frameMenu(f.frame, QStringLiteral("&Window"));
    // The list of windows is filled in when the menu is about to show. Emitting the signal does
    // that without opening a popup, and it must come before each look at the items.
    emit window->aboutToShow();
    QCOMPARE(listing(window->actions()),
             QStringLiteral("T&ile|&Cascade|&Arrange Icons|-|&1 BrowseZENDRL|&2 BrowseCategories"));

    // The entry is found by its numbered text, so the list has to be filled by now.
    // BrowseCategories was started last, so activating the other window is a real change.
    frameMenuItem(f.frame, {"&Window", "&1 BrowseZENDRL"})->trigger();
    QCOMPARE(f.frame.findChild<QMdiArea*>()->activeSubWindow(), browse);

    browse->close();
    QTRY_COMPARE(f.openWindows(), QStringList{"BrowseCategories"});
    // The numbers follow the windows still open: BrowseCategories moves from 2 to 1 once the
    // browse is gone.
    emit window->aboutToShow();
    QCOMPARE(listing(window->actions()),
             QStringLiteral("T&ile|&Cascade|&Arrange Icons|-|&1 BrowseCategories"));
}

// Runs three frames one after another on the same folder. The first stores its places and exits,
// the second must reopen at them and ends maximised, and the third must start maximised. The first
// lives in a block of its own, so its store is closed before the next one opens the same files.
void tst_MainFrame::placesAreKeptFromOneSessionToTheNext()
{
    test::TestFolder folder;
    const QRect framePlace(40, 30, 700, 500);
    const QRect browsePlace(25, 15, 320, 200);
    {
        test::ScriptedMessages messages;
        Store store(folder.path(), messages);
        WindowPositionStore positions;
        SystemPrinter printer;
        MainFrame frame(store, positions, printer);
        frame.windows().add(QStringLiteral("BrowseZENDRL"), [](const WindowContext&) {
            return new TestWindow(QStringLiteral("BrowseZENDRL"), TestWindow::Closing::Allowed);
        });
        frame.start();
        frame.move(framePlace.topLeft());
        frame.resize(framePlace.size());
        QMdiSubWindow* browse = frame.startWindow(QStringLiteral("BrowseZENDRL"));
        // Nothing stored yet: the window opens in its designed size.
        QCOMPARE(browse->widget()->size(), QSize(240, 120));
        // The new place differs from the designed size of 240 by 120, so finding 320 by 200 later
        // can come from the stored values alone.
        browse->setGeometry(browsePlace);
        // A window that closes itself takes its sub-window along and keeps its place.
        browse->widget()->close();
        QTRY_VERIFY(frame.findChild<QMdiArea*>()->subWindowList().isEmpty());
        // The spy is set up before Exit is chosen, because finished() is expected during the
        // trigger itself and is counted straight after it.
        QSignalSpy finished(&frame, &MainFrame::finished);
        frameMenuItem(frame, {"&File", "E&xit"})->trigger();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!frame.isVisible());
    }
    // This reader is used again after the second session, where it has to see the value that
    // session wrote.
    const IniFile zndl(WindowPositionStore().path());
    QCOMPARE(zndl.value("Main", "Maximize"), QStringLiteral("No"));
    QCOMPARE(zndl.value("BrowseZENDRL", "Width"), QString::number(browsePlace.width()));

    test::ScriptedMessages messages;
    Store store(folder.path(), messages);
    WindowPositionStore positions;
    SystemPrinter printer;
    MainFrame frame(store, positions, printer);
    frame.windows().add(QStringLiteral("BrowseZENDRL"), [](const WindowContext&) {
        return new TestWindow(QStringLiteral("BrowseZENDRL"), TestWindow::Closing::Allowed);
    });
    frame.start();
    // Position and size are compared without the window manager's decorations entering the size,
    // just as move() and resize() set them.
    QCOMPARE(QRect(frame.pos(), frame.size()), framePlace);
    QMdiSubWindow* browse = frame.startWindow(QStringLiteral("BrowseZENDRL"));
    QCOMPARE(QRect(browse->pos(), browse->size()), browsePlace);

    // Maximised at the end: the next session opens maximised.
    frame.showMaximized();
    frame.close();
    QCOMPARE(zndl.value("Main", "Maximize"), QStringLiteral("Yes"));
    // A third frame on the same store and positions. The second is closed but still exists, so the
    // maximised state has to be stored at closing, not at destruction.
    MainFrame next(store, positions, printer);
    next.start();
    QVERIFY(next.isMaximized());
}

// Exit closes the windows that agree to it. The one that refuses stays, and with it the frame,
// which must not report that it has finished.
void tst_MainFrame::exitWaitsForAWindowThatStaysOpen()
{
    Fixture f;
    f.add(Procedure::BrowseZENDRL);
    f.add(Procedure::BrowseCategories, TestWindow::Closing::Refused);
    f.frame.show();
    f.frame.startWindow(QStringLiteral("BrowseZENDRL"));
    f.frame.startWindow(QStringLiteral("BrowseCategories"));
    QSignalSpy finished(&f.frame, &MainFrame::finished);
    frameMenuItem(f.frame, {"&File", "E&xit"})->trigger();
    QTRY_COMPARE(f.openWindows(), QStringList{"BrowseCategories"});
    QVERIFY(f.frame.isVisible());
    QCOMPARE(finished.size(), 0);
}

void tst_MainFrame::endOfSessionClosesEveryWindowWithoutAsking_data()
{
    QTest::addColumn<bool>("bySignal");
    QTest::newRow("SIGTERM") << true;
    QTest::newRow("session end") << false;
}

// Sets up what would hold back an ordinary exit, a window that refuses to close and an open modal
// About window, and expects the end of the session to get past both without a message.
void tst_MainFrame::endOfSessionClosesEveryWindowWithoutAsking()
{
    QFETCH(bool, bySignal);
#ifndef Q_OS_UNIX
    if (bySignal)
        QSKIP("SIGTERM is a Unix signal");
#endif
    Fixture f;
    f.add(Procedure::BrowseZENDRL);
    f.add(Procedure::BrowseCategories, TestWindow::Closing::Refused);
    f.frame.start();
    f.frame.startWindow(QStringLiteral("BrowseZENDRL"));
    f.frame.startWindow(QStringLiteral("BrowseCategories"));
    frameMenuItem(f.frame, {"&Help", "&About"})->trigger();
    QPointer<AboutWindow> about = f.frame.findChild<AboutWindow*>();
    QVERIFY(about && about->isVisible());
    QSignalSpy finished(&f.frame, &MainFrame::finished);

#ifdef Q_OS_UNIX
    // On Unix the else takes the direct call after the #endif as its branch, so a row uses either
    // the signal or the call. Elsewhere the call stands alone.
    if (bySignal)
        ::kill(::getpid(), SIGTERM);
    else
#endif
        f.frame.closeWithoutAsking();

    // A signal reaches the frame through the event loop, so the end is polled. The count of
    // exactly 1 also fails if the frame reports its end twice.
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(!f.frame.isVisible());
    QTRY_VERIFY(f.openWindows().isEmpty());
    QVERIFY(!about || !about->isVisible());
    QVERIFY(f.messages.shown().empty());
    // The frame's state is stored on this way out too, although nobody was asked.
    QCOMPARE(IniFile(f.positions.path()).value("Main", "Maximize"), QStringLiteral("No"));
}

void tst_MainFrame::aboutIsModalToTheFrame()
{
    Fixture f;
    f.frame.start();
    frameMenuItem(f.frame, {"&Help", "&About"})->trigger();
    // The trigger has returned with the window still open, so it does not run a loop of its own
    // and the test can go on to click.
    AboutWindow* about = f.frame.findChild<AboutWindow*>();
    QVERIFY(about && about->isVisible());
    QCOMPARE(about->windowTitle(), QStringLiteral("About"));
    QVERIFY(about->windowModality() != Qt::NonModal);
    QStringList texts;
    for (const QLabel* label : about->findChildren<QLabel*>())
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("Version 1.6c")));
    // Becomes null when the window is deleted, which shows that the button does more than hide it.
    QPointer<AboutWindow> watched(about);
    QTest::mouseClick(about->findChild<QPushButton*>(), Qt::LeftButton);
    QTRY_VERIFY(!watched);
}

void tst_MainFrame::helpContentsOpensTheHelpViewer()
{
    Fixture f;
    f.frame.show();
    QAction* contents = frameMenuItem(f.frame, {"&Help", "&Contents"});
    contents->trigger();
    // The viewer belongs to the frame, so it can be found among its children. The count further
    // down relies on this to show that no second viewer was made.
    HelpViewer* viewer = f.frame.findChild<HelpViewer*>();
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(viewer->browser().source(), QUrl(QStringLiteral("qrc:/help/index.html")));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Zendrel Help: Contents"));
    QVERIFY(viewer->browser().toPlainText().contains(QStringLiteral("Exporting the catalogue")));

    // Away from the contents, the item brings the same viewer back to them.
    viewer->browser().setSource(QUrl(QStringLiteral("qrc:/help/export.html")));
    contents->trigger();
    QCOMPARE(f.frame.findChildren<HelpViewer*>().size(), 1);
    QCOMPARE(viewer->browser().source(), QUrl(QStringLiteral("qrc:/help/index.html")));
}

void tst_MainFrame::printSetupChoosesTheProgramsPrinter()
{
    Fixture f;
    f.frame.show();
    frameMenuItem(f.frame, {"&File", "&Print Setup ..."})->trigger();
    // The print dialog, since it is the one that offers the printers as well as their paper.
    QPrintDialog* dialog = f.frame.findChild<QPrintDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Print Setup"));
    QVERIFY(dialog->windowModality() != Qt::NonModal);
    // The addresses are compared: the dialog must work on the program's own printer, not on a copy
    // whose settings would be lost.
    QCOMPARE(dialog->printer(), &f.printer.printer());
    QVERIFY(!dialog->testOption(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(dialog->testOption(QAbstractPrintDialog::PrintShowPageSize));
    // Kept to show that cancelling the dialog leaves the printer's page layout as it was.
    const QPageLayout before = f.printer.printer().pageLayout();
    dialog->reject();
    QCOMPARE(f.printer.printer().pageLayout(), before);
}

// The title is the heading expected as the whole text of one item on the report's first page, so
// it tells apart reports that would otherwise print the same single record.
void tst_MainFrame::reportItemsStartTheirReports_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("by Description") << QStringList{"&Reports", "Locations", "Print by Description"}
                                    << "URLs by Description";
    QTest::newRow("by Location") << QStringList{"&Reports", "Locations", "Print by Location"}
                                 << "URLs by Location";
    QTest::newRow("by Category") << QStringList{"&Reports", "Locations", "Print by Category"}
                                 << "URLs by Category";
    QTest::newRow("by Rating") << QStringList{"&Reports", "Locations", "Print by Rating"} << "URLs by Rating";
    QTest::newRow("by Keyword") << QStringList{"&Reports", "Locations", "Print by Keyword"}
                                << "URLs by Keyword";
    QTest::newRow("Categories") << QStringList{"&Reports", "Categories"} << "Categories";
}

// Uses the program's real windows in place of TestWindow, and runs each report twice: first on an
// empty store, where a message ends it, then with one record, where it ends in the preview.
void tst_MainFrame::reportItemsStartTheirReports()
{
    QFETCH(QStringList, path);
    QFETCH(QString, title);
    Fixture f;
    QueryBuilder queryBuilder;
    ProgramWindows windows(f.store, f.positions, queryBuilder, f.messages);
    windows.registerWith(f.frame.windows());
    f.frame.show();

    // Nothing to print yet: the report says so and its progress window goes.
    frameMenuItem(f.frame, path)->trigger();
    // The progress window is there as soon as the trigger returns and goes later, so the report
    // does its work from the event loop.
    QCOMPARE(f.openWindows(), QStringList{QStringLiteral("Report Progress...")});
    QTRY_VERIFY(f.openWindows().isEmpty());
    QCOMPARE(f.messages.captions(), QStringList{QStringLiteral("No Records")});

    // With a category and a location, the preview opens over the frame.
    f.store.categories().open();
    CategoryRecord news;
    news.category = QStringLiteral("News");
    // The category is stored before the location that names it. Both files are closed again before
    // the report is started.
    QCOMPARE(f.store.categories().fileManager().insert(news, InsertMode::Quiet), Outcome::Done);
    f.store.categories().close();
    f.store.locations().open();
    LocationRecord location;
    location.location = QStringLiteral("http://a.example/");
    location.description = QStringLiteral("A");
    location.category = QStringLiteral("News");
    QCOMPARE(f.store.locations().fileManager().insert(location, InsertMode::Quiet), Outcome::Done);
    f.store.locations().close();
    frameMenuItem(f.frame, path)->trigger();
    ReportPreview* preview = nullptr;
    QTRY_VERIFY((preview = f.frame.findChild<ReportPreview*>()) != nullptr);
    // By the time the preview exists the progress window must be gone. The preview is not a
    // sub-window, so the list of open windows is empty.
    QVERIFY(f.openWindows().isEmpty());
    // One location, or one category in the categories report, fits on a single page.
    QCOMPARE(preview->pages().size(), std::size_t(1));
    const auto& items = preview->pages().front().items;
    QVERIFY(std::any_of(items.begin(), items.end(), [&](const ReportItem& i) { return i.text == title; }));
    preview->close();
}

// A window stays open while it keeps unsaved work; otherwise every window closes, the damaged file is
// repaired, and the message says how many records came back.
void tst_MainFrame::repairItemClosesTheWindowsAndRepairs()
{
    Fixture f;
    {
        f.store.locations().open();
        CategoryRecord news;
        news.category = QStringLiteral("News");
        QCOMPARE(f.store.categories().fileManager().insert(news), Outcome::Done);
        for (int i = 0; i < 3; ++i) {
            LocationRecord url;
            url.location = QStringLiteral("http://site%1.example/").arg(i);
            url.category = QStringLiteral("News");
            QCOMPARE(f.store.locations().fileManager().insert(url), Outcome::Done);
        }
        f.store.locations().close();
    }
    const QString locations = f.folder.file(QStringLiteral("URL_L.TPS"));
    // The mark makes the file count as damaged, and isMarked() tells below whether a repair has
    // taken place.
    QVERIFY(DamageMark::mark(locations, QStringLiteral("met by a test")));
    f.add(Procedure::BrowseZENDRL, TestWindow::Closing::Refused);
    f.frame.show();
    f.frame.startWindow(QString::fromLatin1(Procedure::BrowseZENDRL));

    // The answer has to be ready before the item is chosen, since the question is asked on the way
    // to the repair.
    f.messages.answerNext(MessageAnswer::Yes);
    frameMenuItem(f.frame, {"&File", "&Repair Data Files"})->trigger();
    // Agreeing to the repair is not enough: the refusing window is still open, so the file keeps
    // its mark.
    QCOMPARE(f.openWindows().size(), 1);
    QVERIFY(DamageMark::isMarked(locations));

    f.add(Procedure::BrowseZENDRL);
    // Puts a plain label, which accepts closing, into the open sub-window, as if the unsaved work
    // had been dealt with. The maker registered just before covers a browse started from now on.
    f.frame.findChild<QMdiArea*>()->subWindowList().front()->setWidget(new QLabel);
    // Drops what the first attempt showed, so the count of 2 below means this attempt's question
    // and its closing report.
    f.messages.clear();
    f.messages.answerNext(MessageAnswer::Yes);
    frameMenuItem(f.frame, {"&File", "&Repair Data Files"})->trigger();
    QTRY_COMPARE(f.messages.shown().size(), std::size_t(2));
    QCOMPARE(f.messages.shown().back().caption, QStringLiteral("Repair Data Files"));
    QVERIFY2(f.messages.shown().back().text.contains(
                 QStringLiteral("URL_L.TPS: repaired, 3 of 3 records recovered")),
             qPrintable(f.messages.shown().back().text));
    QVERIFY(!DamageMark::isMarked(locations));
    // One locations browse is open at the end, so the user is not left with an empty frame after
    // the repair.
    QCOMPARE(f.openWindows(), QStringList{QString::fromLatin1(Procedure::BrowseZENDRL)});
}

QTEST_MAIN(tst_MainFrame)
#include "tst_MainFrame.moc"
