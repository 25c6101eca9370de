#include "gui/common/MdiChild.h"

#include "gui/common/AccessibleNames.h"
#include "gui/common/HelpPages.h"
#include "gui/common/ModalWindow.h"
#include "gui/common/WindowPlacement.h"
#include "platform/WindowPositionStore.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QTimer>

namespace zendrel {

MdiChild::MdiChild(QMdiArea& area, QWidget* window, WindowPositionStore& positions, const QString& section,
                   PositionMode mode)
    : m_positions(positions), m_section(section), m_mode(mode)
{
    setAttribute(Qt::WA_DeleteOnClose);
    HelpPages::setKeyword(*this, section);
    // A window that was given its designed size keeps it; the sub-window's frame goes around it.
    const bool sized = window->testAttribute(Qt::WA_Resized);
    const QSize designed = window->size();
    setWidget(window);
    AccessibleNames::give(*window);
    window->installEventFilter(this);
    area.addSubWindow(this);
    if (sized)
        resize(designed.grownBy(contentsMargins()));
    if (m_mode != PositionMode::NotKept) {
        const WindowEntry entry = m_positions.restore(m_section);
        WindowPlacement::apply(*this, entry);
        m_centred = m_mode == PositionMode::KeptElseCentred && !entry.geometry;
    }
}

bool MdiChild::eventFilter(QObject* watched, QEvent* event)
{
    // The window closed itself: close the whole sub-window instead, so its place is stored.
    if (watched == widget() && event->type() == QEvent::Close && !m_closing) {
        event->setAccepted(close());
        return true;
    }
    // Esc that no control of the window took (an open list, a find box with text) closes it, as its
    // Close or Cancel button would.
    if (watched == widget() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            widget()->close();
            return true;
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void MdiChild::showEvent(QShowEvent* event)
{
    const bool first = !m_opened;
    m_opened = true;
    QMdiSubWindow::showEvent(event);
    if (!first)
        return;
    if (m_centred && mdiArea()) {
        const QRect area = mdiArea()->viewport()->rect();
        move(area.center() - rect().center());
    }
    // Seen whole where it opens: once now, and once more when the area has placed it and the frame
    // has taken any size it grew to.
    WindowPlacement::showWhole(*this);
    QTimer::singleShot(0, this, [this] { WindowPlacement::showWhole(*this); });
}

void MdiChild::closeEvent(QCloseEvent* event)
{
    // The windows that this one waits for close first; one that stays (a form keeping its changes)
    // keeps this one open too.
    if (widget() && !ModalWindow::closeAllOpenedBy(*widget())) {
        event->ignore();
        return;
    }
    const WindowEntry entry = WindowPlacement::read(*this);
    m_closing = true;
    QMdiSubWindow::closeEvent(event);
    m_closing = false;
    if (event->isAccepted() && m_opened && m_mode != PositionMode::NotKept)
        m_positions.store(m_section, entry);
}

} // namespace zendrel
