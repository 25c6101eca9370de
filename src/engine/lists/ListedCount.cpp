#include "engine/lists/ListedCount.h"

#include "engine/lists/PagedListModel.h"

#include <algorithm>

namespace zendrel {

namespace {

// The first stretch; later ones follow from how long the ones before took.
constexpr qint64 kFirstStretch = 16384;
constexpr qint64 kLeastStretch = 1024;

} // namespace

void ListedCount::begin()
{
    m_counting = true;
    m_after = 0;
    m_found = 0;
    m_stretch = kFirstStretch;
    m_last = m_model.lastPosition();
    if (m_last < 0) {
        m_found = -1;
        m_counting = false;
    }
}

bool ListedCount::step()
{
    if (!m_counting)
        return true;
    const qint64 through = std::min(m_last, m_after + m_stretch);
    QElapsedTimer clock;
    clock.start();
    const qint64 found = through > m_after ? m_model.countListed(m_after, through) : 0;
    const qint64 ms = clock.elapsed();
    if (found < 0) {
        m_found = -1;
        m_counting = false;
        return true;
    }
    m_found += found;
    m_after = through;
    // Toward a step of about m_stepMs: twice the stretch after a quicker step, less in proportion
    // after a slower one, but at most by half, since much of a step's time (the full-text index's
    // look-up of the words) does not shrink with its stretch.
    m_stretch =
        ms < m_stepMs
            ? m_stretch * 2
            : std::max({kLeastStretch, m_stretch / 2, m_stretch * m_stepMs / std::max<qint64>(ms, 1)});
    m_counting = m_after < m_last;
    return !m_counting;
}

} // namespace zendrel
