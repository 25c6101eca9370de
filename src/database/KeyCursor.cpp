#include "database/KeyCursor.h"

#include "database/KeyedFile.h"

#include <limits>
#include <sqlite3.h>
#include <utility>

namespace zendrel {

KeyCursor::KeyCursor(KeyedFile& file, int key)
    : m_file(file), m_key(key), m_rows(file.layout()), m_spare(file.layout())
{
}

void KeyCursor::reset()
{
    m_position = Position::BeforeFirst;
    m_terms.clear();
    m_rows.clear();
    m_current = m_next = 0;
    m_holdsCurrent = false;
}

void KeyCursor::startAt(const FieldValues& values)
{
    m_position = Position::From;
    m_terms = m_file.keyValues(m_key, values);
    m_rows.clear();
    m_current = m_next = 0;
    m_holdsCurrent = false;
}

EngineStatus KeyCursor::next(StoredRecord* record)
{
    const EngineStatus s = read(true);
    if (s.ok())
        *record = row().record();
    return s;
}

EngineStatus KeyCursor::previous(StoredRecord* record)
{
    const EngineStatus s = read(false);
    if (s.ok())
        *record = row().record();
    return s;
}

EngineStatus KeyCursor::next()
{
    return read(true);
}

EngineStatus KeyCursor::previous()
{
    return read(false);
}

EngineStatus KeyCursor::read(bool forward)
{
    // Records read ahead the other way are of no use.
    if (m_aheadForward != forward)
        m_next = m_rows.size();
    m_aheadForward = forward;
    if (m_next >= m_rows.size()) {
        // The next batch starts from the record last read, whose key values are worked out only now.
        if (m_holdsCurrent) {
            const StoredRow last = row();
            m_terms = m_file.keyValues(m_key, last.values());
            m_row = last.position();
        }
        // Read beside the batch in hand, which keeps the record last read when none is met.
        m_spare.clear();
        const int batch = m_file.engine().quickScan() ? 512 : 64;
        EngineStatus s;
        if (m_position == Position::BeforeFirst) {
            s = m_file.readBatch(m_key, forward, nullptr, 0, batch, &m_spare);
        } else {
            // From a start value, the row number bound takes in every record with equal key values.
            qint64 row = m_row;
            if (m_position == Position::From)
                row = forward ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
            s = m_file.readBatch(m_key, forward, &m_terms, row, batch, &m_spare);
        }
        if (!s.ok())
            return s;
        if (m_spare.size() == 0)
            return EngineStatus::failure(EngineResult::NoRecord, SQLITE_DONE, QStringLiteral("End of file"));
        std::swap(m_rows, m_spare);
        m_next = 0;
    }
    m_current = m_next++;
    m_holdsCurrent = true;
    m_position = Position::At;
    return EngineStatus::success();
}

} // namespace zendrel
