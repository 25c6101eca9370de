#pragma once

#include <QDateTime>
#include <QStringList>

namespace zendrel {

class Store;

// The earlier export files that the History file remembers, and the rule that keeps the file short.
// The History file is open while the object lives.
//
// A History date is a day number (the Julian day) and its time the hundredths of a second since
// midnight, plus one.
class ExportHistory
{
public:
    static constexpr qint64 kRecordsKept = 9; // with more records than this, the oldest export goes

    explicit ExportHistory(Store& store);
    ~ExportHistory();
    ExportHistory(const ExportHistory&) = delete;
    ExportHistory& operator=(const ExportHistory&) = delete;

    // The file names of the export entries, in the order in which they were stored.
    QStringList names();
    // When the file holds more than kRecordsKept records (imports and exports together), deletes the
    // oldest export entry; then adds an entry for `fileName` at `when`. A failure to add it (the same
    // name in the same hundredth of a second) is ignored.
    void record(const QString& fileName, const QDateTime& when);

    static qint64 dayNumber(QDate date) { return date.toJulianDay(); }
    static qint64 timeOfDay(QTime time) { return time.msecsSinceStartOfDay() / 10 + 1; }

private:
    void deleteOldestExport();

    Store& m_store;
};

} // namespace zendrel
