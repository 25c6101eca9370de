/*
 * Turns list movements into page reads on a KeyedView made for the occasion, and keeps the results
 * in m_rows. view() gathers the key or field order, range and filter set beforehand; read() takes
 * one page on either side of an anchor and reports a failure; the caller then replaces the rows,
 * or adds them at one end and trims the other. m_atStart and m_atEnd, set from whether a page came
 * back short, decide whether fetchBefore and fetchAfter read at all. The setters change no rows,
 * so a placing call such as toStart or reloadAt has to follow them.
 */
#include "engine/lists/PagedListModel.h"

#include "platform/TextField.h"
#include "store/ErrorReporter.h"

#include <algorithm>

namespace zendrel {

namespace {

// Pages read to visit the whole list, larger than the window's: nothing is kept of them.
constexpr int kVisitPageRows = 1000;

} // namespace

std::vector<DesignedColumn> designedColumns(const std::vector<ListColumn>& columns)
{
    std::vector<DesignedColumn> out;
    for (const ListColumn& c : columns)
        out.push_back(c.design);
    return out;
}

// Starts with no rows and both end flags true, so fetchAfter and fetchBefore read nothing until
// the list has been placed. The file manager and the reporter are held by reference and must
// outlive the model.
PagedListModel::PagedListModel(FileManager& file, ErrorReporter& reporter, std::vector<ListColumn> columns,
                               QObject* parent)
    : QAbstractTableModel(parent), m_file(file), m_reporter(reporter), m_columns(std::move(columns))
{
}

void PagedListModel::setPageRows(int rows)
{
    // With pages of zero rows no page would count as short, and the ends of the list would never
    // be detected.
    m_pageRows = std::max(1, rows);
}

// Drops any field order. The reverse does not hold: setFieldOrder leaves m_key alone, and view()
// sets the key first and the field order after it.
void PagedListModel::setKeyOrder(int key)
{
    m_key = key;
    m_orderField = -1;
    m_direction = SortDirection::Ascending;
}

void PagedListModel::setFieldOrder(int field, SortDirection direction)
{
    m_orderField = field;
    m_direction = direction;
}

void PagedListModel::setRange(int field, const QString& value)
{
    m_rangeField = field;
    m_rangeValue = value;
}

void PagedListModel::clearRange()
{
    m_rangeField = -1;
    m_rangeValue.clear();
}

void PagedListModel::setFilter(const ViewCondition& filter)
{
    m_filter = filter;
}

std::optional<KeyedView> PagedListModel::view(const ViewCondition& extra)
{
    // The file may have been opened again since the last read: the view is made on it as it is now.
    if (!m_file.ensureOpen())
        return std::nullopt;
    std::optional<KeyedView> v(std::in_place, *m_file.file());
    v->setKeyOrder(m_key);
    if (m_orderField >= 0)
        v->setFieldOrder(m_orderField, m_direction == SortDirection::Descending);
    if (m_rangeField >= 0)
        v->setRange(m_rangeField, m_rangeValue);
    v->setFilter(allOf(m_filter, extra));
    return v;
}

qint64 PagedListModel::countListed()
{
    return countBy([](KeyedView& v, qint64* records) { return v.count(records); });
}

qint64 PagedListModel::countListed(qint64 after, qint64 through)
{
    return countBy([&](KeyedView& v, qint64* records) { return v.countPositions(after, through, records); });
}

qint64 PagedListModel::lastPosition()
{
    return countBy([](KeyedView& v, qint64* position) { return v.lastPosition(position); });
}

// Zero is a valid answer for an empty list, so failure is -1, which callers must test for before
// adding counts up.
qint64 PagedListModel::countBy(const std::function<EngineStatus(KeyedView&, qint64*)>& read)
{
    std::optional<KeyedView> v = view();
    qint64 records = 0;
    if (!v)
        return -1;
    if (const EngineStatus s = read(*v, &records); !s.ok()) {
        m_reporter.report(s.result == EngineResult::Busy ? Message::RecordHeldElsewhere
                                                         : Message::RecordRetrievalError,
                          m_file.messageArgs(s));
        return -1;
    }
    return records;
}

bool PagedListModel::inRange(const StoredRecord& record) const
{
    if (m_rangeField < 0)
        return true;
    // The range value is cut to the field's width, as stored text goes no further: with a width of
    // 3, "ABCDE" matches a stored "abc".
    const int width = m_file.layout().fields[std::size_t(m_rangeField)].width;
    return keyFold(record.values[std::size_t(m_rangeField)].toString()) ==
           keyFold(cutToWidth(m_rangeValue, width));
}

ViewAnchor PagedListModel::anchorBefore(const KeyedView& view, const StoredRecord& record) const
{
    // Records of equal order terms follow each other by position, so the position next to the
    // record's own, on the near side, stands just before it.
    ViewAnchor anchor = view.anchorOf(record);
    const bool descending = m_orderField >= 0 && m_direction == SortDirection::Descending;
    // A page leaves out its anchor, so the anchor stands one step short of the record. For a
    // record at position 40 that is 39 ascending, and 41 descending, where higher positions come
    // first.
    anchor.position += descending ? 1 : -1;
    return anchor;
}

bool PagedListModel::read(KeyedView& view, const ViewAnchor* anchor, bool forward, int limit,
                          std::deque<StoredRecord>* out)
{
    const EngineStatus s = view.page(anchor, forward, limit, out);
    if (s.ok())
        return true;
    m_reporter.report(s.result == EngineResult::Busy ? Message::RecordHeldElsewhere
                                                     : Message::RecordRetrievalError,
                      m_file.messageArgs(s));
    return false;
}

// The flags change inside the reset together with the rows, so that a view asking canFetchMore
// once the reset ends gets the answer for the new rows.
void PagedListModel::replaceRows(std::deque<StoredRecord> rows, bool atStart, bool atEnd)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_atStart = atStart;
    m_atEnd = atEnd;
    endResetModel();
}

void PagedListModel::toStart()
{
    std::optional<KeyedView> v = view();
    // Without a view the old rows are cleared and nothing more is fetched; a failed page read
    // below leaves them in place instead.
    if (!v) {
        replaceRows({}, true, true);
        return;
    }
    std::deque<StoredRecord> rows;
    if (!read(*v, nullptr, true, m_pageRows, &rows))
        return;
    // Exactly 100 records with pages of 100 leave this false; the next fetchAfter then gets an
    // empty page and sets the flag.
    const bool atEnd = int(rows.size()) < m_pageRows;
    replaceRows(std::move(rows), true, atEnd);
}

void PagedListModel::toEnd()
{
    std::optional<KeyedView> v = view();
    if (!v) {
        replaceRows({}, true, true);
        return;
    }
    std::deque<StoredRecord> rows; // the last record first
    if (!read(*v, nullptr, false, m_pageRows, &rows))
        return;
    const bool atStart = int(rows.size()) < m_pageRows;
    std::reverse(rows.begin(), rows.end());
    replaceRows(std::move(rows), atStart, true);
}

int PagedListModel::reloadAt(const StoredRecord& record)
{
    // A record that lacks a value for each field, such as an empty one, cannot be placed in the
    // order either.
    if (record.values.size() != m_file.layout().fields.size() || !inRange(record)) {
        toStart();
        return rowCount() > 0 ? 0 : -1;
    }
    std::optional<KeyedView> v = view();
    if (!v)
        return -1;
    const ViewAnchor place = v->anchorOf(record);
    std::deque<StoredRecord> before; // nearest first
    if (!read(*v, &place, false, m_pageRows, &before))
        return -1;
    // The first page ends just before the record and this one starts at it, so the two meet
    // without a gap or a repeat.
    const ViewAnchor from = anchorBefore(*v, record);
    std::deque<StoredRecord> after;
    if (!read(*v, &from, true, m_pageRows, &after))
        return -1;
    const bool atStart = int(before.size()) < m_pageRows;
    const bool atEnd = int(after.size()) < m_pageRows;
    // The rows before the record give its row number: 30 before and 100 from it on make 130 rows,
    // the record in row 30, with the start reached and the end still open.
    const int first = int(before.size());
    std::deque<StoredRecord> rows(std::make_move_iterator(before.rbegin()),
                                  std::make_move_iterator(before.rend()));
    std::move(after.begin(), after.end(), std::back_inserter(rows));
    replaceRows(std::move(rows), atStart, atEnd);
    if (m_rows.empty())
        return -1;
    // When nothing follows the place, `first` is one past the end: 30 rows before and none after
    // give row 29.
    return std::min(first, rowCount() - 1);
}

int PagedListModel::locate(int field, const QString& prefix)
{
    if (prefix.isEmpty())
        return -1;
    std::optional<KeyedView> v = view();
    if (!v)
        return -1;
    StoredRecord found;
    const EngineStatus s = v->locate(field, prefix, &found);
    if (s.result == EngineResult::NoRecord)
        return -1;
    if (!s.ok()) {
        m_reporter.report(s.result == EngineResult::Busy ? Message::RecordHeldElsewhere
                                                         : Message::RecordRetrievalError,
                          m_file.messageArgs(s));
        return -1;
    }
    // A row already held is returned without a reset; only a record outside the window moves it.
    const int held = rowOf(found.position);
    return held >= 0 ? held : reloadAt(found);
}

int PagedListModel::findMatching(NavigationDirection direction, const ViewCondition& condition, int row)
{
    // The condition serves the search alone. reloadAt makes its own view without it, so the record
    // found appears among all its listed neighbours.
    std::optional<KeyedView> v = view(condition);
    if (!v)
        return -1;
    // First and Last ignore `row`. Without a held row, Next reads from the start as First does,
    // and Previous from the end as Last does.
    const bool fromRow =
        record(row) && (direction == NavigationDirection::Previous || direction == NavigationDirection::Next);
    const bool forward = direction == NavigationDirection::First || direction == NavigationDirection::Next;
    std::optional<ViewAnchor> anchor;
    if (fromRow)
        anchor = v->anchorOf(*record(row));
    std::deque<StoredRecord> found;
    if (!read(*v, anchor ? &*anchor : nullptr, forward, 1, &found) || found.empty())
        return -1;
    const int held = rowOf(found.front().position);
    return held >= 0 ? held : reloadAt(found.front());
}

void PagedListModel::dropBeyondWindow(bool atFront)
{
    // With pages of 100 the limit is 400 rows: a fetch that makes 500 removes 100 at the other
    // end, whose flag turns false so that they can be read again.
    const int excess = m_window == RowWindow::Sliding ? rowCount() - 4 * m_pageRows : 0;
    if (excess <= 0)
        return;
    if (atFront) {
        beginRemoveRows({}, 0, excess - 1);
        m_rows.erase(m_rows.begin(), m_rows.begin() + excess);
        m_atStart = false;
    } else {
        beginRemoveRows({}, rowCount() - excess, rowCount() - 1);
        m_rows.erase(m_rows.end() - excess, m_rows.end());
        m_atEnd = false;
    }
    endRemoveRows();
}

bool PagedListModel::fetchAfter()
{
    if (m_atEnd)
        return false;
    std::optional<KeyedView> v = view();
    if (!v)
        return false;
    std::optional<ViewAnchor> anchor;
    if (!m_rows.empty())
        anchor = v->anchorOf(m_rows.back());
    std::deque<StoredRecord> page;
    if (!read(*v, anchor ? &*anchor : nullptr, true, m_pageRows, &page)) {
        // Taken as the end, so that a view which keeps asking canFetchMore does not repeat the
        // failed read and its message. The next read that places the list sets the flag anew.
        m_atEnd = true;
        return false;
    }
    m_atEnd = int(page.size()) < m_pageRows;
    if (page.empty())
        return false;
    const int first = rowCount();
    beginInsertRows({}, first, first + int(page.size()) - 1);
    std::move(page.begin(), page.end(), std::back_inserter(m_rows));
    endInsertRows();
    // Trimming waits for endInsertRows, as Qt's row changes must not nest. Rows dropped at the
    // front lower the row numbers of those that stay.
    dropBeyondWindow(true);
    return true;
}

bool PagedListModel::fetchBefore()
{
    if (m_atStart)
        return false;
    if (m_rows.empty()) {
        toEnd();
        return rowCount() > 0;
    }
    std::optional<KeyedView> v = view();
    if (!v)
        return false;
    const ViewAnchor anchor = v->anchorOf(m_rows.front());
    std::deque<StoredRecord> page; // nearest first
    if (!read(*v, &anchor, false, m_pageRows, &page)) {
        m_atStart = true;
        return false;
    }
    m_atStart = int(page.size()) < m_pageRows;
    if (page.empty())
        return false;
    beginInsertRows({}, 0, int(page.size()) - 1);
    // Pushing the nearest record first restores the list's order: 9, 8, 7 in front of 10 become 7,
    // 8, 9, 10.
    for (StoredRecord& r : page)
        m_rows.push_front(std::move(r));
    endInsertRows();
    dropBeyondWindow(false);
    return true;
}

// The pointer is into m_rows and must not be kept across a call that replaces or drops rows.
const StoredRecord* PagedListModel::record(int row) const
{
    return row >= 0 && row < rowCount() ? &m_rows[std::size_t(row)] : nullptr;
}

int PagedListModel::rowOf(qint64 position) const
{
    const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                 [position](const StoredRecord& r) { return r.position == position; });
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

Outcome PagedListModel::readFresh(int row, FieldValues* values)
{
    const StoredRecord* shown = record(row);
    if (!shown)
        return Outcome::NoRecord;
    if (!m_file.ensureOpen())
        return Outcome::NotOpen;
    StoredRecord fresh;
    const EngineStatus s = m_file.file()->get(shown->position, &fresh);
    // A record deleted meanwhile is a failed read too: said at once, before any form opens on it.
    if (!s.ok()) {
        m_reporter.report(s.result == EngineResult::Busy ? Message::RecordHeldElsewhere
                                                         : Message::RecordRetrievalError,
                          m_file.messageArgs(s));
        return s.result == EngineResult::NoRecord ? Outcome::NoRecord : Outcome::Failed;
    }
    // The current record is set before the move below takes the values out of `fresh`. The row
    // held in m_rows keeps the values it was read with.
    m_file.setCurrent(fresh);
    if (values)
        *values = std::move(fresh.values);
    return Outcome::Done;
}

// `column` is not checked here: data() and forEachRow() pass only columns within columnCount().
QString PagedListModel::cellText(const StoredRecord& record, int column) const
{
    const ListColumn& c = m_columns[std::size_t(column)];
    const QVariant& value = record.values[std::size_t(c.field)];
    if (!m_file.layout().fields[std::size_t(c.field)].isText())
        return QString::number(value.toLongLong());
    return c.characters > 0 ? cutToWidth(value.toString(), c.characters) : value.toString();
}

bool PagedListModel::forEachRow(const std::function<bool(const QStringList& cells)>& visit)
{
    std::optional<KeyedView> v = view();
    if (!v)
        return false;
    std::optional<ViewAnchor> anchor;
    for (;;) {
        std::deque<StoredRecord> page;
        if (!read(*v, anchor ? &*anchor : nullptr, true, kVisitPageRows, &page))
            return false;
        for (const StoredRecord& r : page) {
            QStringList cells;
            for (int c = 0; c < columnCount(); ++c)
                cells << cellText(r, c);
            // Stopping at the visitor's wish counts as success, so false is left to mean a failed
            // read.
            if (!visit(cells))
                return true;
        }
        // 2500 records come as 1000, 1000 and 500, and the short third page ends the visit.
        if (int(page.size()) < kVisitPageRows)
            return true;
        anchor = v->anchorOf(page.back());
    }
}

int PagedListModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent gets zero, as Qt expects of a table.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PagedListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant PagedListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !record(index.row()) || index.column() >= columnCount())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return m_cellRoles ? m_cellRoles(*record(index.row()), index.column(), role) : QVariant();
    return cellText(*record(index.row()), index.column());
}

QVariant PagedListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_columns[std::size_t(section)].design.header;
}

bool PagedListModel::canFetchMore(const QModelIndex& parent) const
{
    // Qt asks only about the bottom of a list, so reading upwards needs a direct call to
    // fetchBefore.
    return !parent.isValid() && !m_atEnd;
}

void PagedListModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        fetchAfter();
}

} // namespace zendrel
