#pragma once

namespace zendrel {

// The application's cursor while the program is busy: show() puts up the wait cursor, restore()
// brings back the normal one. Calls come in pairs.
class WaitCursor
{
public:
    virtual ~WaitCursor() = default;
    virtual void show() = 0;
    virtual void restore() = 0;
};

} // namespace zendrel
