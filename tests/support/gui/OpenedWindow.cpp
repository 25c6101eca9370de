/*
 * Prepares the files a run reads, shows the frame, starts a procedure, and then plays the steps
 * one by one from the window reached so far. Some steps act inside that window or move to one that
 * is named; a plain button text, "menu:" or "key:" step has to bring up a different active window
 * within the wait. The first thing that goes wrong is put in `failure` and ends the constructor,
 * and `window` is set only at its very end, so it stays null after a failure. The destructor
 * closes the frame and puts HOME back.
 */
#include "support/gui/OpenedWindow.h"

#include "gui/common/ProgressWindow.h"
#include "gui/common/WindowPlacement.h"
#include "platform/IniFile.h"
#include "platform/SettingsLocation.h"
#include "support/BrowserFixtures.h"
#include "support/gui/FrameMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QTabBar>
#include <QtTest>

namespace zendrel::test {

namespace {

// How long a step waits for its window.
constexpr int kStepWaitMs = 3000;

// Looks through the tab bars at any depth and takes the first visible one with a tab of exactly
// this text.
bool chooseTab(QWidget& window, const QString& text)
{
    for (QTabBar* bar : window.findChildren<QTabBar*>())
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == text && bar->isVisible()) {
                bar->setCurrentIndex(i);
                return true;
            }
    return false;
}

// Hidden and disabled buttons are passed over, so null can also mean that the button is not ready
// yet; a caller may ask again.
QAbstractButton* buttonIn(QWidget& window, const QString& text)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->text() == text && button->isVisible() && button->isEnabled())
            return button;
    return nullptr;
}

// The window the user works in now: a window of its own, else the frame's active sub-window's.
QWidget* activeWindow(MainFrame& frame)
{
    // Dialogs and other top-level windows come first. When the frame itself is active, or no
    // window is, the answer is the content of the active sub-window, not its MDI shell.
    QWidget* active = QApplication::activeWindow();
    if (active && active != &frame)
        return active;
    QMdiSubWindow* child = frame.area().activeSubWindow();
    return child ? child->widget() : nullptr;
}

// Types `value` into the field of the label with the text `label`.
bool fillField(QWidget& window, const QString& label, const QString& value)
{
    for (QLabel* l : window.findChildren<QLabel*>()) {
        // The label leads to its field through its buddy, so a label without one is skipped even
        // when its text matches.
        if (l->text() != label || !l->buddy())
            continue;
        // A combo box that is not editable is no match, and the search goes on with the next
        // label.
        if (auto* box = qobject_cast<QComboBox*>(l->buddy()); box && box->isEditable()) {
            box->setEditText(value);
            return true;
        }
        if (auto* entry = qobject_cast<QLineEdit*>(l->buddy())) {
            entry->setText(value);
            return true;
        }
    }
    return false;
}

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    // A short write counts as a failure too.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

void focusFirstControl(QWidget& window)
{
    // Focus already inside the window is left where it is. The window itself does not count as
    // inside, as isAncestorOf is false for the widget itself.
    QWidget* focus = QApplication::focusWidget();
    if (focus && window.isAncestorOf(focus))
        return;
    // Takes the first usable control in the order of the child objects, which need not be the tab
    // order.
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

} // namespace

OpenedWindow::OpenedWindow(const QString& procedure, const QStringList& steps)
{
    data.addLocation(QStringLiteral("http://one.example/"), QStringLiteral("News"), QStringLiteral("One"));
    // What the import and the favourites loader read.
    const QString favourites = data.folder.file(QStringLiteral("Favorites"));
    // The tests run in order and stop at the first failure, so the folder exists before Top.url is
    // written into it.
    if (!writeFile(data.folder.file(QStringLiteral("links.htm")),
                   "<H3>Sport</H3>\n<DT><A HREF=\"http://two.example/\">Two</A>\n") ||
        !QDir().mkpath(favourites) ||
        !writeFile(favourites + QStringLiteral("/Top.url"),
                   "[InternetShortcut]\r\nURL=http://top.example/\r\n") ||
        !IniFile(settingsFile(QLatin1String(kProgramSettingsFile)))
             .setValue(QStringLiteral("Settings"), QStringLiteral("Favorites"), favourites)) {
        failure = QStringLiteral("the files to read could not be written");
        return;
    }
    // The web browsers' profiles are looked for in the home folder.
    const QString home = data.folder.file(QStringLiteral("home"));
    if (!writeBrowserHome(home)) {
        failure = QStringLiteral("the browser profiles could not be written");
        return;
    }
    // The old value is kept only if there was one, which lets the destructor tell restoring HOME
    // from removing it.
    if (qEnvironmentVariableIsSet("HOME"))
        m_home = qgetenv("HOME");
    // Stays false when an earlier step failed, and the destructor then leaves HOME alone.
    m_homeChanged = true;
    qputenv("HOME", QFile::encodeName(home));
    // At its first-start size, as the program opens it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        frame.resize(frame.size().boundedTo(screen->availableGeometry().size()));
    frame.show();
    WindowPlacement::fitOnItsScreen(frame);
    frame.activateWindow();
    // The steps find their window through the active window, so they cannot start before the frame
    // is active.
    if (!QTest::qWaitForWindowActive(&frame)) {
        failure = QStringLiteral("the frame did not become active");
        return;
    }
    QMdiSubWindow* child = frame.startWindow(procedure);
    if (!child) {
        failure = QStringLiteral("no window for ") + procedure;
        return;
    }
    // Makes the started window the one activeWindow() answers with while the frame is active.
    frame.area().setActiveSubWindow(child);
    QWidget* current = child->widget();
    for (const QString& step : steps) {
        if (step == QLatin1String("hold")) {
            // The hold lasts from here on, so this step has to stand before the one that starts
            // the run to be held.
            m_hold = std::make_unique<ProgressHold>();
            continue;
        }
        if (step.startsWith(QLatin1String("field:"))) {
            // The first "=" parts label from value, and later ones belong to the value:
            // "field:&File={data}/a=b" gives the label "&File" and the value "{data}/a=b", in
            // which "{data}" then becomes the data folder's path.
            const QString label = step.mid(6).section(QLatin1Char('='), 0, 0);
            QString value = step.section(QLatin1Char('='), 1);
            value.replace(QLatin1String("{data}"), data.folder.path());
            if (!fillField(*current, label, value)) {
                failure = QStringLiteral("no field ") + step;
                return;
            }
            continue;
        }
        if (step.startsWith(QLatin1String("check:"))) {
            // Unlike a plain button step, this one does not wait for the button and expects no
            // window to open.
            QAbstractButton* button = buttonIn(*current, step.mid(6));
            if (!button) {
                failure = QStringLiteral("no button ") + step;
                return;
            }
            button->click();
            continue;
        }
        if (step == QLatin1String("caller")) {
            // Goes back to the window that opened this modal one, without closing or activating
            // anything.
            auto* modal = qobject_cast<ModalWindow*>(current);
            if (!modal || !modal->caller()) {
                failure = QStringLiteral("no caller of ") + current->windowTitle();
                return;
            }
            current = modal->caller();
            continue;
        }
        if (step == QLatin1String("progress") || step.startsWith(QLatin1String("window:"))) {
            // Of use only for "window:", whose prefix is seven characters long; "progress" goes by
            // the window's type instead.
            const QString title = step.mid(7);
            const auto reached = [&] {
                QWidget* active = activeWindow(frame);
                if (!active)
                    return false;
                return step == QLatin1String("progress") ? qobject_cast<ProgressWindow*>(active) != nullptr
                                                         : active->windowTitle() == title;
            };
            // This waits for a particular window, not for a change, so it also succeeds at once
            // when that window is already active.
            if (!QTest::qWaitFor(reached, kStepWaitMs)) {
                failure = step + QStringLiteral(" did not open");
                return;
            }
            current = activeWindow(frame);
            continue;
        }
        if (step.startsWith(QLatin1String("tab:"))) {
            if (!chooseTab(*current, step.mid(4))) {
                failure = QStringLiteral("no tab ") + step;
                return;
            }
            continue;
        }
        // Kept to tell a newly opened window from the one the step was made in.
        QWidget* before = current;
        if (step.startsWith(QLatin1String("menu:"))) {
            // The path is split at "/": "menu:&Help/&About" becomes {"&Help", "&About"}.
            if (QAction* item = frameMenuItem(frame, step.mid(5).split(QLatin1Char('/'))))
                item->trigger();
            else {
                failure = QStringLiteral("no menu item ") + step;
                return;
            }
        } else if (step.startsWith(QLatin1String("key:"))) {
            // The key goes to the application's focus widget, so the focus has to be in the
            // current window first. Only the key itself is sent, without modifiers.
            focusFirstControl(*current);
            QTest::keyClick(QApplication::focusWidget(), QKeySequence(step.mid(4))[0].key());
        } else if (QAbstractButton* button = nullptr; QTest::qWaitFor(
                       [&] { return (button = buttonIn(*current, step)) != nullptr; }, kStepWaitMs)) {
            // (A window still filling itself in enables its buttons a moment after it shows.)
            button->click();
        } else {
            failure = QStringLiteral("no button ") + step;
            return;
        }
        // An open window may become active a little later than the click returns, so the change is
        // waited for.
        const bool opened = QTest::qWaitFor(
            [&] { return activeWindow(frame) && activeWindow(frame) != before; }, kStepWaitMs);
        // Asked again after the wait, as the active window may have changed or gone since the
        // condition held.
        current = activeWindow(frame);
        if (!opened || !current || current == before) {
            failure = step + QStringLiteral(" opened nothing");
            return;
        }
    }
    focusFirstControl(*current);
    window = current;
}

OpenedWindow::~OpenedWindow()
{
    // Whatever a step opened closes with the frame; nothing is asked.
    data.messages.clear();
    // HOME is put back only after the frame has closed, so its windows see the test's home folder
    // to the end.
    frame.closeWithoutAsking();
    if (m_homeChanged && m_home)
        qputenv("HOME", *m_home);
    else if (m_homeChanged)
        qunsetenv("HOME");
}

} // namespace zendrel::test
