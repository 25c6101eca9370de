#pragma once

#include <QStringList>

class QAction;
class QMenu;

namespace zendrel {
class MainFrame;
}

namespace zendrel::test {

// The frame's menu of the menu bar's item `title` (such as "&Edit"); null when there is none.
QMenu* frameMenu(MainFrame& frame, const QString& title);

// The frame's menu item at a path such as {"&Reports", "Locations", "Print by Rating"} (a path of one
// is the menu bar's item); null when a step of it is missing.
QAction* frameMenuItem(MainFrame& frame, const QStringList& path);

} // namespace zendrel::test
