#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

namespace zendrel {

// The open locations browses: each registers itself when it opens and leaves when it closes. After a
// bulk change, postRefresh() queues the refresh event to each of them.
class OpenBrowses
{
public:
    // The event a browse receives when it must read its list again.
    static constexpr int kRefreshEventType = 1000 + 7; // QEvent::User + 7

    void add(qint32 number, QObject* browse);
    void remove(qint32 number);
    bool contains(qint32 number) const;
    std::vector<qint32> numbers() const;
    void postRefresh() const;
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
