#pragma once

#include "platform/FixedText.h"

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

// The variables that one window sets and another reads.
struct GlobalValues
{
    FixedText<255> WorkFileName;
    FixedText<255> ExportFileName;
    FixedText<15> ExportType;
    FixedText<20> ExportCategories;
    FixedText<14> ExportOrder;
    quint8 ExportRatings = 0;
    quint8 ExportSiteInfo = 0;
    quint8 FrameBodyTags = 0;
    FixedText<255> ImportFileName;
    FixedText<20> ImportType;
    FixedText<20> ImportCategoryMethod;
    FixedText<4> ProgramVersion;
    quintptr FrameHandle = 0;
    OpenBrowses openBrowses;

    void clear() { *this = GlobalValues{}; }
};

} // namespace zendrel
