#pragma once

#include "engine/export/ExportOptions.h"
#include "gui/frame/WindowRegistry.h"

#include <QMainWindow>
#include <QMetaObject>
#include <QPointer>

#include <functional>
#include <memory>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;

namespace zendrel {

class HelpViewer;
class Printer;
class SplashWindow;
class TerminationSignal;
class UndoMenuItems;
class WaitCursor;

// The application window: an MDI frame whose menus start every other window. Every menu item shows
// its message in the status line while it is highlighted. The Edit menu undoes and redoes the
// catalogue's changes (UndoMenuItems). While a list window is open and not minimised, the frame looks
// about once a second for changes that another process committed to the catalogue, and at once when
// the program's window or one of its windows becomes active; the change notice tells the lists.
//
// Call order: make the frame, add the windows to windows(), then start(). start() applies the start
// settings (FrameSettings), opens the frame where zndl.INI section "Main" puts it, installs the
// end-of-session hook (session end and SIGTERM close every window without asking) and shows the
// splash window, whose closing starts the locations browse. The first menu choice closes the splash.
// When the frame has closed it stores its place and emits finished(); the program then ends.
class MainFrame : public QMainWindow
{
    Q_OBJECT

public:
    // How often the frame looks for other processes' changes while a list is in view.
    static constexpr int kOtherWritersLookMs = 1000;

    // "&Print Setup ..." sets up `printer`, which outlives the frame; `cursor`, when there is one, is
    // the wait cursor shown while a change is undone or redone.
    MainFrame(Store& store, WindowPositionStore& positions, Printer& printer, WaitCursor* cursor = nullptr,
              QWidget* parent = nullptr);
    ~MainFrame() override;

    WindowRegistry& windows() { return m_windows; }
    Store& store() { return m_store; }
    QMdiArea& area() { return *m_area; }
    UndoMenuItems& undoItems() { return *m_undoItems; }
    QTimer& otherWritersTimer() { return *m_otherWritersTimer; }
    // The frame set's body tags that exports write, as the start settings give them.
    FrameBodyTags frameBodyTags() const { return m_frameBodyTags; }

    QPointer<HelpViewer> helpViewer() const { return m_help; }

    void start();
    // Opens a new window of the procedure in a sub-window and returns at once; when the procedure has
    // no window, shows message 24 and returns nullptr.
    QMdiSubWindow* startWindow(const QString& procedure);
    // Shows a window that another window opens as a sub-window of the frame.
    MdiChild* addChild(QWidget* window, const QString& section, PositionMode mode);
    // The end of the desktop session: every window closes without asking, then the frame.
    void closeWithoutAsking();

signals:
    void finished();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Stage
    {
        Starting,
        Running,
        Closed
    };
    enum class CloseMode
    {
        Asking,
        WithoutAsking
    };

    void buildMenus();
    QAction* addItem(QMenu* menu, const QString& text, const QString& message,
                     std::function<void()> carryOut);
    QAction* addStartItem(QMenu* menu, const QString& text, const QString& message, const char* procedure);
    void closeSplash();
    // Looks for other processes' changes now, and keeps looking while a list window is in view.
    void lookForOtherWriters();
    bool listInView() const;
    // F5: the active window's list read again, its highlight and place kept.
    void readActiveListAgain();
    void fillWindowList(QMenu* menu);
    void arrangeIcons();
    void showPrintSetup();
    // File > Repair Data Files: every window closes first (so that no file is open while it is
    // replaced), then the damaged files are repaired and what came back is said.
    void repairDataFiles();
    void repairWithEveryWindowClosed();
    // The help keyword of the window the user works in; the frame's own when no window has one.
    QString activeHelpKeyword() const;
    void showHelpPage(const QUrl& page);
    void showAbout();
    void installSessionHook();
    void removeSessionHook();
    void finishClosingWithoutAsking();

    Store& m_store;
    WindowPositionStore& m_positions;
    WindowRegistry m_windows;
    QMdiArea* m_area;
    Printer& m_printer;
    WaitCursor* m_cursor = nullptr;
    UndoMenuItems* m_undoItems = nullptr;
    QTimer* m_otherWritersTimer = nullptr;
    QPointer<SplashWindow> m_splash;
    QPointer<HelpViewer> m_help;
    std::unique_ptr<TerminationSignal> m_termination;
    QMetaObject::Connection m_sessionEnd;
    QList<QAction*> m_windowListActions;
    Stage m_stage = Stage::Starting;
    CloseMode m_closeMode = CloseMode::Asking;
    bool m_opened = false;
    FrameBodyTags m_frameBodyTags = FrameBodyTags::With;
};

} // namespace zendrel
