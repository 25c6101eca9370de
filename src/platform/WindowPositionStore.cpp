#include "platform/WindowPositionStore.h"

#include "platform/SettingsLocation.h"

namespace zendrel {

namespace {

const QString kMaximize = QStringLiteral("Maximize");
const QString kXPos = QStringLiteral("XPos");
const QString kYPos = QStringLiteral("YPos");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");

} // namespace

WindowPositionStore::WindowPositionStore() : m_ini(settingsFile(QLatin1String(kWindowSettingsFile))) {}

WindowPositionStore::WindowPositionStore(const QString& path) : m_ini(path) {}

WindowEntry WindowPositionStore::restore(const QString& section) const
{
    WindowEntry entry;
    if (m_ini.value(section, kMaximize).trimmed() == QLatin1String("Yes"))
        entry.state = WindowShowState::Maximized;
    if (m_ini.contains(section, kXPos)) {
        const auto number = [&](const QString& key) { return m_ini.value(section, key).trimmed().toInt(); };
        entry.geometry = QRect(number(kXPos), number(kYPos), number(kWidth), number(kHeight));
    }
    return entry;
}

void WindowPositionStore::store(const QString& section, const WindowEntry& entry)
{
    if (entry.state == WindowShowState::Minimized)
        return;
    const bool maximized = entry.state == WindowShowState::Maximized;
    m_ini.setValue(section, kMaximize, maximized ? QStringLiteral("Yes") : QStringLiteral("No"));
    if (maximized || !entry.geometry)
        return;
    const QRect& g = *entry.geometry;
    m_ini.setValue(section, kXPos, QString::number(g.x()));
    m_ini.setValue(section, kYPos, QString::number(g.y()));
    m_ini.setValue(section, kHeight, QString::number(g.height()));
    m_ini.setValue(section, kWidth, QString::number(g.width()));
}

} // namespace zendrel
