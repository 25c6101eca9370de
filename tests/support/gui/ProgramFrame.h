#pragma once

#include "engine/query/QueryBuilder.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/ProgramWindows.h"
#include "platform/WindowPositionStore.h"
#include "support/StoreFixture.h"

namespace zendrel::test {

// The program's frame with the program's own windows registered, on a store in a temporary folder that
// holds the category News. Made, not shown: each test shows or starts it as it needs.
struct ProgramFrame
{
    ProgramFrame();

    StoreFixture data;
    WindowPositionStore positions{data.folder.settingsPath() + QStringLiteral("/zndl.INI")};
    QueryBuilder queryBuilder;
    ProgramWindows windows{*data.store, positions, queryBuilder, data.messages};
    MainFrame frame{*data.store, positions, windows.printer()};
};

} // namespace zendrel::test
