#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

namespace zendrel {

// The open locations browses by number: each registers itself when it opens and leaves when it closes.
// (Their lists follow the change notice.)
class OpenBrowses
{
public:
    void add(qint32 number, QObject* browse);
    void remove(qint32 number);
    bool contains(qint32 number) const;
    std::vector<qint32> numbers() const;
    void clear() { m_entries.clear(); }
    bool isEmpty() const { return m_entries.empty(); }

private:
    struct Entry
    {
        qint32 number = 0;
        QPointer<QObject> browse;
    };
    std::vector<Entry> m_entries; // kept in the order of their numbers
};

} // namespace zendrel
