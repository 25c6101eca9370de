/*
 * Keeps records read from a statement in three flat buffers and reads them back by row and field.
 * StoredRows::append() adds one record at the end of each buffer, and a StoredRow finds its values
 * by arithmetic on its index. Both sides must therefore agree on the row width, which comes from
 * the layout.
 */
#include "database/StoredRows.h"

#include "database/KeyedFile.h"
#include "database/Sqlite.h"
#include "platform/TextField.h"

namespace zendrel {

qint64 StoredRow::position() const
{
    return m_rows->m_slots[m_index * m_rows->stride()];
}

qint64 StoredRow::change() const
{
    return m_rows->m_slots[m_index * m_rows->stride() + 1];
}

// With three fields a row takes five slots, so field 1 of row 2 is at 2 * 5 + 2 + 1 = 13. For a
// text field the slot holds an offset, not a value.
qint64 StoredRow::number(int field) const
{
    return m_rows->m_slots[m_index * m_rows->stride() + 2 + std::size_t(field)];
}

QByteArrayView StoredRow::utf8(int field) const
{
    const qsizetype length = m_rows->m_lengths[m_index * m_rows->fieldCount() + std::size_t(field)];
    if (length < 0)
        return QByteArrayView();
    // Texts are kept by offset because m_bytes may move its storage as it grows.
    return QByteArrayView(m_rows->m_bytes.data() + number(field), length);
}

void StoredRow::readText(int field, QString* text) const
{
    assignTextFromUtf8(text, utf8(field));
}

FieldValues StoredRow::values() const
{
    const FileLayout& layout = m_rows->layout();
    FieldValues values;
    values.reserve(layout.fields.size());
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        if (layout.fields[i].isText()) {
            QString text;
            readText(int(i), &text);
            values.push_back(QVariant(text));
        } else {
            values.push_back(QVariant(number(int(i))));
        }
    }
    return values;
}

StoredRecord StoredRow::record() const
{
    return StoredRecord{position(), change(), values()};
}

StoredRows::StoredRows(const FileLayout& layout) : m_layout(&layout) {}

void StoredRows::clear()
{
    m_slots.clear();
    m_lengths.clear();
    m_bytes.clear();
}

void StoredRows::append(const SqliteStatement& stmt)
{
    const std::size_t base = m_slots.size();
    m_slots.resize(base + stride());
    m_slots[base] = stmt.columnInt(0);
    m_slots[base + 1] = stmt.columnInt(1);
    for (std::size_t i = 0; i < fieldCount(); ++i) {
        const int column = int(i) + 2;
        if (!m_layout->fields[i].isText()) {
            m_slots[base + 2 + i] = stmt.columnInt(column);
            // A number takes a length entry too, so that each row has fieldCount() of them and
            // utf8() can compute its index.
            m_lengths.push_back(0);
            continue;
        }
        const QByteArrayView bytes = stmt.columnUtf8(column);
        // The offset is taken before the bytes are added.
        m_slots[base + 2 + i] = qint64(m_bytes.size());
        m_lengths.push_back(bytes.isNull() ? -1 : bytes.size());
        if (!bytes.isEmpty())
            m_bytes.append(bytes.data(), std::size_t(bytes.size()));
    }
}

} // namespace zendrel
