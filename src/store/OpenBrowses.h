#pragma once

#include <QtGlobal>

#include <vector>

namespace zendrel {

// The numbers of the open locations browses: each takes one when it opens and gives it back when it
// closes. (Their lists follow the change notice.)
class OpenBrowses
{
public:
    void add(qint32 number);
    void remove(qint32 number);
    bool contains(qint32 number) const;
    // In ascending order.
    const std::vector<qint32>& numbers() const { return m_numbers; }
    void clear() { m_numbers.clear(); }
    bool isEmpty() const { return m_numbers.empty(); }

private:
    std::vector<qint32> m_numbers; // ascending
};

} // namespace zendrel
