#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

namespace zendrel {

class PagedListModel;

// How many records a list holds, counted a stretch of positions at a time, so that a window that
// counts while the user types answers the next keystroke within one step: each step reads a stretch
// sized, from the steps before it, to take about `stepMs`.
//
// Call order: begin(), then step() until it returns true (or begin() again, which starts afresh);
// then result(). The list's order, range and filter must stay as they were at begin() meanwhile.
class ListedCount
{
public:
    static constexpr int kStepMs = 20;

    explicit ListedCount(PagedListModel& model, int stepMs = kStepMs) : m_model(model), m_stepMs(stepMs) {}

    void begin();
    // Counts the next stretch; true once the count is whole or has failed (told).
    bool step();
    bool isCounting() const { return m_counting; }
    // The records counted; -1 when a read failed.
    qint64 result() const { return m_found; }

private:
    PagedListModel& m_model;
    int m_stepMs;
    bool m_counting = false;
    qint64 m_last = 0;    // the last position when the count began
    qint64 m_after = 0;   // the positions up to here are counted
    qint64 m_stretch = 0; // positions the next step reads
    qint64 m_found = 0;
};

} // namespace zendrel
