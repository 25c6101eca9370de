#pragma once

#include "platform/TextField.h"

#include <QString>

namespace zendrel {

// A text of fixed width, as a choice that the settings keep: whatever is put in is cut to the width.
template <int Width> class FixedText
{
public:
    FixedText() = default;
    FixedText(const QString& text) : m_text(cutToWidth(text, Width)) {}
    FixedText& operator=(const QString& text)
    {
        m_text = cutToWidth(text, Width);
        return *this;
    }
    const QString& text() const { return m_text; }
    operator const QString&() const { return m_text; }
    bool isBlank() const { return m_text.isEmpty(); }
    static constexpr int width() { return Width; }

private:
    QString m_text;
};

} // namespace zendrel
