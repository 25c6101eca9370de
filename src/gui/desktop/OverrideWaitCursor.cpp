/*
 * Pushes and pops the wait cursor on Qt's application-wide stack, so each show() needs its own
 * restore().
 */
#include "gui/desktop/OverrideWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace zendrel {

void OverrideWaitCursor::show()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void OverrideWaitCursor::restore()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace zendrel
