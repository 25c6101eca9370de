#include "platform/StoredRows.h"

#include "platform/KeyedFile.h"
#include "platform/Sqlite.h"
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

qint64 StoredRow::number(int field) const
{
    return m_rows->m_slots[m_index * m_rows->stride() + 2 + std::size_t(field)];
}

QByteArrayView StoredRow::utf8(int field) const
{
    const qsizetype length = m_rows->m_lengths[m_index * m_rows->m_fields + std::size_t(field)];
    if (length < 0)
        return QByteArrayView();
    return QByteArrayView(m_rows->m_bytes.data() + number(field), length);
}

void StoredRow::readText(int field, QString* text) const
{
    const QByteArrayView bytes = utf8(field);
    if (bytes.isNull()) {
        *text = QString();
        return;
    }
    // ASCII, as most stored texts are, widens byte by byte; anything else goes through the decoder.
    text->resize(bytes.size());
    char16_t* out = reinterpret_cast<char16_t*>(text->data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    unsigned char high = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        high |= in[i];
        out[i] = in[i];
    }
    if (high & 0x80)
        *text = textFromUtf8(bytes.data(), bytes.size());
}

FieldValues StoredRow::values() const
{
    const FileLayout& layout = m_rows->layout();
    FieldValues values;
    values.reserve(layout.fields.size());
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        if (m_rows->m_text[i]) {
            const QByteArrayView bytes = utf8(int(i));
            values.push_back(QVariant(bytes.isNull() ? QString() : textFromUtf8(bytes.data(), bytes.size())));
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

StoredRows::StoredRows(const FileLayout& layout) : m_layout(&layout), m_fields(layout.fields.size())
{
    for (const FieldDef& f : layout.fields)
        m_text.push_back(f.isText());
}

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
    for (std::size_t i = 0; i < m_fields; ++i) {
        const int column = int(i) + 2;
        if (!m_text[i]) {
            m_slots[base + 2 + i] = stmt.columnInt(column);
            m_lengths.push_back(0);
            continue;
        }
        const QByteArrayView bytes = stmt.columnUtf8(column);
        m_slots[base + 2 + i] = qint64(m_bytes.size());
        m_lengths.push_back(bytes.isNull() ? -1 : bytes.size());
        if (!bytes.isEmpty())
            m_bytes.append(bytes.data(), std::size_t(bytes.size()));
    }
}

void StoredRows::assign(const StoredRow& row)
{
    clear();
    const std::size_t base = row.m_index * row.m_rows->stride();
    m_slots.assign(row.m_rows->m_slots.begin() + qsizetype(base),
                   row.m_rows->m_slots.begin() + qsizetype(base + stride()));
    for (std::size_t i = 0; i < m_fields; ++i) {
        m_lengths.push_back(row.m_rows->m_lengths[row.m_index * m_fields + i]);
        if (!m_text[i])
            continue;
        const QByteArrayView bytes = row.utf8(int(i));
        m_slots[2 + i] = qint64(m_bytes.size());
        if (!bytes.isEmpty())
            m_bytes.append(bytes.data(), std::size_t(bytes.size()));
    }
}

} // namespace zendrel
