/*
 * Shows a keyed file as table rows while holding only one unbroken stretch of the list. The reload
 * methods replace that stretch, at the start, the end or around a record; fetchEarlier() and
 * fetchMore() lengthen it at its two ends, anchored on the outermost row held. Two flags tell
 * whether a further page may exist on either side. Pages are read through readPage(), which
 * obtains the view, opening the file if needed, and reports failed reads.
 */
#include "engine/lists/KeyedListModel.h"

#include "platform/TextField.h"

namespace zendrel {

KeyedListModel::KeyedListModel(FileManager& file, ErrorReporter& reporter, std::vector<Column> columns,
                               QObject* parent)
    : QAbstractTableModel(parent), m_file(file), m_reporter(reporter), m_columns(std::move(columns))
{
}

KeyedListModel::~KeyedListModel() = default;

std::vector<DesignedColumn> KeyedListModel::designedColumns() const
{
    std::vector<DesignedColumn> out;
    for (const Column& c : m_columns)
        out.push_back(c.design);
    return out;
}

void KeyedListModel::setKeyOrder(int key)
{
    // Kept for a view made later as well as given to the present one. A reload must come before
    // further pages are fetched, or rows in two orders would stand together.
    m_key = key;
    if (m_view)
        m_view->setKeyOrder(key);
}

void KeyedListModel::setRange(int field, const QString& value)
{
    m_rangeField = field;
    m_rangeValue = value;
    if (m_view)
        m_view->setRange(field, value);
}

KeyedView* KeyedListModel::view()
{
    if (!m_file.ensureOpen())
        return nullptr;
    // A view is bound to one open file, so another file pointer calls for a new view, which gets
    // the remembered order and range; a negative range field means no range.
    if (!m_view || m_viewFile != m_file.file()) {
        m_viewFile = m_file.file();
        m_view = std::make_unique<KeyedView>(*m_viewFile);
        m_view->setKeyOrder(m_key);
        if (m_rangeField >= 0)
            m_view->setRange(m_rangeField, m_rangeValue);
    }
    return m_view.get();
}

// Without an anchor the page starts at the list's beginning or, backward, at its end. Rows arrive
// nearest to the starting point first, so backward pages are pushed to the front one by one.
bool KeyedListModel::readPage(const ViewAnchor* anchor, bool forward, std::deque<StoredRecord>* out)
{
    KeyedView* v = view();
    if (!v)
        return false;
    const EngineStatus s = v->page(anchor, forward, kPageRows, out);
    if (!s.ok()) {
        m_reporter.report(s.result == EngineResult::Busy ? 28 : 1, m_file.messageArgs(s));
        return false;
    }
    return true;
}

void KeyedListModel::reload()
{
    beginResetModel();
    m_rows.clear();
    m_hasEarlier = false;
    // A full page is the only sign of more: with exactly 100 records the flag is set, and the next
    // fetch finds nothing and clears it.
    m_hasLater = readPage(nullptr, true, &m_rows) && m_rows.size() == std::size_t(kPageRows);
    endResetModel();
}

void KeyedListModel::reloadAtEnd()
{
    beginResetModel();
    m_rows.clear();
    std::deque<StoredRecord> last; // nearest to the end first
    m_hasEarlier = readPage(nullptr, false, &last) && last.size() == std::size_t(kPageRows);
    m_hasLater = false;
    for (StoredRecord& r : last)
        m_rows.push_front(std::move(r));
    endResetModel();
}

int KeyedListModel::reloadAt(const StoredRecord& record)
{
    beginResetModel();
    m_rows.clear();
    m_hasEarlier = m_hasLater = false;
    if (KeyedView* v = view()) {
        const ViewAnchor at = v->anchorOf(record);
        std::deque<StoredRecord> before; // nearest first
        m_hasEarlier = readPage(&at, false, &before) && before.size() == std::size_t(kPageRows);
        for (StoredRecord& r : before)
            m_rows.push_front(std::move(r));
        // Read from just before the record's own place, so that the page starts with the record itself.
        ViewAnchor from = at;
        from.position -= 1;
        std::deque<StoredRecord> after;
        m_hasLater = readPage(&from, true, &after) && after.size() == std::size_t(kPageRows);
        for (StoredRecord& r : after)
            m_rows.push_back(std::move(r));
        // With 30 rows before and 100 from the record on, 130 - 100 gives row 30; with 30 before
        // and none after, the answer is 29.
        const int first = int(m_rows.size() - after.size());
        endResetModel();
        return after.empty() ? int(m_rows.size()) - 1 : first;
    }
    endResetModel();
    return -1;
}

int KeyedListModel::locate(int field, const QString& prefix)
{
    KeyedView* v = view();
    if (!v || prefix.isEmpty())
        return -1;
    StoredRecord found;
    const EngineStatus s = v->locate(field, prefix, &found);
    if (s.result == EngineResult::NoRecord)
        return -1;
    if (!s.ok()) {
        m_reporter.report(s.result == EngineResult::Busy ? 28 : 1, m_file.messageArgs(s));
        return -1;
    }
    // The match may lie outside the stretch held; only then is the model reset and read again
    // around it.
    const int row = rowOf(found.position);
    return row >= 0 ? row : reloadAt(found);
}

int KeyedListModel::rowOf(qint64 position) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].position == position)
            return int(i);
    return -1;
}

const StoredRecord* KeyedListModel::record(int row) const
{
    return row >= 0 && std::size_t(row) < m_rows.size() ? &m_rows[std::size_t(row)] : nullptr;
}

Outcome KeyedListModel::readIntoBuffer(int row)
{
    const StoredRecord* shown = record(row);
    if (!shown)
        return Outcome::NoRecord;
    if (!m_file.ensureOpen())
        return Outcome::NotOpen;
    StoredRecord fresh;
    const EngineStatus s = m_file.file()->get(shown->position, &fresh);
    if (s.result == EngineResult::NoRecord)
        return Outcome::NoRecord;
    if (!s.ok()) {
        m_reporter.report(s.result == EngineResult::Busy ? 28 : 1, m_file.messageArgs(s));
        return Outcome::Failed;
    }
    // Set only after a good read, so a vanished or unreadable record leaves the buffer as it was.
    m_file.setCurrent(fresh);
    m_file.setBufferValues(fresh.values);
    return Outcome::Done;
}

int KeyedListModel::fetchEarlier()
{
    if (!m_hasEarlier || m_rows.empty())
        return 0;
    KeyedView* v = view();
    if (!v)
        return 0;
    const ViewAnchor at = v->anchorOf(m_rows.front());
    std::deque<StoredRecord> before;
    if (!readPage(&at, false, &before)) {
        // Stops further attempts, and repeated messages, until a reload sets the flag again.
        m_hasEarlier = false;
        return 0;
    }
    m_hasEarlier = before.size() == std::size_t(kPageRows);
    if (before.empty())
        return 0;
    // Qt needs the insertion announced before the rows change, hence the read comes first to learn
    // the count. Rows held before move down by the number returned.
    beginInsertRows(QModelIndex(), 0, int(before.size()) - 1);
    for (StoredRecord& r : before)
        m_rows.push_front(std::move(r));
    endInsertRows();
    return int(before.size());
}

bool KeyedListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_hasLater;
}

void KeyedListModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !m_hasLater || m_rows.empty())
        return;
    KeyedView* v = view();
    if (!v)
        return;
    const ViewAnchor at = v->anchorOf(m_rows.back());
    std::deque<StoredRecord> after;
    if (!readPage(&at, true, &after)) {
        m_hasLater = false;
        return;
    }
    m_hasLater = after.size() == std::size_t(kPageRows);
    if (after.empty())
        return;
    const int first = int(m_rows.size());
    // With 100 rows held and 40 read, rows 100 to 139 are announced; the last index is inclusive.
    beginInsertRows(QModelIndex(), first, first + int(after.size()) - 1);
    for (StoredRecord& r : after)
        m_rows.push_back(std::move(r));
    endInsertRows();
}

int KeyedListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int KeyedListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant KeyedListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const StoredRecord* r = record(index.row());
    if (!r || std::size_t(index.column()) >= m_columns.size())
        return {};
    const Column& c = m_columns[std::size_t(index.column())];
    // The field number indexes the record's values and the file layout alike; a field that is not
    // text is shown as a whole number.
    const QVariant& value = r->values[std::size_t(c.field)];
    if (!m_file.layout().fields[std::size_t(c.field)].isText())
        return QString::number(value.toLongLong());
    const QString text = value.toString();
    return c.characters > 0 ? cutToWidth(text, c.characters) : text;
}

QVariant KeyedListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headings get an empty value, as only the columns have heading text.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        std::size_t(section) >= m_columns.size())
        return {};
    return m_columns[std::size_t(section)].design.header;
}

} // namespace zendrel
