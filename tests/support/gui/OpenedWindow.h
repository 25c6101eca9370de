#pragma once

#include "support/gui/ProgramFrame.h"

#include <QPointer>
#include <QStringList>

namespace zendrel::test {

// One window of the program, reached as a user reaches it: the frame's menu item starts `procedure`,
// then each step, in the window reached so far, presses the button with that text (for a step
// "tab:Text", chooses the tab; for "key:F1", presses the key; for
// "menu:&Help/&About", chooses the frame's menu item), and the window that opens is the one reached.
// The frame runs, holds the location One in the category News, and the keyboard is in the window reached: its
// first control has the focus. `window` is null when a step found nothing or opened nothing.
struct OpenedWindow : ProgramFrame
{
    explicit OpenedWindow(const QString& procedure, const QStringList& steps = {});
    ~OpenedWindow();

    QPointer<QWidget> window;
    QString failure; // what went wrong, when window is null
};

} // namespace zendrel::test
