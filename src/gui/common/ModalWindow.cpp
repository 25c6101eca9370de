#include "gui/common/ModalWindow.h"

#include "gui/common/AccessibleNames.h"
#include "gui/common/HelpPages.h"
#include "gui/common/WindowPlacement.h"
#include "platform/WindowPositionStore.h"

#include <algorithm>

namespace zendrel {

namespace {

// The open modal windows inside `widget`, the ones they opened before them.
QList<ModalWindow*> openWindowsIn(QWidget& widget)
{
    // findChildren lists a window before the windows inside it.
    QList<ModalWindow*> windows = widget.findChildren<ModalWindow*>();
    std::reverse(windows.begin(), windows.end());
    // A finished window remains a child until its deferred deletion, so it has to be filtered out
    // here.
    windows.removeIf([](const ModalWindow* window) { return !window->isOpen(); });
    return windows;
}

} // namespace

ModalWindow::ModalWindow(QWidget* caller, WindowPositionStore& positions, const QString& section)
    : ModalWindow(caller)
{
    m_positions = &positions;
    m_section = section;
    HelpPages::setKeyword(*this, section);
}

ModalWindow::ModalWindow(QWidget* caller) : QDialog(caller), m_caller(caller)
{
    // The caller's destruction takes this window with it, after the caller has stopped being one.
    if (m_caller)
        connect(m_caller, &QObject::destroyed, this, [this] { m_caller = nullptr; });
}

ModalWindow::~ModalWindow()
{
    // Hiding and destroying the widgets moves the focus: the window's slots must not see that.
    disconnectFromApplication();
    // Reached while still open when the window is destroyed without finish, for example along with
    // its parent. The place is stored and the caller enabled, but finished is not emitted.
    if (m_stage == Stage::Open) {
        storePlace();
        if (m_caller && m_callerDisabled)
            m_caller->setEnabled(true);
    }
}

void ModalWindow::open()
{
    if (m_stage != Stage::Made)
        return;
    m_stage = Stage::Open;
    if (m_positions)
        WindowPlacement::apply(*this, m_positions->restore(m_section));
    if (m_caller) {
        if (m_caller->isEnabled()) {
            m_callerFocus = m_caller->window()->focusWidget();
            m_caller->setEnabled(false);
            m_callerDisabled = true;
        }
        // A disabled widget disables the windows it owns as well: this one stays usable.
        setEnabled(true);
    }
    AccessibleNames::give(*this);
    show();
    // Seen whole, inside the frame's window area, wherever its place or its caller put it.
    WindowPlacement::showWhole(*this);
    raise();
    activateWindow();
}

void ModalWindow::done(int result)
{
    finish(result == QDialog::Accepted ? Ending::Accepted : Ending::Cancelled);
}

void ModalWindow::finish(Ending ending)
{
    if (m_stage == Stage::Finished)
        return;
    const bool wasOpen = m_stage == Stage::Open;
    m_stage = Stage::Finished;
    disconnectFromApplication();
    if (wasOpen)
        storePlace();
    release();
    if (wasOpen) {
        hide();
        giveCallerBack();
    }
    answer();
    emit finished(ending);
    deleteLater();
}

void ModalWindow::abandon()
{
    if (m_stage == Stage::Finished)
        return;
    abandonWindowsIn(*this);
    finish(Ending::Cancelled);
}

void ModalWindow::abandonAll()
{
    // An outer window abandons those inside it first; when their turn comes they are no longer
    // open and are passed over.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<ModalWindow*>(widget); window && window->isOpen())
            window->abandon();
}

bool ModalWindow::closeAllOpenedBy(QWidget& caller)
{
    for (ModalWindow* window : openWindowsIn(caller)) {
        // Inner windows are asked first. The first one that stays open ends the loop, and those
        // closed before it remain closed.
        window->reject();
        if (window->isOpen())
            return false;
    }
    return true;
}

void ModalWindow::abandonWindowsIn(QWidget& widget)
{
    for (ModalWindow* window : openWindowsIn(widget))
        window->abandon();
}

void ModalWindow::disconnectFromApplication()
{
    for (const QMetaObject::Connection& connection : m_applicationConnections)
        disconnect(connection);
    m_applicationConnections.clear();
}

void ModalWindow::storePlace()
{
    if (m_positions)
        m_positions->store(m_section, WindowPlacement::read(*this));
}

void ModalWindow::giveCallerBack()
{
    if (!m_caller || !m_callerDisabled)
        return;
    m_callerDisabled = false;
    m_caller->setEnabled(true);
    // The noted widget may be gone, or may lie outside the caller when the caller is only part of
    // its window; the caller itself then takes the focus.
    QWidget* focus = m_callerFocus && (m_callerFocus == m_caller || m_caller->isAncestorOf(m_callerFocus))
                         ? m_callerFocus.data()
                         : m_caller;
    m_caller->activateWindow();
    focus->setFocus(Qt::OtherFocusReason);
}

} // namespace zendrel
