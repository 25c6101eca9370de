#pragma once

#include "platform/Clipboard.h"

namespace zendrel {

// The desktop's clipboard.
class SystemClipboard : public Clipboard
{
public:
    void setText(const QString& text) override;
};

} // namespace zendrel
