#include "engine/app/FrameSettings.h"

#include "platform/FixedText.h"
#include "platform/SettingsLocation.h"

namespace zendrel {

namespace {

const QString kSystem = QStringLiteral("System");
const QString kVersion = QStringLiteral("Version");

// A setting read as a number: blank or anything that is not a number reads as 0.
double number(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

FrameSettings::FrameSettings() : m_ini(settingsFile(QLatin1String(kProgramSettingsFile))) {}

FrameSettings::FrameSettings(const QString& path) : m_ini(path) {}

FrameBodyTags FrameSettings::applyAtStart()
{
    applyVersionRule();
    m_ini.setValue(kSystem, kVersion, QStringLiteral("1.6"));
    return frameBodyTags();
}

void FrameSettings::applyVersionRule()
{
    // The stored version is read into four characters, as the program always has.
    const FixedText<4> version = m_ini.value(kSystem, kVersion, QStringLiteral("    "));
    if (number(version) >= 1.5)
        return;
    const QString exportSection = QStringLiteral("Export");
    m_ini.setValue(exportSection, QStringLiteral("SiteInfo"), QStringLiteral("1"));
    m_ini.setValue(exportSection, QStringLiteral("Ratings"), QStringLiteral("1"));
    m_ini.setValue(exportSection, QStringLiteral("Type"), QStringLiteral("HTML - Table"));
    m_ini.setValue(exportSection, QStringLiteral("Categories"), QStringLiteral("All"));
    m_ini.setValue(exportSection, QStringLiteral("Name"), QStringLiteral("ZNDMEXP.HTM"));
}

FrameBodyTags FrameSettings::frameBodyTags() const
{
    // Only BodyInFrame=1 drops the body tags of the frame layout's pages.
    return number(m_ini.value(QStringLiteral("Settings"), QStringLiteral("BodyInFrame"))) == 1.0
               ? FrameBodyTags::Without
               : FrameBodyTags::With;
}

} // namespace zendrel
