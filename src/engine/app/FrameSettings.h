#pragma once

#include "engine/export/ExportOptions.h"
#include "platform/IniFile.h"

namespace zendrel {

// The settings that the frame applies when it starts, on ZENDRL.INI, in this order: when the version
// that last started is below 1.5 (blank or not a number counts as 0), the five Export defaults written
// over the user's values; System/Version "1.6"; then Settings/BodyInFrame is read for the frame set's
// body tags (left out only when it reads as 1). A missing ZENDRL.INI is a first run: the writes create
// it.
class FrameSettings
{
public:
    FrameSettings(); // ZENDRL.INI in the settings folder
    explicit FrameSettings(const QString& path);

    const QString& path() const { return m_ini.path(); }
    FrameBodyTags applyAtStart();

private:
    void applyVersionRule();
    FrameBodyTags frameBodyTags() const;

    IniFile m_ini;
};

} // namespace zendrel
