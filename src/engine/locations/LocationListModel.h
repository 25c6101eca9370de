#pragma once

#include "engine/lists/PagedListModel.h"
#include "engine/locations/LocationOrder.h"
#include "platform/KeyedView.h"

#include <deque>
#include <optional>

namespace zendrel {

class ErrorReporter;
class FileManager;

enum class NavigationDirection
{
    First = 1,
    Previous,
    Next,
    Last
};

// The rows of the locations browse: a window of ZENDRL records in the browse's order, with its
// category range and filter, read a page at a time through a view of the file. Each row keeps the
// whole record with its position, so the highlighted row can be read back into the record buffer.
// Failed reads are reported (messages 1 and 28) and leave the rows as they were.
//
// Set the order, category and filter first; nothing is read until one of the read calls.
class LocationListModel : public PagedListModel
{
    Q_OBJECT

public:
    enum Column
    {
        DescriptionColumn,
        LocationColumn,
        CategoryColumn,
        RatingColumn,
        KeywordColumn,
        ColumnCount
    };
    static constexpr int kPageRows = 100;
    static constexpr int kHeldRows = 4 * kPageRows;

    LocationListModel(FileManager& file, ErrorReporter& reporter, QObject* parent = nullptr);

    void setOrder(const LocationOrder& order) { m_order = order; }
    const LocationOrder& order() const { return m_order; }
    // The category the range lists (on the order with a category range).
    void setCategory(const QString& category) { m_category = category; }
    void setFilter(const ViewCondition& filter) { m_filter = filter; }

    // Reads the list from its start.
    void readFromStart();
    // Reads the list from `record` on: the record on the first row when it is still listed, else the
    // one that now follows it; when nothing follows, the list's last page. The row of the record or
    // of the one in its place, -1 when nothing is listed.
    int readFrom(const StoredRecord& record);
    // The first record in the order whose locator field begins with `prefix`, letter case ignored,
    // read onto the first row: 0, or -1 when no record matches (the rows stay as they were).
    int locate(const QString& prefix);
    // The first, previous, next or last listed record (previous and next from the record of `row`, or
    // from the start when `row` is -1) that also satisfies `condition`. Its row once held, or -1 when
    // there is none (the rows stay as they were).
    int findMatching(NavigationDirection direction, const ViewCondition& condition, int row);

    const StoredRecord& record(int row) const { return m_rows[std::size_t(row)]; }
    // The row of the record at `position` among those held, -1 when it is not held.
    int rowOf(qint64 position) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    bool fetchBefore() override;
    bool fetchAfter() override;
    void toStart() override;
    void toEnd() override;
    bool isAtStart() const override { return m_atStart; }
    bool isAtEnd() const override { return m_atEnd; }
    bool forEachRow(const std::function<bool(const QStringList& cells)>& visit) override;

    static QString headerText(int column);
    static QString cellText(const StoredRecord& record, int column);

private:
    std::optional<KeyedView> view(const ViewCondition& extra = {});
    // The anchor just before `record` in the order, so that a page read after it starts at the record.
    ViewAnchor anchorBefore(const KeyedView& view, const StoredRecord& record) const;
    bool read(KeyedView& view, const ViewAnchor* anchor, bool forward, int limit,
              std::deque<StoredRecord>* out);
    void replaceRows(std::deque<StoredRecord> rows, bool atStart, bool atEnd);

    FileManager& m_file;
    ErrorReporter& m_reporter;
    LocationOrder m_order;
    QString m_category;
    ViewCondition m_filter;
    std::deque<StoredRecord> m_rows;
    bool m_atStart = true;
    bool m_atEnd = true;
};

} // namespace zendrel
