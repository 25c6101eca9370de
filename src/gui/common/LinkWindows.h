#pragma once

namespace zendrel {

// Opens the link check's and the duplicates' windows for a window of another area: the locations
// browse offers them on its right-click menu.
class LinkWindows
{
public:
    virtual ~LinkWindows() = default;
    virtual void openLinkCheck() = 0;
    virtual void openDuplicates() = 0;
};

} // namespace zendrel
