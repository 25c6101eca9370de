#pragma once

namespace zendrel {

class QueryBuilder;
class WindowRegistry;

// Plugs every window that exists into the frame's menu items; an item left out shows message 24.
void registerProgramWindows(WindowRegistry& windows, QueryBuilder& queryBuilder);

} // namespace zendrel
