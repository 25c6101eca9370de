#pragma once

#include "database/FieldLayout.h"
#include "database/RecordEngine.h"

#include <QString>

namespace zendrel {

// Makes a new data file of `layout` at `target` (none there, or an empty one) from every record of a
// damaged one that can still be read. Records are read by position (row id) in rising order; where a read
// meets a damaged page, the positions after the last record read are tried one by one until a record
// is found again, and the reading goes on from there, so that only the records on the damaged pages
// are lost. The full-text index and the keys of the new file are built afresh from its records, and
// the new file is checked before it is handed back. The damaged file is only read.
class FileRecovery
{
public:
    // Positions tried one by one past a damaged page before the rest is given up, when the file
    // cannot say which is its last.
    static constexpr qint64 kProbeLimit = 100000;

    FileRecovery(const QString& damaged, const FileLayout& layout);

    EngineStatus recoverInto(const QString& target);
    qint64 recovered() const { return m_recovered; }
    // The records the damaged file held by its own count, when it could still count them; -1 if not.
    qint64 counted() const { return m_counted; }

private:
    QString m_damaged;
    const FileLayout& m_layout;
    qint64 m_recovered = 0;
    qint64 m_counted = -1;
};

} // namespace zendrel
