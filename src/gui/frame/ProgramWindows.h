#pragma once

#include "gui/categories/CategoryFormWindows.h"
#include "gui/common/LinkWindows.h"
#include "gui/desktop/DesktopServices.h"
#include "gui/locations/LocationFormWindows.h"
#include "gui/query/QueryWizardWindows.h"

namespace zendrel {

class MainFrame;
class MessageService;
class Printer;
class QueryBuilder;
class Store;
class WindowPositionStore;
class WindowRegistry;

// Every window that the frame's menus start, plugged into its menu item (an item left out shows
// message 24), and what those windows share while the program runs: the desktop's services, the
// location forms and the query wizard. It outlives the frame, whose windows use it; the frame's
// "Print Setup" sets up its printer().
class ProgramWindows : public LinkWindows
{
public:
    ProgramWindows(Store& store, WindowPositionStore& positions, QueryBuilder& queryBuilder,
                   MessageService& messages);

    void registerWith(WindowRegistry& windows);
    Printer& printer() { return m_desktop.printer; }
    WaitCursor& waitCursor() { return m_desktop.cursor; }

    // The locations browses' right-click menu opens them in the frame.
    void openLinkCheck() override;
    void openDuplicates() override;

private:
    DesktopServices m_desktop;
    LocationFormWindows m_forms;
    CategoryFormWindows m_categoryForms;
    QueryWizardWindows m_queries;
    MainFrame* m_frame = nullptr; // the frame whose windows started a browse
};

} // namespace zendrel
