#pragma once

#include "gui/common/MdiChild.h"

#include <QString>

#include <functional>
#include <map>

class QWidget;

namespace zendrel {

class MainFrame;
class Store;
class WindowPositionStore;

// What a window started from the frame is given.
struct WindowContext
{
    Store& store;
    WindowPositionStore& positions;
    MainFrame& frame;
};

// The windows that the frame can start, by procedure name. A window class plugs into its menu item
// by adding a factory under the item's procedure (see Procedures.h):
//
//     frame.windows().add(Procedure::BrowseZENDRL,
//                         [](const WindowContext& c) { return new LocationsBrowse(c.store, c.frame); });
//
// Each start calls the factory once and shows the new window in an MDI sub-window of the frame, so
// starting an item twice opens two windows. The factory returns a new widget without a parent; the
// sub-window owns it. A procedure without a factory shows message 24 instead.
class WindowRegistry
{
public:
    using Factory = std::function<QWidget*(const WindowContext&)>;

    struct Entry
    {
        Factory create;
        PositionMode position = PositionMode::Kept;
    };

    void add(const QString& procedure, Factory factory, PositionMode position = PositionMode::Kept);
    const Entry* find(const QString& procedure) const;

private:
    std::map<QString, Entry> m_entries;
};

} // namespace zendrel
