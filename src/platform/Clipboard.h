#pragma once

#include <QString>

namespace zendrel {

// The system clipboard, as far as the program writes to it.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's contents with `text`.
    virtual void setText(const QString& text) = 0;
};

} // namespace zendrel
