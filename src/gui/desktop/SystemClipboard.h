#pragma once

#include "platform/Clipboard.h"

namespace zendrel {

// The desktop's clipboard (QClipboard::Clipboard; never the X11 selection). Reports the changes that
// the window system announces for it.
class SystemClipboard : public Clipboard
{
    Q_OBJECT

public:
    SystemClipboard();
    void setText(const QString& text) override;
    QString text() const override;
    QString html() const override;
};

} // namespace zendrel
