#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace zendrel {

class MessageService;

// What a run says when it ends, where the user's eye is: in its window's result line, beside the
// buttons that started it; or, when that line cannot be seen whole (its window minimised, hidden or
// partly out of view), as a message as well.
void showRunResult(QLabel& line, const QString& text, const QString& caption, MessageService& messages);
// Whether the widget is shown and no part of it is cut off by the widgets it lies in.
bool isSeenWhole(const QWidget& widget);

} // namespace zendrel
