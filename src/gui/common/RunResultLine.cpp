#include "gui/common/RunResultLine.h"

#include "platform/MessageService.h"

#include <QLabel>
#include <QWidget>

namespace zendrel {

bool isSeenWhole(const QWidget& widget)
{
    // Shown, and not cut by any widget it lies in (the frame's window area, a scrolled area).
    QRect shown = widget.rect();
    for (const QWidget* w = &widget; w; w = w->parentWidget()) {
        if (!w->isVisible() || w->isMinimized() || !w->rect().contains(shown))
            return false;
        if (w->isWindow())
            break;
        shown.translate(w->pos());
    }
    return true;
}

void showRunResult(QLabel& line, const QString& text, const QString& caption, MessageService& messages)
{
    line.setText(text);
    if (!isSeenWhole(line))
        messages.show(MessageLevel::PlainNotice, caption, text);
}

} // namespace zendrel
