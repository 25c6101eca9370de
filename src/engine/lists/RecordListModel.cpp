/*
 * Presents the records of a given view as table rows, growing page by page in both directions
 * without dropping rows. The reloading methods and locate replace the rows, while fetchMore and
 * fetchBefore extend them from an anchor on the outermost row held. A page shorter than asked, or
 * a failed read, marks that end as reached. A failure is kept in m_lastError and announced by
 * readFailed, and the paging methods then go on with whatever records the read delivered.
 */
#include "engine/lists/RecordListModel.h"

#include "platform/TextField.h"

#include <algorithm>

namespace zendrel {

RecordListModel::RecordListModel(KeyedView& view, std::vector<ListColumn> columns, QObject* parent,
                                 int pageSize)
    : QAbstractTableModel(parent), m_view(view), m_columns(std::move(columns)),
      m_pageSize(std::max(1, pageSize))
{
}

int RecordListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecordListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount() ||
        index.column() >= columnCount())
        return QVariant();
    const ListColumn& column = m_columns[std::size_t(index.column())];
    const QVariant& value = m_rows[std::size_t(index.row())].values[std::size_t(column.field)];
    // The stored value's own type decides how it is shown; anything but a string is printed as an
    // integer.
    if (value.typeId() != QMetaType::QString)
        return QString::number(value.toLongLong());
    return column.characters > 0 ? cutToWidth(value.toString(), column.characters) : value.toString();
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QVariant();
    return m_columns[std::size_t(section)].heading;
}

bool RecordListModel::read(const ViewAnchor* anchor, bool forward, std::deque<StoredRecord>* out)
{
    const EngineStatus s = m_view.page(anchor, forward, m_pageSize, out);
    if (s.ok())
        return true;
    // Set before the signal, so that a slot called directly by it finds the new status.
    m_lastError = s;
    emit readFailed();
    return false;
}

bool RecordListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void RecordListModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    std::deque<StoredRecord> page;
    // back() needs a held row. The reloading methods give an empty list m_atEnd = true, as zero
    // records are fewer than a page, so canFetchMore has already ended the call in that case.
    const ViewAnchor anchor = m_view.anchorOf(m_rows.back());
    const bool ok = read(&anchor, true, &page);
    m_atEnd = !ok || int(page.size()) < m_pageSize;
    if (page.empty())
        return;
    beginInsertRows(QModelIndex(), rowCount(), rowCount() + int(page.size()) - 1);
    std::move(page.begin(), page.end(), std::back_inserter(m_rows));
    endInsertRows();
}

// Returns how many rows were put in front, which is how far the rows already held have moved down.
int RecordListModel::fetchBefore()
{
    if (m_atStart)
        return 0;
    std::deque<StoredRecord> page; // nearest first
    const ViewAnchor anchor = m_view.anchorOf(m_rows.front());
    const bool ok = read(&anchor, false, &page);
    m_atStart = !ok || int(page.size()) < m_pageSize;
    if (page.empty())
        return 0;
    beginInsertRows(QModelIndex(), 0, int(page.size()) - 1);
    for (StoredRecord& r : page)
        m_rows.push_front(std::move(r));
    endInsertRows();
    return int(page.size());
}

void RecordListModel::replaceRows(std::deque<StoredRecord> rows, bool atStart, bool atEnd)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_atStart = atStart;
    m_atEnd = atEnd;
    endResetModel();
}

// Replaces the rows even after a failed read; readFailed is then emitted while the old rows are
// still in place.
void RecordListModel::reload()
{
    std::deque<StoredRecord> page;
    const bool ok = read(nullptr, true, &page);
    const bool atEnd = !ok || int(page.size()) < m_pageSize;
    replaceRows(std::move(page), true, atEnd);
}

void RecordListModel::reloadAtEnd()
{
    std::deque<StoredRecord> page;
    const bool ok = read(nullptr, false, &page);
    const bool atStart = !ok || int(page.size()) < m_pageSize;
    // The read ran backward from the end, so the page has the last record first.
    std::reverse(page.begin(), page.end());
    replaceRows(std::move(page), atStart, true);
}

// With pages of 50 and 10 records before the place, the record ends up in row 10; when it has left
// the view, its follower does. If the first read fails, the second is skipped and both ends count
// as reached. If only the second fails, the rows before the place are still shown.
int RecordListModel::reloadAt(const StoredRecord& record)
{
    const ViewAnchor place = m_view.anchorOf(record);
    std::deque<StoredRecord> before; // nearest first
    bool ok = read(&place, false, &before);
    const bool atStart = !ok || int(before.size()) < m_pageSize;

    // Reading on from the nearest record before the place meets the record itself when it is still
    // in the view.
    std::deque<StoredRecord> after;
    if (ok) {
        if (before.empty()) {
            ok = read(nullptr, true, &after);
        } else {
            const ViewAnchor nearest = m_view.anchorOf(before.front());
            ok = read(&nearest, true, &after);
        }
    }
    const bool atEnd = !ok || int(after.size()) < m_pageSize;

    const int firstAfter = int(before.size());
    std::deque<StoredRecord> rows(std::make_move_iterator(before.rbegin()),
                                  std::make_move_iterator(before.rend()));
    std::move(after.begin(), after.end(), std::back_inserter(rows));
    replaceRows(std::move(rows), atStart, atEnd);

    // The record, when it is still in the view, stands right after the nearest one before its place.
    return m_rows.empty() ? -1 : std::min(firstAfter, rowCount() - 1);
}

int RecordListModel::locate(int field, const QString& prefix)
{
    StoredRecord found;
    const EngineStatus s = m_view.locate(field, prefix, &found);
    // No match is an ordinary answer: the rows stay, and readFailed is not emitted.
    if (s.result == EngineResult::NoRecord)
        return -1;
    if (!s.ok()) {
        m_lastError = s;
        emit readFailed();
        return -1;
    }
    // The rows are read again around the match even when it is already held.
    return reloadAt(found);
}

} // namespace zendrel
