#pragma once

#include <QDateTime>
#include <QStringList>

namespace zendrel {

class Store;

// The documents imported before, as the History file remembers them, and the rule that keeps the
// file short. The History file is open while the object lives. Dates and times are kept as the
// export's entries keep them: the Julian day, and hundredths of a second since midnight plus one.
class ImportHistory
{
public:
    static constexpr qint64 kRecordsKept = 9; // with more records than this, the oldest import goes

    explicit ImportHistory(Store& store);
    ~ImportHistory();
    ImportHistory(const ImportHistory&) = delete;
    ImportHistory& operator=(const ImportHistory&) = delete;

    // The names of the import entries, in the order in which they were stored.
    QStringList names();
    // When the file holds more than kRecordsKept records of any type, deletes the oldest import entry;
    // then adds an entry for `fileName` at `when`. A failure to add it is ignored.
    void record(const QString& fileName, const QDateTime& when);

private:
    void deleteOldestImport();

    Store& m_store;
};

} // namespace zendrel
