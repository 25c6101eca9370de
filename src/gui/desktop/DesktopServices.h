#pragma once

#include "gui/desktop/DesktopShell.h"
#include "gui/desktop/OverrideWaitCursor.h"
#include "gui/desktop/SystemClipboard.h"
#include "gui/desktop/SystemOpenFileDialog.h"
#include "gui/desktop/SystemPrinter.h"
#include "platform/CurrentDirectory.h"
#include "platform/FavoritesFolder.h"

namespace zendrel {

// The desktop in its real forms, as a window reaches it: the shell, the wait cursor, the current
// directory, the clipboard, the favourites folder, the open-file dialog and the printer.
struct DesktopServices
{
    DesktopShell shell;
    OverrideWaitCursor cursor;
    CurrentDirectory currentDirectory;
    SystemClipboard clipboard;
    FavoritesFolder favorites;
    SystemOpenFileDialog fileDialog;
    SystemPrinter printer;
};

} // namespace zendrel
