#include "support/gui/OpenedWindow.h"

#include "gui/common/WindowPlacement.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QtTest>

namespace zendrel::test {

namespace {

// How long a step waits for its window.
constexpr int kStepWaitMs = 3000;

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
    QWidget* active = QApplication::activeWindow();
    if (active && active != &frame)
        return active;
    QMdiSubWindow* child = frame.area().activeSubWindow();
    return child ? child->widget() : nullptr;
}

// The frame's menu item at a path such as {"&Help", "&About"}.
QAction* menuItem(MainFrame& frame, const QStringList& path)
{
    QList<QAction*> actions = frame.menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& text : path) {
        found = nullptr;
        for (QAction* action : actions)
            if (action->text() == text)
                found = action;
        if (!found)
            return nullptr;
        if (found->menu())
            actions = found->menu()->actions();
    }
    return found;
}

void focusFirstControl(QWidget& window)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && window.isAncestorOf(focus))
        return;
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
    // At its first-start size, as the program opens it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        frame.resize(frame.size().boundedTo(screen->availableGeometry().size()));
    frame.show();
    WindowPlacement::fitOnItsScreen(frame);
    frame.activateWindow();
    if (!QTest::qWaitForWindowActive(&frame)) {
        failure = QStringLiteral("the frame did not become active");
        return;
    }
    QMdiSubWindow* child = frame.startWindow(procedure);
    if (!child) {
        failure = QStringLiteral("no window for ") + procedure;
        return;
    }
    frame.area().setActiveSubWindow(child);
    QWidget* current = child->widget();
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1String("tab:"))) {
            if (!chooseTab(*current, step.mid(4))) {
                failure = QStringLiteral("no tab ") + step;
                return;
            }
            continue;
        }
        QWidget* before = current;
        if (step.startsWith(QLatin1String("menu:"))) {
            if (QAction* item = menuItem(frame, step.mid(5).split(QLatin1Char('/'))))
                item->trigger();
            else {
                failure = QStringLiteral("no menu item ") + step;
                return;
            }
        } else if (step.startsWith(QLatin1String("key:"))) {
            focusFirstControl(*current);
            QTest::keyClick(QApplication::focusWidget(), QKeySequence(step.mid(4))[0].key());
        } else if (QAbstractButton* button = buttonIn(*current, step)) {
            button->click();
        } else {
            failure = QStringLiteral("no button ") + step;
            return;
        }
        const bool opened = QTest::qWaitFor(
            [&] { return activeWindow(frame) && activeWindow(frame) != before; }, kStepWaitMs);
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
    frame.closeWithoutAsking();
}

} // namespace zendrel::test
