/*
 * Filters events for the whole application while it lives, and swallows the timer events of
 * progress windows.
 */
#include "support/gui/ProgressHold.h"

#include "gui/common/ProgressWindow.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace zendrel::test {

ProgressHold::ProgressHold()
{
    qApp->installEventFilter(this);
}

ProgressHold::~ProgressHold()
{
    qApp->removeEventFilter(this);
}

bool ProgressHold::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the event before the QTimer sees it, so no timeout is emitted. Only
    // timers that are direct children of a ProgressWindow are held.
    if (event->type() == QEvent::Timer && qobject_cast<QTimer*>(watched) &&
        qobject_cast<ProgressWindow*>(watched->parent()))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace zendrel::test
