/*
 * Keeps a set of numbers in an ascending vector. add() inserts at the sorted position and skips
 * duplicates, and contains() needs that order for its binary search.
 */
#include "store/OpenBrowses.h"

#include <algorithm>

namespace zendrel {

void OpenBrowses::add(qint32 number)
{
    const auto at = std::lower_bound(m_numbers.begin(), m_numbers.end(), number);
    if (at == m_numbers.end() || *at != number)
        m_numbers.insert(at, number);
}

void OpenBrowses::remove(qint32 number)
{
    std::erase(m_numbers, number);
}

bool OpenBrowses::contains(qint32 number) const
{
    return std::binary_search(m_numbers.begin(), m_numbers.end(), number);
}

} // namespace zendrel
