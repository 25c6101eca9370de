#pragma once

#include "database/KeyedView.h"
#include "engine/lists/ListLayout.h"
#include "store/FileManager.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace zendrel {

class ErrorReporter;

// One column of a list: as its window designs it (heading, width, indents), the field it shows and
// how many of the field's characters (0: all of them). Numbers show in decimal digits.
struct ListColumn
{
    DesignedColumn design;
    int field = 0;
    int characters = 0;
};

std::vector<DesignedColumn> designedColumns(const std::vector<ListColumn>& columns);

enum class NavigationDirection
{
    First = 1,
    Previous,
    Next,
    Last
};

// How many rows the list holds. A list whose view can read on at both ends holds a window of a few
// pages and drops rows at the far end; a drop-down, which only ever reads on at its end, keeps all it
// has read.
enum class RowWindow
{
    Sliding,
    Growing
};

// The rows of a list over one keyed file: the records in the list's order (a key, or one field as a
// click on a column heading asks), within an optional range and filter, read a page at a time at
// either end as the list moves there. Only a window of rows is held, so a list over a million records
// reads what the user looks at, and a jump (Home, End, a locator, a record) reads around the record it
// lands on rather than everything before it. Rows are the rows held, not the whole list; each keeps
// its whole record, position included, so the highlighted row can be read afresh for a form.
//
// The file is opened through its file manager at each read (the owner keeps it in use while the
// list lives); a read that fails shows message 28 when another process holds the file, else message
// 1, and keeps the rows as they were. The order, range and filter take effect at the next read that
// places the list (toStart, toEnd, reloadAt, locate, findMatching).
class PagedListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kPageRows = 100;
    static constexpr int kHeldRows = 4 * kPageRows;

    PagedListModel(FileManager& file, ErrorReporter& reporter, std::vector<ListColumn> columns,
                   QObject* parent = nullptr);

    FileManager& fileManager() const { return m_file; }
    const std::vector<ListColumn>& columns() const { return m_columns; }

    // Pages of `rows` records, and a sliding window of four pages.
    void setPageRows(int rows);
    int pageRows() const { return m_pageRows; }
    void setRowWindow(RowWindow window) { m_window = window; }

    void setKeyOrder(int key);
    // Orders by one field: texts without letter case, numbers as numbers; equal values by position
    // (backwards when descending). Blank values are listed, as a key leaves them out.
    void setFieldOrder(int field, SortDirection direction);
    // Only the records whose `field` equals `value`, letter case ignored.
    void setRange(int field, const QString& value);
    void clearRange();
    void setFilter(const ViewCondition& filter);

    // Holds the first (the last) page of the list.
    void toStart();
    void toEnd();
    // Reads around the place of `record` in the list's order (it need not be listed any more): the
    // row of the record, else of the one that now follows its place, else the last row; -1 when
    // nothing is listed. A record outside the range has no place: the list is read from its start.
    int reloadAt(const StoredRecord& record);
    // The row of the first record in the list's order whose `field` begins with `prefix` (letter case
    // ignored), read in around it when it was not held; -1, the rows unchanged, when there is none.
    int locate(int field, const QString& prefix);
    // The first, previous, next or last listed record (previous and next from the record of `row`,
    // from the start when `row` is -1) that also satisfies `condition`: its row once held, or -1
    // (the rows unchanged) when there is none.
    int findMatching(NavigationDirection direction, const ViewCondition& condition, int row);

    // Read the page before the first row held (after the last row held); false when there was
    // nothing more to read. A sliding window drops as many rows at the other end.
    bool fetchBefore();
    bool fetchAfter();
    // Whether the first (last) row held is the first (last) of the whole list.
    bool isAtStart() const { return m_atStart; }
    bool isAtEnd() const { return m_atEnd; }

    // How many records the whole list holds (its range and filter); -1, told, when reading failed.
    qint64 countListed();
    // The same of the records at positions after `after` up to `through` (ListedCount takes the count
    // a stretch at a time), and the last position the file holds; -1, told, when reading failed.
    qint64 countListed(qint64 after, qint64 through);
    qint64 lastPosition();

    // Null when `row` is not held.
    const StoredRecord* record(int row) const;
    // The row of the record at `position` among those held, -1 when it is not held.
    int rowOf(qint64 position) const;
    // Reads the row's record afresh into `record` and makes it the file manager's current record, so
    // that a form writes back or deletes what is stored now. NoRecord when there is no such row, or
    // when its record has gone (reported with message 1).
    Outcome readFresh(int row, FieldValues* record);
    template <FileRecord Record> Outcome readFresh(int row, Record& record)
    {
        FieldValues values;
        const Outcome o = readFresh(row, &values);
        if (o == Outcome::Done)
            record.fromValues(values);
        return o;
    }

    QString cellText(const StoredRecord& record, int column) const;
    // The roles of a cell besides its text (an icon, a tooltip, what a screen reader reads), asked of
    // the list's owner; an invalid value where it has none.
    using CellRoles = std::function<QVariant(const StoredRecord& record, int column, int role)>;
    void setCellRoles(CellRoles roles) { m_cellRoles = std::move(roles); }
    // Visits every row of the whole list in its order, apart from the rows held: the text of each
    // column. `visit` returns false to stop; false when reading failed.
    bool forEachRow(const std::function<bool(const QStringList& cells)>& visit);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The display role and the edit role give the same text, so that an editable drop-down shows
    // what it lists.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Views that read on by themselves (a drop-down) read the next page.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    // The view over the file as it is open now, in the list's order; none when it cannot be opened.
    std::optional<KeyedView> view(const ViewCondition& extra = {});
    // A number that `read` takes from the list's view; -1, told, when reading failed.
    qint64 countBy(const std::function<EngineStatus(KeyedView&, qint64*)>& read);
    bool inRange(const StoredRecord& record) const;
    // The anchor just before `record` in the order, so that a page read after it starts at the record.
    ViewAnchor anchorBefore(const KeyedView& view, const StoredRecord& record) const;
    bool read(KeyedView& view, const ViewAnchor* anchor, bool forward, int limit,
              std::deque<StoredRecord>* out);
    void replaceRows(std::deque<StoredRecord> rows, bool atStart, bool atEnd);
    void dropBeyondWindow(bool atFront);

    FileManager& m_file;
    ErrorReporter& m_reporter;
    std::vector<ListColumn> m_columns;
    int m_pageRows = kPageRows;
    RowWindow m_window = RowWindow::Sliding;
    int m_key = 0;
    int m_orderField = -1;
    SortDirection m_direction = SortDirection::Ascending;
    int m_rangeField = -1;
    QString m_rangeValue;
    ViewCondition m_filter;
    std::deque<StoredRecord> m_rows;
    CellRoles m_cellRoles;
    bool m_atStart = true;
    bool m_atEnd = true;
};

} // namespace zendrel
