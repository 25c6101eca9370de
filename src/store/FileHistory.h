#pragma once

#include <QDateTime>
#include <QStringList>

namespace zendrel {

class Store;

// The files of one kind of entry ("Export" or "Import") that the History file remembers, and the rule
// that keeps the file short. The History file is open while the object lives.
//
// A History date is a day number (the Julian day) and its time the hundredths of a second since
// midnight, plus one.
class FileHistory
{
public:
    static constexpr qint64 kRecordsKept =
        9; // with more records than this, the oldest entry of the type goes
    static constexpr char kExport[] = "Export";
    static constexpr char kImport[] = "Import";

    FileHistory(Store& store, const char* type);
    ~FileHistory();
    FileHistory(const FileHistory&) = delete;
    FileHistory& operator=(const FileHistory&) = delete;

    // The file names of the type's entries, in the order in which they were stored.
    QStringList names();
    // When the file holds more than kRecordsKept records (of every type together), deletes the oldest
    // entry of the type; then adds an entry for `fileName` at `when`. A failure to add it (the same name
    // in the same hundredth of a second) is ignored.
    void record(const QString& fileName, const QDateTime& when);

    static qint64 dayNumber(QDate date) { return date.toJulianDay(); }
    static qint64 timeOfDay(QTime time) { return time.msecsSinceStartOfDay() / 10 + 1; }

private:
    void deleteOldest();

    Store& m_store;
    QString m_type;
};

} // namespace zendrel
