/*
 * Finds menus and items of the frame by their exact texts, "&" included, going down one menu level
 * per path element.
 */
#include "support/gui/FrameMenu.h"

#include "gui/frame/MainFrame.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace zendrel::test {

QMenu* frameMenu(MainFrame& frame, const QString& title)
{
    for (QAction* action : frame.menuBar()->actions())
        if (action->text() == title)
            return action->menu();
    return nullptr;
}

QAction* frameMenuItem(MainFrame& frame, const QStringList& path)
{
    // The path needs at least one element, as its first names the menu bar's item.
    QMenu* menu = frameMenu(frame, path.first());
    QAction* found = menu ? menu->menuAction() : nullptr;
    for (qsizetype i = 1; i < path.size() && menu; ++i) {
        found = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == path.at(i))
                found = action;
        // A missing step leaves both pointers null, which ends the walk.
        menu = found ? found->menu() : nullptr;
    }
    return found;
}

} // namespace zendrel::test
