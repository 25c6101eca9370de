#include "gui/common/StatusTipLine.h"

#include <QStatusTipEvent>

namespace zendrel {

StatusTipLine::StatusTipLine(QWidget* window) : QLabel(window)
{
    setEnabled(false); // drawn in the muted colour of a status line
    setMinimumHeight(fontMetrics().height());
    window->installEventFilter(this);
}

bool StatusTipLine::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QLabel::eventFilter(watched, event);
}

} // namespace zendrel
