/*
 * Keeps one entry per procedure name: adding a name again replaces its factory and position mode,
 * and an unknown name gives nullptr.
 */
#include "gui/frame/WindowRegistry.h"

namespace zendrel {

void WindowRegistry::add(const QString& procedure, Factory factory, PositionMode position)
{
    m_entries[procedure] = Entry{std::move(factory), position};
}

const WindowRegistry::Entry* WindowRegistry::find(const QString& procedure) const
{
    const auto it = m_entries.find(procedure);
    return it == m_entries.end() ? nullptr : &it->second;
}

} // namespace zendrel
