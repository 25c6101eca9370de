/*
 * Takes the application window from its constructor, which builds the menus, through start(),
 * which opens it, to closeEvent(), which ends it; m_stage records how far it has come and blocks
 * what no longer fits. Menu entries made by addItem() close the splash before they act, and those
 * made by addStartItem() end in startWindow(), which finds the procedure in the registry and puts
 * the new widget into a sub-window. Window events and a timer both lead to lookForOtherWriters(),
 * which decides by itself whether the timer goes on. A normal close can be refused by a
 * sub-window, while closeWithoutAsking() waits for nested event loops to end and then removes
 * whatever stays open.
 */
#include "gui/frame/MainFrame.h"

#include "engine/app/FrameSettings.h"
#include "engine/app/Startup.h"
#include "gui/common/HelpPages.h"
#include "gui/common/HelpViewer.h"
#include "gui/common/ModalWindow.h"
#include "gui/common/PagedListView.h"
#include "gui/common/Resources.h"
#include "gui/common/UndoMenuItems.h"
#include "gui/common/WindowMnemonics.h"
#include "gui/common/WindowPlacement.h"
#include "gui/frame/AboutWindow.h"
#include "gui/frame/SplashWindow.h"
#include "platform/Printer.h"
#include "platform/TerminationSignal.h"
#include "platform/WaitCursor.h"
#include "store/DataFileRepair.h"
#include "store/ProcedureNames.h"
#include "store/Store.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace zendrel {

namespace {

// While a message box's own event loop still runs, the windows are freed a moment later.
constexpr int kCloseRetryMilliseconds = 50;

} // namespace

// The store, the positions and the printer are kept by reference, so they must outlive the frame.
// The undo items have to exist before buildMenus() runs, because it adds them to the Edit menu.
MainFrame::MainFrame(Store& store, WindowPositionStore& positions, Printer& printer, WaitCursor* cursor,
                     QWidget* parent)
    : QMainWindow(parent), m_store(store), m_positions(positions), m_area(new QMdiArea(this)),
      m_printer(printer), m_cursor(cursor), m_undoItems(new UndoMenuItems(store.undo(), cursor, this)),
      m_otherWritersTimer(new QTimer(this))
{
    Resources::load();
    setWindowTitle(QStringLiteral("Zendrel"));
    setWindowIcon(QIcon(QString::fromLatin1(Resources::ProgramIcon)));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    // The active window's own Alt+letters come before the menu bar's.
    new WindowMnemonics(*m_area);
    // The first call creates the status bar, which gives the status tips of the menu entries a
    // place to appear.
    statusBar();
    buildMenus();
    // This size stands until start() applies a stored place or, when there is none, cuts it down
    // to the screen.
    resize(960, 680);

    // Only the interval is set here. lookForOtherWriters() starts and stops the timer, so it does
    // not tick before a list is in view.
    m_otherWritersTimer->setInterval(kOtherWritersLookMs);
    connect(m_otherWritersTimer, &QTimer::timeout, this, &MainFrame::lookForOtherWriters);
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* child) {
        // The area also signals a null window when no sub-window is active any more. Nothing is
        // done then; the timer's next tick finds out whether a list is still in view.
        if (child)
            lookForOtherWriters();
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            lookForOtherWriters();
    });
}

MainFrame::~MainFrame()
{
    // This serves a frame that is destroyed without having been closed. After closeEvent() the
    // hook is already gone and the second call changes nothing.
    removeSessionHook();
}

void MainFrame::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    addStartItem(file, QStringLiteral("&Import"), QString(), Procedure::ImportMain);
    addStartItem(file, QStringLiteral("&Clipboard Monitor"), QStringLiteral("Monitor clipboard for URLs..."),
                 Procedure::MonitorClipboard);
    addStartItem(file, QStringLiteral("&Export"), QStringLiteral("Export to HTML or  ASCII"),
                 Procedure::Export);
    addStartItem(file, QStringLiteral("&Merge URL databases"),
                 QStringLiteral("Import from Zendrel database in another directory"),
                 Procedure::ImportZENDRL);
    addItem(file, QStringLiteral("&Repair Data Files"),
            QStringLiteral("Recover the readable records of damaged data files"),
            [this] { repairDataFiles(); });
    file->addSeparator();
    addItem(file, QStringLiteral("&Print Setup ..."), QStringLiteral("Setup printer"),
            [this] { showPrintSetup(); });
    file->addSeparator();
    // Exit takes the same way as the close box, through closeEvent(), so a window with unsaved
    // work can still keep the program open.
    addItem(file, QStringLiteral("E&xit"), QStringLiteral("Exit this application"), [this] {
        close();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->menuAction()->setStatusTip(QStringLiteral("Undo and redo changes"));
    m_undoItems->addTo(*edit);
    // These two entries are not made by addItem(), so the closing of the splash has to be
    // connected to them separately.
    for (QAction* item : {m_undoItems->undoItem(), m_undoItems->redoItem()})
        connect(item, &QAction::triggered, this, &MainFrame::closeSplash);
    edit->addSeparator();
    addItem(edit, QStringLiteral("Read the List &Again"),
            QStringLiteral("Read the active window's list again"), [this] { readActiveListAgain(); })
        ->setShortcut(QKeySequence(Qt::Key_F5));

    QMenu* browse = menuBar()->addMenu(QStringLiteral("&Browse"));
    addStartItem(browse, QStringLiteral("&Locations"), QStringLiteral("Browse ZENDRL"),
                 Procedure::BrowseZENDRL);
    addStartItem(browse, QStringLiteral("&Categories"), QStringLiteral("Browse Categories"),
                 Procedure::BrowseCategories);
    browse->addSeparator();
    addStartItem(browse, QStringLiteral("Check Lin&ks..."),
                 QStringLiteral("Check that the locations' web addresses still answer"),
                 Procedure::CheckLinks);
    addStartItem(browse, QStringLiteral("Find &Duplicates..."),
                 QStringLiteral("Find locations that are the same page"), Procedure::FindDuplicates);

    QMenu* reports = menuBar()->addMenu(QStringLiteral("&Reports"));
    reports->menuAction()->setStatusTip(QStringLiteral("Report data"));
    QMenu* locations = reports->addMenu(QStringLiteral("Locations"));
    addStartItem(locations, QStringLiteral("Print by Description"),
                 QStringLiteral("Print ordered by Description"), Procedure::PrintByDescription);
    addStartItem(locations, QStringLiteral("Print by Location"),
                 QStringLiteral("Print ordered by Location key"), Procedure::PrintByLocation);
    addStartItem(locations, QStringLiteral("Print by Category"),
                 QStringLiteral("Print ordered by Category key"), Procedure::PrintByCategory);
    addStartItem(locations, QStringLiteral("Print by Rating"), QStringLiteral("Print ordered by Rating key"),
                 Procedure::PrintByRating);
    addStartItem(locations, QStringLiteral("Print by Keyword"),
                 QStringLiteral("Print ordered by Keyword key"), Procedure::PrintByKeyword);
    addStartItem(reports, QStringLiteral("Categories"), QStringLiteral("Print ordered by Category key"),
                 Procedure::PrintCategories);

    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    window->menuAction()->setStatusTip(QStringLiteral("Create and Arrange windows"));
    addItem(window, QStringLiteral("T&ile"), QStringLiteral("Make all open windows visible"),
            [this] { m_area->tileSubWindows(); });
    addItem(window, QStringLiteral("&Cascade"), QStringLiteral("Stack all open windows"),
            [this] { m_area->cascadeSubWindows(); });
    addItem(window, QStringLiteral("&Arrange Icons"), QStringLiteral("Align all window icons"),
            [this] { arrangeIcons(); });
    // The window entries are rebuilt each time the menu is about to open, so their titles, numbers
    // and check mark fit the windows open at that moment.
    connect(window, &QMenu::aboutToShow, this, [this, window] { fillWindowList(window); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->menuAction()->setStatusTip(QStringLiteral("Windows Help"));
    addItem(help, QStringLiteral("&Contents"), QStringLiteral("View the contents of the help file"),
            [this] { showHelpPage(HelpPages::contents()); });
    // F1 works in every window of the program, those outside the frame's own window included.
    QAction* windowHelp = addItem(help, QStringLiteral("Help on the Active &Window"),
                                  QStringLiteral("View the help page of the window you are working in"),
                                  [this] { showHelpPage(HelpPages::pageOf(activeHelpKeyword())); });
    windowHelp->setShortcut(QKeySequence::HelpContents);
    windowHelp->setShortcutContext(Qt::ApplicationShortcut);
    help->addSeparator();
    addItem(help, QStringLiteral("&About"), QStringLiteral("About This Program"), [this] { showAbout(); });
}

// Makes one menu entry and wraps its work so that the splash closes first, whether the entry is
// chosen by mouse, key or shortcut. The action is returned so that the caller can give it a
// shortcut or a check mark.
QAction* MainFrame::addItem(QMenu* menu, const QString& text, const QString& message,
                            std::function<void()> carryOut)
{
    QAction* action = menu->addAction(text);
    action->setStatusTip(message);
    connect(action, &QAction::triggered, this, [this, carryOut = std::move(carryOut)] {
        closeSplash();
        carryOut();
    });
    return action;
}

QAction* MainFrame::addStartItem(QMenu* menu, const QString& text, const QString& message,
                                 const char* procedure)
{
    // The lambda holds its own copy of the name and looks it up only when the entry is chosen.
    // That is why windows can be registered after the constructor has built the menus.
    const QString name = QString::fromLatin1(procedure);
    return addItem(menu, text, message, [this, name] { startWindow(name); });
}

// The first half of the repair: it gets the windows closed and then leaves the work to
// repairWithEveryWindowClosed(), which runs from the event loop. An answer other than Yes leaves
// everything as it was, and with no window open nothing is asked.
void MainFrame::repairDataFiles()
{
    MessageService& messages = m_store.reporter().messageService();
    if (!m_area->subWindowList().isEmpty()) {
        if (messages.show(MessageLevel::Question, QStringLiteral("Repair Data Files"),
                          QStringLiteral("Every window closes before the data files are repaired. Close "
                                         "them and repair?")) != MessageAnswer::Yes)
            return;
        m_area->closeAllSubWindows();
        // A window that keeps unsaved work open stops the repair.
        if (!m_area->subWindowList().isEmpty())
            return;
    }
    // The closed windows let go of their files once their deletion has run.
    QTimer::singleShot(0, this, &MainFrame::repairWithEveryWindowClosed);
}

void MainFrame::repairWithEveryWindowClosed()
{
    MessageService& messages = m_store.reporter().messageService();
    // A handle that is still there means the engine has a file open, and replacing files under it
    // must not happen. The repair stops here with the windows already closed.
    if (m_store.engine().handle()) {
        messages.show(MessageLevel::Notice, QStringLiteral("Repair Data Files"),
                      QStringLiteral("A data file is still in use; close every window and try again."));
        return;
    }
    if (m_cursor)
        m_cursor->show();
    const std::vector<DataFileRepair::Repaired> repaired = DataFileRepair(m_store.dataFolder()).run();
    if (m_cursor)
        m_cursor->restore();
    // The steps name records of the files that went.
    m_store.undo().clear();
    // One line is shown for each repaired file; an empty list gives the text that nothing needed
    // repair.
    QStringList lines;
    for (const DataFileRepair::Repaired& r : repaired)
        lines << DataFileRepair::describe(r);
    messages.show(MessageLevel::Notice, QStringLiteral("Repair Data Files"),
                  lines.isEmpty() ? DataFileRepair::nothingToRepair() : lines.join(QLatin1Char('\n')));
    // The locations browse opens whether or not a file was repaired, so that the user is not left
    // with an empty frame after the windows were closed.
    startWindow(QString::fromLatin1(Procedure::BrowseZENDRL));
}

void MainFrame::start()
{
    // The result is kept for the export window, which receives it through frameBodyTags() when it
    // is created.
    m_frameBodyTags = FrameSettings().applyAtStart();
    // The place is applied before the frame is shown, so that it opens where it was left. At the first
    // start it opens at the program's size where the screen has room for it.
    const WindowEntry place = m_positions.restore(QString::fromLatin1(Procedure::Main));
    // Each side is limited on its own: on a screen with 1280 x 640 free, the default 960 x 680
    // becomes 960 x 640.
    if (!place.geometry && screen())
        resize(size().boundedTo(screen()->availableGeometry().size()));
    WindowPlacement::apply(*this, place);
    show();
    // Its decoration is known once it is shown (a moment later with some window managers): with it,
    // the frame is whole on its screen.
    WindowPlacement::fitOnItsScreen(*this);
    QTimer::singleShot(0, this, [this] { WindowPlacement::fitOnItsScreen(*this); });
    m_opened = true;
    installSessionHook();

    // Until this point the stage is Starting, so activation events that arrive while the frame is
    // being shown do not look at the data files. The splash comes after it because its closing
    // opens the browse only in the Running stage.
    m_stage = Stage::Running;
    m_splash = new SplashWindow(QString::fromLatin1(Startup::kProgramVersion), this, this);
    // The splash needs its final size before it can be centred. With a 960 x 680 frame at (100,
    // 100) and a 400 x 300 splash, the centre (579, 439) less (199, 149) places it at (380, 290).
    m_splash->adjustSize();
    m_splash->move(frameGeometry().center() - m_splash->rect().center());
    m_splash->show();
}

// Makes a new window at each call, even when one of the same procedure is already open. The
// context hands the frame to the factory, and the procedure's name also serves as the section name
// for the window's position.
QMdiSubWindow* MainFrame::startWindow(const QString& procedure)
{
    const WindowRegistry::Entry* entry = m_windows.find(procedure);
    if (!entry) {
        MessageArgs args;
        args.message = procedure;
        m_store.reporter().report(Message::ProcedureNotDefined, args);
        return nullptr;
    }
    return addChild(entry->create(WindowContext{m_store, m_positions, *this}), procedure, entry->position);
}

MdiChild* MainFrame::addChild(QWidget* window, const QString& section, PositionMode mode)
{
    auto* child = new MdiChild(*m_area, window, m_positions, section, mode);
    child->show();
    // The new window may be the first one with a list, and this look is what sets the timer going
    // for it.
    lookForOtherWriters();
    return child;
}

bool MainFrame::event(QEvent* event)
{
    if (event->type() == QEvent::Type(SplashWindow::kClosedEvent)) {
        // A splash that closes together with the frame finds the stage Closed, so no browse is
        // started in a frame that is going away.
        if (m_stage == Stage::Running)
            startWindow(QString::fromLatin1(Procedure::BrowseZENDRL));
        return true;
    }
    // A state change covers minimising and restoring the frame: the first makes the look stop the
    // timer, the second starts it again.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowStateChange)
        lookForOtherWriters();
    return QMainWindow::event(event);
}

void MainFrame::closeSplash()
{
    // Remembered until the first menu choice, even when the splash has already gone by itself.
    if (m_splash)
        m_splash->close();
    // Once this is cleared, later menu choices find nothing to close. The pointer is a QPointer,
    // so it also reads null if the splash has been deleted in the meantime.
    m_splash = nullptr;
}

void MainFrame::readActiveListAgain()
{
    QMdiSubWindow* child = m_area->activeSubWindow();
    if (!child)
        return;
    // The list that has the focus, else the window's first.
    auto* list = qobject_cast<PagedListView*>(QApplication::focusWidget());
    // A focused list counts only inside the active sub-window; one in a separate window gives way
    // to the first list found here. A window without a list is left alone.
    if (!list || !child->isAncestorOf(list))
        list = child->findChild<PagedListView*>();
    if (list)
        list->reloadInPlace();
}

// A sub-window counts when it is shown, not minimised and holds a list at any depth. One that is
// merely covered by others still counts, because Qt reports it as visible.
bool MainFrame::listInView() const
{
    if (isMinimized() || !isVisible())
        return false;
    const QList<QMdiSubWindow*> children = m_area->subWindowList();
    return std::any_of(children.begin(), children.end(), [](const QMdiSubWindow* child) {
        return child->isVisible() && !child->isMinimized() && child->findChild<PagedListView*>();
    });
}

void MainFrame::lookForOtherWriters()
{
    // With no list in view the timer stops itself here. A later activation, state change or new
    // window calls this method again and restarts it.
    if (m_stage != Stage::Running || !listInView()) {
        m_otherWritersTimer->stop();
        return;
    }
    // Cheap when nothing changed: a look at each open file's data version.
    m_store.lookForOtherWriters();
    // Starting a running timer would begin its interval anew, so frequent window events could keep
    // pushing the next tick back. The check lets the current interval run out.
    if (!m_otherWritersTimer->isActive())
        m_otherWritersTimer->start();
}

void MainFrame::fillWindowList(QMenu* menu)
{
    // Deleting an action also takes it out of the menu, the separator included. The list must be
    // cleared at once, or the next opening would delete the same actions again.
    qDeleteAll(m_windowListActions);
    m_windowListActions.clear();
    const QList<QMdiSubWindow*> children = m_area->subWindowList();
    if (children.isEmpty())
        return;
    m_windowListActions << menu->addSeparator();
    int number = 0;
    for (QMdiSubWindow* child : children) {
        ++number;
        // Only the first nine windows get a number key: the ninth reads "&9 Title", the tenth "10
        // Title" without a mnemonic.
        const QString text = number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(child->windowTitle())
                                         : QStringLiteral("%1 %2").arg(number).arg(child->windowTitle());
        // The window may be freed between the opening of the menu and the choice; the guarded
        // pointer then reads null and the choice does nothing.
        QPointer<QMdiSubWindow> target(child);
        QAction* action = addItem(menu, text, QString(), [this, target] {
            if (target)
                m_area->setActiveSubWindow(target);
        });
        action->setCheckable(true);
        action->setChecked(child == m_area->activeSubWindow());
        m_windowListActions << action;
    }
}

// In an area of 500 x 400, three icons of 200 x 30 go to (0, 370), (200, 370) and, as 400 + 200
// exceeds 500, to (0, 340) in the next row up.
void MainFrame::arrangeIcons()
{
    // Minimised windows line up along the bottom of the area, from the left, row above row.
    const QRect area = m_area->viewport()->rect();
    int x = 0;
    // QRect::bottom() is the last line inside the area, so one more gives the edge on which the
    // lowest row stands.
    int y = area.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* child : m_area->subWindowList()) {
        if (!child->isMinimized())
            continue;
        const QSize size = child->size();
        // The test for x > 0 lets an icon wider than the whole area stay in the row it begins,
        // instead of leaving an empty row below it.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        if (x == 0)
            rowHeight = size.height();
        child->move(x, y - size.height());
        x += size.width();
        // The tallest icon sets the height of the row, so the row above clears all of them.
        rowHeight = std::max(rowHeight, size.height());
    }
}

void MainFrame::showPrintSetup()
{
    m_printer.setUp(this);
}

QString MainFrame::activeHelpKeyword() const
{
    // The window that has the keyboard: a window of its own, else the frame's active sub-window.
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        focus = QApplication::activeWindow();
    if (focus && focus->window() == this) {
        // The focus can be in the frame but outside the active sub-window, on the menu bar for
        // instance. The sub-window is then taken, since that is where the user works.
        if (QMdiSubWindow* child = m_area->activeSubWindow(); child && !child->isAncestorOf(focus))
            focus = child;
    }
    const QString keyword = HelpPages::keywordOf(focus);
    return keyword.isEmpty() ? QString::fromLatin1(Procedure::Main) : keyword;
}

void MainFrame::showHelpPage(const QUrl& page)
{
    // One viewer is made at the first request and reused afterwards. If it has been freed since,
    // the guarded pointer is null and a new one is made.
    if (!m_help)
        m_help = new HelpViewer(HelpPages::contents(), this);
    m_help->showPage(page);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void MainFrame::showAbout()
{
    auto* about = new AboutWindow(QString::fromLatin1(Startup::kProgramVersion), this);
    // open() makes the window modal and returns at once, so no nested event loop runs here.
    about->open();
}

void MainFrame::installSessionHook()
{
    m_termination = std::make_unique<TerminationSignal>();
    connect(m_termination.get(), &TerminationSignal::requested, this, &MainFrame::closeWithoutAsking);
    // The session may end: nothing is asked, and the windows close once the request has been answered.
    m_sessionEnd = connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
        QMetaObject::invokeMethod(this, &MainFrame::closeWithoutAsking, Qt::QueuedConnection);
    });
}

void MainFrame::removeSessionHook()
{
    disconnect(m_sessionEnd);
    m_termination.reset();
}

void MainFrame::closeWithoutAsking()
{
    if (m_stage == Stage::Closed)
        return;
    // The mode is set before any window closes and is not set back, so closeEvent() will skip its
    // own round of closing, in which a sub-window could refuse.
    m_closeMode = CloseMode::WithoutAsking;
    finishClosingWithoutAsking();
}

// Can run several times for one request: while a nested event loop is on the stack it arms a timer
// and returns, and each new run starts from the top. The stage is checked first because the frame
// may have closed between two runs.
void MainFrame::finishClosingWithoutAsking()
{
    if (m_stage == Stage::Closed)
        return;
    // The windows modal to their callers end first, dropping what they hold unsaved: nothing is asked.
    ModalWindow::abandonAll();
    // Windows modal to the frame (About, a message box) end next, so that the event loops they run
    // come to an end before windows go.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget == this || !widget->isVisible() || !widget->isModal())
            continue;
        // Rejecting a dialog makes a waiting exec() return as if the user had cancelled, so its
        // caller takes the path on which nothing was confirmed.
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            dialog->reject();
        else
            widget->close();
    }
    // Level 1 is the program's own loop. At level 2 some exec() is still waiting further up the
    // stack, and the code behind it may use windows that would be freed below.
    if (QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(kCloseRetryMilliseconds, this, &MainFrame::finishClosingWithoutAsking);
        return;
    }
    for (QMdiSubWindow* child : m_area->subWindowList()) {
        if (child->close())
            continue;
        // A window that would rather stay open goes all the same.
        m_area->removeSubWindow(child);
        // A sub-window taken out of the area has no parent left to free it, so it is hidden now
        // and deleted once control is back in the event loop.
        child->hide();
        child->deleteLater();
    }
    close();
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    // A repeated close is accepted without further work, so the place is stored and finished() is
    // emitted only once.
    if (m_stage == Stage::Closed) {
        event->accept();
        return;
    }
    // The place is read while the frame still stands as the user left it, but is stored only after
    // no sub-window has refused to close.
    const WindowEntry place = WindowPlacement::read(*this);
    if (m_closeMode == CloseMode::Asking) {
        m_area->closeAllSubWindows();
        if (!m_area->subWindowList().isEmpty()) {
            event->ignore();
            return;
        }
    }
    // The stage changes before the timer stops and the splash closes, so that nothing these steps
    // set off can start a window or restart the looking.
    m_stage = Stage::Closed;
    m_otherWritersTimer->stop();
    removeSessionHook();
    if (m_splash)
        m_splash->close();
    if (m_help)
        m_help->close();
    // A frame that start() never opened has only its default size, which would overwrite the place
    // kept from an earlier run.
    if (m_opened)
        m_positions.store(QString::fromLatin1(Procedure::Main), place);
    event->accept();
    // The desktop program does not quit when its last window closes; this signal is what ends its
    // event loop.
    emit finished();
}

} // namespace zendrel
