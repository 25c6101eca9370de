#pragma once

#include "platform/KeyedView.h"

#include <QAbstractTableModel>

#include <deque>
#include <vector>

namespace zendrel {

// One column of a record list: its heading, the field it shows and how many of the field's
// characters (0: all of them). Numbers show in decimal digits.
struct ListColumn
{
    QString heading;
    int field = 0;
    int characters = 0;
};

// The rows of a list over a keyed view, read a page at a time: from the first record, from the last,
// or around one record's place in the order, and extended downwards (fetchMore) and upwards
// (fetchBefore) as the list scrolls. Only the pages read so far are held, so a list over a large file
// reads what is looked at. Each row keeps its whole record, position included, so that the highlighted
// row can be read back into the file's record buffer.
//
// The view's order, range and filter are set before the first reload; change them only before another.
// A page that cannot be read ends the rows there and emits readFailed(); lastError() says why.
class RecordListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 100;

    RecordListModel(KeyedView& view, std::vector<ListColumn> columns, QObject* parent = nullptr,
                    int pageSize = kPageSize);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    bool canFetchBefore() const { return !m_atStart; }
    // Reads the page before the first row; returns how many rows were put in front.
    int fetchBefore();

    void reload();
    void reloadAtEnd();
    // Reads the pages around the place of `record` in the view's order (the record need not be in the
    // view any more). Returns the row of the record, else of the first record after its place, else
    // the last row; -1 when the view is empty.
    int reloadAt(const StoredRecord& record);
    // Moves to the first record whose `field` begins with `prefix`, letter case ignored: the list is
    // reloaded around it and its row returned; -1 (and nothing changed) when there is none.
    int locate(int field, const QString& prefix);

    const StoredRecord& record(int row) const { return m_rows[std::size_t(row)]; }
    const EngineStatus& lastError() const { return m_lastError; }

signals:
    void readFailed();

private:
    bool read(const ViewAnchor* anchor, bool forward, std::deque<StoredRecord>* out);
    void replaceRows(std::deque<StoredRecord> rows, bool atStart, bool atEnd);

    KeyedView& m_view;
    std::vector<ListColumn> m_columns;
    int m_pageSize;
    std::deque<StoredRecord> m_rows;
    bool m_atStart = true;
    bool m_atEnd = true;
    EngineStatus m_lastError;
};

} // namespace zendrel
