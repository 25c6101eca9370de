#pragma once

#include "platform/WaitCursor.h"

namespace zendrel {

// The wait cursor as the application's override cursor, over every window of the program.
class OverrideWaitCursor : public WaitCursor
{
public:
    void show() override;
    void restore() override;
};

} // namespace zendrel
