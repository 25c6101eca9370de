#pragma once

#include "support/gui/ProgramFrame.h"
#include "support/gui/ProgressHold.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

namespace zendrel::test {

// One window of the program, reached as a user reaches it: the frame's menu item starts `procedure`,
// then each step, in the window reached so far, presses the button with that text (for a step
// "tab:Text", chooses the tab; for "key:F1", presses the key; for
// "menu:&Help/&About", chooses the frame's menu item), and the window that opens is the one reached.
// Steps that open nothing: "field:Label=value" types the value into the field of that label ({data}
// stands for the data folder); "check:Text" presses a button that stays (a radio button);
// "hold" holds every progress window opened from then on before its first batch (see ProgressHold);
// "progress" waits for a progress window, "window:Title" for the window of that title, each then
// the one reached; "caller" takes the window that the one reached was opened modal to.
// The frame runs, holds the location One in the category News, and the keyboard is in the window
// reached: its first control has the focus (none, in a window disabled under one over it). The data
// folder holds links.htm (a bookmark file with Two in the category Sport), and the favourites folder
// holds Top.url; HOME is a folder with a Firefox and a Chrome profile. `window` is null when a step found
// nothing or opened nothing.
struct OpenedWindow : ProgramFrame
{
    explicit OpenedWindow(const QString& procedure, const QStringList& steps = {});
    ~OpenedWindow();

    QPointer<QWidget> window;
    QString failure; // what went wrong, when window is null

private:
    std::unique_ptr<ProgressHold> m_hold; // let go once the frame has closed
    bool m_homeChanged = false;
    std::optional<QByteArray> m_home; // HOME as it was (none, unset), given back then
};

} // namespace zendrel::test
