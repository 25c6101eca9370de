/*
 * Reads and writes one browse's layout and filter flag as text in a settings section. At opening,
 * the design text recorded last time is compared with the present one, and the stored layout is
 * parsed only when they match. storeLayout() writes only the user's layout, and the design key is
 * written only by layoutAtOpening().
 */
#include "engine/locations/BrowseListSettings.h"

#include "platform/TextField.h"

namespace zendrel {

namespace {

const QString kLayoutKey = QStringLiteral("SRCF?Browse:1");
const QString kOriginalKey = QStringLiteral("SRCFOriginal?Browse:1");
const QString kFilterStatusKey = QStringLiteral("QwFilterStatus");

} // namespace

BrowseListSettings::BrowseListSettings(const QString& settingsPath, const QString& section)
    : m_ini(settingsPath), m_section(section)
{
}

std::optional<ColumnLayout> BrowseListSettings::layoutAtOpening(const ColumnLayout& designed, int columnCount)
{
    const QString design = designed.toText();
    const QString original = cutToWidth(m_ini.value(m_section, kOriginalKey), kLayoutWidth);
    if (original != design) {
        // The older layout text stays under its own key until storeLayout() overwrites it.
        m_ini.setValue(m_section, kOriginalKey, design);
        return std::nullopt;
    }
    // With no layout stored, the design text itself is the default and gets parsed.
    const QString stored = cutToWidth(m_ini.value(m_section, kLayoutKey, design), kLayoutWidth);
    if (isBlank(stored))
        return std::nullopt;
    // A layout that does not fit the list's columns is left alone, as if none were stored.
    return ColumnLayout::fromText(stored, columnCount);
}

void BrowseListSettings::storeLayout(const ColumnLayout& current)
{
    m_ini.setValue(m_section, kLayoutKey, cutToWidth(current.toText(), kLayoutWidth));
}

DynamicFilter BrowseListSettings::filterStatus() const
{
    // Text that is not a number converts to 0 and so reads as off, while "2" or "-1" reads as on.
    return m_ini.value(m_section, kFilterStatusKey).trimmed().toInt() != 0 ? DynamicFilter::On
                                                                           : DynamicFilter::Off;
}

void BrowseListSettings::storeFilterStatus(DynamicFilter filter)
{
    m_ini.setValue(m_section, kFilterStatusKey,
                   filter == DynamicFilter::On ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace zendrel
