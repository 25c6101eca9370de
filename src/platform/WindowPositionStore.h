#pragma once

#include "platform/IniFile.h"

#include <QRect>
#include <QString>

#include <optional>

namespace zendrel {

enum class WindowShowState
{
    Normal,
    Maximized,
    Minimized
};

// One window's entry in zndl.INI: how the window is shown and, when known, where it stands and how
// large it is (in the window's own units: pixels of its screen, or of its frame's window area).
struct WindowEntry
{
    WindowShowState state = WindowShowState::Normal;
    std::optional<QRect> geometry;

    friend bool operator==(const WindowEntry&, const WindowEntry&) = default;
};

// The window-position store: one section of zndl.INI per window, named after the window's procedure
// ("Main" for the frame), with the keys Maximize ("Yes" or "No"), XPos, YPos, Width and Height.
//
// restore() reads Maximize "Yes" as maximised and reads a geometry only when XPos is present.
// store() writes nothing for a minimised window; otherwise Maximize, and for a window that is not
// maximised also XPos, YPos, Height and Width in that order, so a maximised window keeps the normal
// geometry stored before. Only the keys whose values differ from those this store read or wrote are
// written, just after the file is read again: two programs on one settings folder each keep the
// places the other left. A settings file that cannot be read or written leaves windows at their
// designed places; nothing is reported.
class WindowPositionStore
{
public:
    WindowPositionStore(); // zndl.INI in the settings folder
    explicit WindowPositionStore(const QString& path);

    const QString& path() const { return m_ini.path(); }
    WindowEntry restore(const QString& section) const;
    void store(const QString& section, const WindowEntry& entry);

private:
    IniFile m_ini;
};

} // namespace zendrel
