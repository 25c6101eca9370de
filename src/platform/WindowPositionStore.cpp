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
    // Only Yes in this exact case counts; yes or No leaves the state Normal.
    if (m_ini.value(section, kMaximize).trimmed() == QLatin1String("Yes"))
        entry.state = WindowShowState::Maximized;
    if (m_ini.contains(section, kXPos)) {
        // toInt() gives 0 for text that is not a number, so an unreadable width becomes 0 and is
        // not reported.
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
    QList<std::pair<QString, QString>> values{
        {kMaximize, maximized ? QStringLiteral("Yes") : QStringLiteral("No")}};
    if (!maximized && entry.geometry) {
        const QRect& g = *entry.geometry;
        values.append({{kXPos, QString::number(g.x())},
                       {kYPos, QString::number(g.y())},
                       {kHeight, QString::number(g.height())},
                       {kWidth, QString::number(g.width())}});
    }
    // One write, of the keys whose values this program changed since it read them.
    m_ini.setValues(section, values);
}

} // namespace zendrel
