/*
 * Keeps fetched rows in three flat stores instead of one object per value: numbers in m_slots,
 * text lengths in m_lengths and the text bytes of all rows end to end in m_bytes. append() and
 * assign() fill the three in step, and a StoredRow finds its values in them by its row index. A
 * StoredRow owns no data, so it can be read only while its StoredRows still holds that row.
 */
#include "platform/StoredRows.h"

#include "platform/KeyedFile.h"
#include "platform/Sqlite.h"
#include "platform/TextField.h"

#include <QStringDecoder>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // The first two slots of a row are its position and change, hence the 2. With three fields and
    // a stride of 5, field 1 of row 2 is slot 2 * 5 + 2 + 1 = 13. For a text field the slot holds
    // the offset of its bytes in m_bytes.
    return m_rows->m_slots[m_index * m_rows->stride() + 2 + std::size_t(field)];
}

QByteArrayView StoredRow::utf8(int field) const
{
    const qsizetype length = m_rows->m_lengths[m_index * m_rows->m_fields + std::size_t(field)];
    // append() stores -1 for a null text, which keeps it apart from a text of length 0.
    if (length < 0)
        return QByteArrayView();
    return QByteArrayView(m_rows->m_bytes.data() + number(field), length);
}

namespace {

// Widens `size` bytes of ASCII into `out`; false, with `out` partly written, at the first byte that
// is not ASCII.
bool widenAscii(const unsigned char* in, qsizetype size, char16_t* out)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // The mask gathers the top bit of each of the 16 bytes; a set bit means a byte of 0x80 or
        // more.
        if (_mm_movemask_epi8(bytes) != 0)
            return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    // The tail is tested once, after the loop: 0x61 | 0xC3 = 0xE3 still has the top bit set.
    unsigned char high = 0;
    for (; i < size; ++i) {
        high |= in[i];
        out[i] = in[i];
    }
    return (high & 0x80) == 0;
}

} // namespace

void StoredRow::readText(int field, QString* text) const
{
    const QByteArrayView bytes = utf8(field);
    if (bytes.isNull()) {
        *text = QString();
        return;
    }
    // ASCII, as most stored texts are, widens byte by byte; anything else goes through the decoder
    // that textFromUtf8() uses, into the same storage.
    text->resize(bytes.size());
    if (widenAscii(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                   reinterpret_cast<char16_t*>(text->data())))
        return;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    // requiredSpace() is an upper bound, so the text is cut afterwards to what was written: two
    // bytes forming one accented letter leave a single unit.
    text->resize(decoder.requiredSpace(bytes.size()));
    const QChar* end = decoder.appendToBuffer(text->data(), bytes);
    text->resize(end - text->constData());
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

// The layout is kept by address and must outlive this object.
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

// The statement must stand on a row whose columns are position, change and then the fields in
// layout order.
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
            // The unused zero keeps one length per field, on which the index arithmetic of utf8()
            // depends.
            m_lengths.push_back(0);
            continue;
        }
        const QByteArrayView bytes = stmt.columnUtf8(column);
        // The offset is taken before the bytes are added: "ab" followed by "xyz" gives offsets 0
        // and 2.
        m_slots[base + 2 + i] = qint64(m_bytes.size());
        m_lengths.push_back(bytes.isNull() ? -1 : bytes.size());
        if (!bytes.isEmpty())
            m_bytes.append(bytes.data(), std::size_t(bytes.size()));
    }
}

// Makes `row` the only row here. It must belong to another StoredRows, since clear() runs before
// it is read, and that one must have the same fields.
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
        // The copied slot still holds the offset in the source's bytes, so it is replaced by the
        // offset in this object's own.
        m_slots[2 + i] = qint64(m_bytes.size());
        if (!bytes.isEmpty())
            m_bytes.append(bytes.data(), std::size_t(bytes.size()));
    }
}

} // namespace zendrel
