/*
 * Keeps a list of browse objects sorted by their numbers and sends them refresh events.
 * postRefresh() only queues the events, so the browses handle them later, when the event loop
 * runs.
 */
#include "store/Globals.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace zendrel {

void OpenBrowses::add(qint32 thread, QObject* browse)
{
    if (contains(thread))
        return;
    // lower_bound() finds the first entry not below the new one: adding 2 to 1 and 3 inserts
    // before the 3.
    const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), thread,
                                     [](const Entry& e, qint32 t) { return e.thread < t; });
    m_entries.insert(at, Entry{thread, browse});
}

void OpenBrowses::remove(qint32 thread)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [thread](const Entry& e) { return e.thread == thread; }),
                    m_entries.end());
}

bool OpenBrowses::contains(qint32 thread) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [thread](const Entry& e) { return e.thread == thread; });
}

std::vector<qint32> OpenBrowses::threads() const
{
    std::vector<qint32> out;
    for (const Entry& e : m_entries)
        out.push_back(e.thread);
    return out;
}

void OpenBrowses::postRefresh() const
{
    // Qt owns a posted event and deletes it after delivery. An entry whose object was destroyed
    // reads as null and is passed over.
    for (const Entry& e : m_entries)
        if (e.browse)
            QCoreApplication::postEvent(e.browse, new QEvent(QEvent::Type(kRefreshEventType)));
}

} // namespace zendrel
