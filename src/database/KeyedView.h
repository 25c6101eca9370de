#pragma once

#include "database/KeyedFile.h"

#include <deque>
#include <functional>
#include <optional>

namespace zendrel {

// A condition in SQL over the data table's columns, with the values it compares against. Values only
// ever travel as bound parameters: `sql` holds "?" where a value goes, in the order of `values`.
// `fullText`, when set, also asks for the records the file's full-text index finds for it (a query in
// FTS5's language): the view chooses how to find them.
struct ViewCondition
{
    QString sql;
    std::vector<QVariant> values;
    QString fullText = {};

    bool isEmpty() const { return sql.isEmpty() && fullText.isEmpty(); }
};

// Both conditions at once; either may be empty.
ViewCondition allOf(const ViewCondition& first, const ViewCondition& second);
// The records of a file that its full-text index finds for `query`, in FTS5's query language.
ViewCondition fullTextMatch(const QString& query);

// Where a page of a view begins: the order terms of a record and its position.
struct ViewAnchor
{
    std::vector<QVariant> terms;
    qint64 position = 0;
};

// A list's window onto one file: an order (a key, or one field compared without letter case, as a
// click on a column heading asks), an optional range and filter, read a page at a time in either
// direction. Nothing is held but what a page holds, so a list over a million records reads what it shows.
class KeyedView
{
public:
    explicit KeyedView(KeyedFile& file);

    void setKeyOrder(int key);
    // Orders by one field: texts by their letter-case-free form, numbers as numbers; ties by position.
    void setFieldOrder(int field, bool descending);
    // Only records whose `field` equals `value`, letter case ignored (a key's range).
    void setRange(int field, const QString& value);
    void clearRange();
    void setFilter(const ViewCondition& filter);

    int key() const { return m_key; }
    // The terms and position by which `record` stands in the current order.
    ViewAnchor anchorOf(const StoredRecord& record) const;
    // A page of up to `limit` records after `anchor` (or from the start when null); backwards reads
    // the records before it, nearest first.
    EngineStatus page(const ViewAnchor* anchor, bool forward, int limit, std::deque<StoredRecord>* out);
    // The first record in the current order that also satisfies `extra` (a locator's condition).
    EngineStatus first(const ViewCondition& extra, StoredRecord* record);
    // The first record in the current order whose `field` begins with `prefix`, letter case ignored.
    EngineStatus locate(int field, const QString& prefix, StoredRecord* record);
    EngineStatus count(qint64* records);
    // The same, of the records at positions after `after` up to `through`: a count taken a stretch
    // of positions at a time, so that each step is short. Each step reads only its stretch, also of
    // the full-text index.
    EngineStatus countPositions(qint64 after, qint64 through, qint64* records);
    // The last position the file holds; 0 when it is empty.
    EngineStatus lastPosition(qint64* position);

    // Every record of the view in its order, read by one statement, handing `visit` the statement on
    // each row, its columns as KeyedFile::readRow reads them (position, change, then the fields), for a
    // reader that takes the stored bytes as they are; `visit` returns false to stop. Only `fields` are
    // read when given; the others hold blanks.
    EngineStatus forEachRow(const std::function<bool(SqliteStatement&)>& visit,
                            const std::vector<int>& fields = {});

    // The statement that reads a page of up to `limit` records, with its values: for a caller that
    // reads the view's SQL plan or runs the read itself.
    ViewCondition pageStatement(const ViewAnchor* anchor, bool forward, const ViewCondition& extra,
                                int limit) const;

private:
    QStringList orderTerms() const;
    EngineStatus countWhere(const ViewCondition& condition, qint64* records) const;
    // How a condition's full-text words are asked: through the index, or left out for the caller.
    enum class FullText
    {
        ByIndex,
        LeftOut
    };

    std::vector<ViewCondition> fieldRanges(const ViewAnchor* anchor, bool forward) const;
    ViewCondition conditions(const ViewAnchor* anchor, bool forward, const ViewCondition& extra,
                             FullText fullText = FullText::ByIndex) const;
    // The read of up to `limit` records (all of them when negative) of `columns`, then `lastColumn`
    // (with its values) when given.
    ViewCondition statement(const ViewAnchor* anchor, bool forward, const ViewCondition& extra, int limit,
                            const QString& columns, const ViewCondition& lastColumn, FullText fullText) const;
    EngineStatus run(const QString& sql, const std::vector<QVariant>& values,
                     std::deque<StoredRecord>* out) const;
    // Reads on in the list's order from `anchor`, asking each record for the filter's words, until a
    // page is found, the list ends, or `examined` records were asked. `through` is the last record
    // asked when the list goes on beyond it.
    EngineStatus walk(const ViewAnchor* anchor, bool forward, int limit, int examined,
                      std::deque<StoredRecord>* out, std::optional<StoredRecord>* through) const;

    KeyedFile& m_file;
    int m_key = 0;
    int m_orderField = -1; // when ordering by one field rather than a key
    bool m_descending = false;
    int m_rangeField = -1;
    QString m_rangeValue;
    ViewCondition m_filter;
};

} // namespace zendrel
