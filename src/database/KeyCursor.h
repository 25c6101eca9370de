#pragma once

#include "database/FieldLayout.h"
#include "database/RecordEngine.h"
#include "database/StoredRows.h"

#include <QVariant>

#include <cstddef>
#include <vector>

namespace zendrel {

class KeyedFile;
struct StoredRecord;

// A reading position in one key's order, owned by whoever reads: several readers of one file keep
// their own positions.
class KeyCursor
{
public:
    KeyCursor(KeyedFile& file, int key);

    int key() const { return m_key; }
    // The next read meets the first record of the order; previous meets the last.
    void reset();
    // The next read meets the first record whose key values are at or after those of `values`; a
    // previous read the last at or before them.
    void startAt(const FieldValues& values);
    // NoRecord past the end of the order.
    EngineStatus next(StoredRecord* record);
    EngineStatus previous(StoredRecord* record);
    // The same, leaving the record in row() as the file stores it, for readers that take each record
    // into buffers of their own.
    EngineStatus next();
    EngineStatus previous();
    // The record last read; valid until the next read that meets a record, or a reset or start.
    StoredRow row() const { return m_rows.at(m_current); }

private:
    EngineStatus read(bool forward);

    enum class Position
    {
        BeforeFirst,
        From,
        At
    };
    KeyedFile& m_file;
    int m_key;
    Position m_position = Position::BeforeFirst;
    std::vector<QVariant> m_terms; // the start values, or those of the record last read once it has
                                   // gone from m_rows
    qint64 m_row = 0;              // the position of that record
    StoredRows m_rows;             // the batch in hand: m_current was read last, m_next is read next
    StoredRows m_spare;            // the storage the next batch is read into
    std::size_t m_current = 0;
    std::size_t m_next = 0;
    bool m_holdsCurrent = false; // whether m_rows holds the record last read
    bool m_aheadForward = true;
};

} // namespace zendrel
