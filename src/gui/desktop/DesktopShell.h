#pragma once

#include "platform/ProcessShell.h"

namespace zendrel {

// The shell of the desktop program: as ProcessShell, with locations and documents opened through the
// window system's own handler (QDesktopServices).
class DesktopShell : public ProcessShell
{
protected:
    int openWithHandler(const QUrl& url) override;
};

} // namespace zendrel
