#pragma once

#include "database/FieldLayout.h"

#include <QByteArrayView>

#include <string>

namespace zendrel {

class SqliteStatement;
class StoredRows;
struct StoredRecord;

// One record of StoredRows, as the file stores it: valid while the rows it belongs to are unchanged.
class StoredRow
{
public:
    StoredRow(const StoredRows& rows, std::size_t index) : m_rows(&rows), m_index(index) {}

    qint64 position() const;
    qint64 change() const;
    qint64 number(int field) const;
    // A text field's stored UTF-8 bytes; null where the column is NULL.
    QByteArrayView utf8(int field) const;
    // A text field's value into `text`, whose storage is written over where it is large enough and
    // held by no other string: a reader that keeps one string per field allocates nothing per record.
    void readText(int field, QString* text) const;
    FieldValues values() const;
    StoredRecord record() const;

private:
    friend class StoredRows;
    const StoredRows* m_rows;
    std::size_t m_index;
};

// Records read from a data file, their numbers and their texts' stored bytes side by side. clear()
// keeps the storage, so the next records read reuse it.
class StoredRows
{
public:
    explicit StoredRows(const FileLayout& layout);

    const FileLayout& layout() const { return *m_layout; }
    std::size_t size() const { return m_slots.size() / stride(); }
    StoredRow at(std::size_t index) const { return StoredRow(*this, index); }
    void clear();
    // The statement's row: rowid, zchange, then one column per field of the layout.
    void append(const SqliteStatement& stmt);

private:
    friend class StoredRow;
    std::size_t fieldCount() const { return m_layout->fields.size(); }
    std::size_t stride() const { return fieldCount() + 2; }

    const FileLayout* m_layout;
    std::vector<qint64> m_slots;      // per row: position, change, then per field its number or the
                                      // offset of its text in m_bytes
    std::vector<qsizetype> m_lengths; // per row and field: the text's length in bytes, -1 for NULL
    std::string m_bytes;
};

} // namespace zendrel
