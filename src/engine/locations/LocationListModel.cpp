/*
 * Holds a sliding window of consecutive records in m_rows and reads the file around it. Each read
 * makes a fresh view with the current order, range and filter, and continues from an anchor taken
 * from a record rather than a row number, so changes elsewhere in the file do not shift it.
 * readFromStart(), readFrom() and toEnd() replace the window, while fetchAfter() and fetchBefore()
 * extend one end and trim the other. m_atStart and m_atEnd tell whether more may lie beyond each
 * end and must change along with the rows.
 */
#include "engine/locations/LocationListModel.h"

#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/ErrorReporter.h"
#include "store/FileManager.h"

#include <algorithm>

namespace zendrel {

namespace {

// Pages read to visit the whole list, larger than the window's: nothing is kept of them.
constexpr int kVisitPageRows = 1000;

// Joins two filters into one. An empty one is left out, as "()" is not valid SQL, and the
// parentheses keep an OR inside either side: "x = ? OR y = ?" with "z = ?" becomes "(x = ? OR y =
// ?) AND (z = ?)".
ViewCondition bothConditions(const ViewCondition& a, const ViewCondition& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    ViewCondition c;
    c.sql = QLatin1Char('(') + a.sql + QStringLiteral(") AND (") + b.sql + QLatin1Char(')');
    // The placeholders are filled by position, so the values must follow the order of the two
    // texts.
    c.values = a.values;
    c.values.insert(c.values.end(), b.values.begin(), b.values.end());
    return c;
}

} // namespace

LocationListModel::LocationListModel(FileManager& file, ErrorReporter& reporter, QObject* parent)
    : PagedListModel(parent), m_file(file), m_reporter(reporter)
{
    // Gives a usable order to a model whose setOrder() is not called.
    m_order = LocationOrder::of(BrowseTab::Description);
}

// `extra` narrows this one view and leaves m_filter alone. There is no view when the file cannot
// be opened.
std::optional<KeyedView> LocationListModel::view(const ViewCondition& extra)
{
    // The file may have been opened again since the last read: the view is made on it as it is now.
    if (!m_file.ensureOpen())
        return std::nullopt;
    std::optional<KeyedView> v(std::in_place, *m_file.file());
    v->setKeyOrder(m_order.key);
    if (m_order.field >= 0)
        v->setFieldOrder(m_order.field, m_order.direction == SortDirection::Descending);
    if (m_order.categoryRange)
        v->setRange(UrlField::Category, m_category);
    v->setFilter(bothConditions(m_filter, extra));
    return v;
}

ViewAnchor LocationListModel::anchorBefore(const KeyedView& view, const StoredRecord& record) const
{
    // Records of equal order terms follow each other by position, so the position next to the
    // record's own, on the near side, stands just before it.
    ViewAnchor anchor = view.anchorOf(record);
    // Positions are whole numbers, so nothing fits between. For a record at 40 the anchor stands
    // at 39, or at 41 when a descending field runs the positions backwards; the next page then
    // begins with 40 itself.
    anchor.position += m_order.descendingField() ? 1 : -1;
    return anchor;
}

// Fills `out` and never touches m_rows; callers change the rows only after true, which is what
// keeps the old ones when a read fails.
bool LocationListModel::read(KeyedView& view, const ViewAnchor* anchor, bool forward, int limit,
                             std::deque<StoredRecord>* out)
{
    const EngineStatus s = view.page(anchor, forward, limit, out);
    if (s.ok())
        return true;
    m_reporter.report(s.result == EngineResult::Busy ? 28 : 1, m_file.messageArgs(s));
    return false;
}

// The flags change inside the reset, so whoever reacts to its end sees them agree with the new
// rows.
void LocationListModel::replaceRows(std::deque<StoredRecord> rows, bool atStart, bool atEnd)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_atStart = atStart;
    m_atEnd = atEnd;
    endResetModel();
}

void LocationListModel::readFromStart()
{
    std::optional<KeyedView> v = view();
    std::deque<StoredRecord> rows;
    if (!v) {
        // Without a file the list is shown empty, and both flags stop further fetching.
        replaceRows({}, true, true);
        return;
    }
    if (!read(*v, nullptr, true, kPageRows, &rows))
        return;
    // A short page proves the end. A full one proves nothing: with exactly 100 records the flag
    // stays false until fetchAfter() reads an empty page.
    const bool atEnd = int(rows.size()) < kPageRows;
    replaceRows(std::move(rows), true, atEnd);
}

int LocationListModel::readFrom(const StoredRecord& record)
{
    std::optional<KeyedView> v = view();
    if (!v)
        return -1;
    // m_category is cut to the field's width first, since a longer text could never equal a stored
    // category.
    if (m_order.categoryRange &&
        keyFold(record.values[UrlField::Category].toString()) !=
            keyFold(cutToWidth(m_category, zendrlLayout().fields[UrlField::Category].width))) {
        // A record of another category has no place in this one's list.
        readFromStart();
        return rowCount() > 0 ? 0 : -1;
    }
    std::deque<StoredRecord> rows;
    const ViewAnchor anchor = anchorBefore(*v, record);
    if (!read(*v, &anchor, true, kPageRows, &rows))
        return -1;
    if (rows.empty()) {
        // Nothing follows any more (the last record was deleted): the list's end takes its place.
        toEnd();
        // Gives -1 by itself when the list is empty.
        return rowCount() - 1;
    }
    const bool atEnd = int(rows.size()) < kPageRows;
    // Records may come before this one, so the start is left open for fetchBefore() to settle.
    replaceRows(std::move(rows), false, atEnd);
    return 0;
}

int LocationListModel::locate(const QString& prefix)
{
    std::optional<KeyedView> v = view();
    if (!v)
        return -1;
    StoredRecord found;
    const EngineStatus s = v->locate(m_order.locatorField, prefix, &found);
    // Finding nothing is an ordinary answer and gets no message.
    if (s.result == EngineResult::NoRecord)
        return -1;
    if (!s.ok()) {
        m_reporter.report(s.result == EngineResult::Busy ? 28 : 1, m_file.messageArgs(s));
        return -1;
    }
    return readFrom(found);
}

int LocationListModel::findMatching(NavigationDirection direction, const ViewCondition& condition, int row)
{
    // The condition serves this search only; a match is then shown among the neighbours of the
    // normal list.
    std::optional<KeyedView> v = view(condition);
    if (!v)
        return -1;
    // First and Last ignore the row. Without a valid row, Next searches from the list's first
    // record and Previous from its last.
    const bool fromRow =
        row >= 0 && row < rowCount() &&
        (direction == NavigationDirection::Previous || direction == NavigationDirection::Next);
    const bool forward = direction == NavigationDirection::First || direction == NavigationDirection::Next;
    std::optional<ViewAnchor> anchor;
    if (fromRow)
        anchor = v->anchorOf(record(row));
    std::deque<StoredRecord> found;
    if (!read(*v, anchor ? &*anchor : nullptr, forward, 1, &found) || found.empty())
        return -1;
    // A match already held is answered with its row, so the list does not jump.
    const int held = rowOf(found.front().position);
    return held >= 0 ? held : readFrom(found.front());
}

int LocationListModel::rowOf(qint64 position) const
{
    const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                 [position](const StoredRecord& r) { return r.position == position; });
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

int LocationListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LocationListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString LocationListModel::headerText(int column)
{
    switch (column) {
    case DescriptionColumn:
        return QStringLiteral("Description");
    case LocationColumn:
        return QStringLiteral("Location");
    case CategoryColumn:
        return QStringLiteral("Category");
    case RatingColumn:
        return QStringLiteral("Rating");
    case KeywordColumn:
        return QStringLiteral("Keyword");
    default:
        return QString();
    }
}

QString LocationListModel::cellText(const StoredRecord& record, int column)
{
    const QVariant& value = record.values[std::size_t(LocationOrder::columnField(column))];
    // A rating without a value shows as 0, not as an empty cell.
    return column == RatingColumn ? QString::number(value.toLongLong()) : value.toString();
}

QVariant LocationListModel::data(const QModelIndex& index, int role) const
{
    // record() does not check its row, so the range is tested here first.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount() ||
        index.column() >= ColumnCount)
        return {};
    return cellText(record(index.row()), index.column());
}

QVariant LocationListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return PagedListModel::headerData(section, orientation, role);
    return headerText(section);
}

bool LocationListModel::fetchAfter()
{
    if (m_atEnd)
        return false;
    std::optional<KeyedView> v = view();
    if (!v)
        return false;
    std::deque<StoredRecord> page;
    std::optional<ViewAnchor> anchor;
    // With no rows held there is nothing to continue from, and the null anchor reads from the
    // start.
    if (!m_rows.empty())
        anchor = v->anchorOf(m_rows.back());
    if (!read(*v, anchor ? &*anchor : nullptr, true, kPageRows, &page))
        return false;
    // Set for an empty page too, which is how a list that ended on a full page learns of its end.
    m_atEnd = int(page.size()) < kPageRows;
    // Qt does not allow announcing an insertion of no rows.
    if (page.empty())
        return false;
    const int first = rowCount();
    beginInsertRows({}, first, first + int(page.size()) - 1);
    for (StoredRecord& r : page)
        m_rows.push_back(std::move(r));
    endInsertRows();
    // Trimmed only after the insertion is finished. With 400 rows held and 100 read, the excess of
    // 100 goes from the top, and clearing m_atStart lets fetchBefore() bring them back.
    if (const int excess = rowCount() - kHeldRows; excess > 0) {
        beginRemoveRows({}, 0, excess - 1);
        m_rows.erase(m_rows.begin(), m_rows.begin() + excess);
        m_atStart = false;
        endRemoveRows();
    }
    return true;
}

bool LocationListModel::fetchBefore()
{
    if (m_atStart)
        return false;
    std::optional<KeyedView> v = view();
    if (!v)
        return false;
    // An empty window has no first row to read back from, so the last page is taken.
    if (m_rows.empty()) {
        toEnd();
        return rowCount() > 0;
    }
    std::deque<StoredRecord> page; // nearest first
    const ViewAnchor anchor = v->anchorOf(m_rows.front());
    if (!read(*v, &anchor, false, kPageRows, &page))
        return false;
    m_atStart = int(page.size()) < kPageRows;
    if (page.empty())
        return false;
    beginInsertRows({}, 0, int(page.size()) - 1);
    // Pushing the nearest first restores the list order: the page c, b, a put before d gives a, b,
    // c, d.
    for (StoredRecord& r : page)
        m_rows.push_front(std::move(r));
    endInsertRows();
    if (const int excess = rowCount() - kHeldRows; excess > 0) {
        // The mirror of fetchAfter(): rows leave at the bottom, and the end is open again.
        beginRemoveRows({}, rowCount() - excess, rowCount() - 1);
        m_rows.erase(m_rows.end() - excess, m_rows.end());
        m_atEnd = false;
        endRemoveRows();
    }
    return true;
}

void LocationListModel::toStart()
{
    readFromStart();
}

void LocationListModel::toEnd()
{
    std::optional<KeyedView> v = view();
    if (!v) {
        replaceRows({}, true, true);
        return;
    }
    std::deque<StoredRecord> page; // the last record first
    if (!read(*v, nullptr, false, kPageRows, &page))
        return;
    // Taken before the rows are moved away below.
    const bool atStart = int(page.size()) < kPageRows;
    std::reverse(page.begin(), page.end());
    replaceRows(std::move(page), atStart, true);
}

// Walks the whole list in pages of its own, leaving the held rows alone. False means that the file
// could not be opened or read; a visitor that stops early still gives true.
bool LocationListModel::forEachRow(const std::function<bool(const QStringList& cells)>& visit)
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
            for (int c = 0; c < ColumnCount; ++c)
                cells << cellText(r, c);
            if (!visit(cells))
                return true;
        }
        // A full page may be the last, so 2000 records take a third, empty read to finish.
        if (int(page.size()) < kVisitPageRows)
            return true;
        // The page is full here, so it has a last record to go on from.
        anchor = v->anchorOf(page.back());
    }
}

} // namespace zendrel
