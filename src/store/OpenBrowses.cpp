#include "store/OpenBrowses.h"

#include <algorithm>

namespace zendrel {

void OpenBrowses::add(qint32 number, QObject* browse)
{
    if (contains(number))
        return;
    const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), number,
                                     [](const Entry& e, qint32 t) { return e.number < t; });
    m_entries.insert(at, Entry{number, browse});
}

void OpenBrowses::remove(qint32 number)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [number](const Entry& e) { return e.number == number; }),
                    m_entries.end());
}

bool OpenBrowses::contains(qint32 number) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [number](const Entry& e) { return e.number == number; });
}

std::vector<qint32> OpenBrowses::numbers() const
{
    std::vector<qint32> out;
    for (const Entry& e : m_entries)
        out.push_back(e.number);
    return out;
}

} // namespace zendrel
