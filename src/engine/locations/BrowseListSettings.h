#pragma once

#include "engine/lists/ListLayout.h"
#include "engine/locations/LocationBrowseState.h"
#include "platform/IniFile.h"

#include <optional>

namespace zendrel {

// The locations browse's keys in its section of zndl.INI: the list's column layout as the user left
// it ("SRCF?Browse:1"), the designed layout that it belongs to ("SRCFOriginal?Browse:1"), and the
// dynamic filter flag ("QwFilterStatus"). A stored layout is used only while the design it was made
// on is still the list's design: a changed design is recorded and shown as designed, once.
class BrowseListSettings
{
public:
    static constexpr int kLayoutWidth = 512;

    BrowseListSettings(const QString& settingsPath, const QString& section);

    // When the window opens: the layout to show, or nothing to keep the designed one.
    std::optional<ColumnLayout> layoutAtOpening(const ColumnLayout& designed, int columnCount);
    // When the window closes.
    void storeLayout(const ColumnLayout& current);

    // Missing reads as off.
    DynamicFilter filterStatus() const;
    void storeFilterStatus(DynamicFilter filter);

private:
    IniFile m_ini;
    QString m_section;
};

} // namespace zendrel
