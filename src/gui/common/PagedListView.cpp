/*
 * Shows the part of a long list that its model currently holds, and has the model read further
 * pages as the view nears either end. Scrolling, resizing and a model reset lead through
 * scheduleKeepRows() to keepRows(), which fetches; the row signals that follow shift the scroll
 * bar so that the same records stay in view. Change notices take another path, through
 * scheduleReloadInPlace() to reloadInPlace(). On both paths a flag merges requests made before the
 * queued call runs. Row numbers count from the first row held, not from the start of the file, so
 * they go stale once rows are fetched or dropped at the front.
 */
#include "gui/common/PagedListView.h"

#include "engine/lists/PagedListModel.h"
#include "gui/common/DialogUnits.h"
#include "gui/common/ListColumnDelegate.h"
#include "gui/common/ListedRecords.h"
#include "gui/common/ListHeaderView.h"
#include "store/CatalogueChange.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace zendrel {

namespace {

// How near an end of the rows held the rows shown may come before the next page there is read.
constexpr int kMarginRows = 20;

// Null data counts as empty contents. The three drag and drop handlers share this test, so they
// accept the same things.
DropContents dropped(const QMimeData* data)
{
    return data ? DropContents::read(*data) : DropContents();
}

} // namespace

PagedListView::PagedListView(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are the scrolling step, so that the top of the scroll range is the first row held.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Every row has the same height, which visibleRows() relies on, so text must not wrap.
    setWordWrap(false);
    setTabKeyNavigation(false);
    setSortingEnabled(false);
    // The delegate draws the border on the right of each column.
    setShowGrid(false);
    // Though hidden, this header still sets the row height, and visibleRows() reads it from here.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A little taller than the text, so that nothing below the baseline (an underscore) is cut.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_header = new ListHeaderView({}, this);
    setHorizontalHeader(m_header);
    m_header->setHighlightSections(false);
    m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_header->setStretchLastSection(true);
    m_delegate = new ListColumnDelegate({}, this);
    setItemDelegate(m_delegate);
    setStatusTip(QStringLiteral("Browsing Records"));
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit changeRequested();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PagedListView::scheduleKeepRows);
}

void PagedListView::setListModel(PagedListModel* model)
{
    // A model that was replaced must not go on moving this view's scroll bar.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    // This comes before the connections below: slots run in the order they were connected, so the
    // base view has dealt with new or removed rows before the scroll bar is corrected.
    setModel(model);
    if (!model)
        return;
    const std::vector<DesignedColumn> columns = designedColumns(model->columns());
    m_header->setColumns(columns);
    m_delegate->setColumns(columns);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int c = int(i);
        // A column designed at 40 pixels whose heading needs 55 gets 55.
        m_header->resizeSection(
            c, std::max(DialogUnits::width(*this, columns[i].width), m_header->sectionSizeHint(c)));
    }
    connect(model, &QAbstractItemModel::rowsInserted, this, &PagedListView::rowsAddedAtFront);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &PagedListView::rowsDroppedAtFront);
    connect(model, &QAbstractItemModel::modelReset, this, &PagedListView::scheduleKeepRows);
}

void PagedListView::acceptDrops()
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
}

int PagedListView::currentRow() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

// A row outside the rows held is treated like -1, so callers may pass 0, or the row count less
// one, for an empty list.
void PagedListView::highlightRow(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount()) {
        if (selectionModel())
            selectionModel()->clear();
        setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    setCurrentIndex(index);
    scrollTo(index);
}

void PagedListView::refresh()
{
    if (!m_model)
        return;
    m_model->toStart();
    highlightRow(0);
}

void PagedListView::refreshAt(const StoredRecord& record)
{
    if (m_model)
        highlightRow(m_model->reloadAt(record));
}

// Three notices told in one go give one reload: the first queues the call, the others find the
// flag set.
void PagedListView::scheduleReloadInPlace()
{
    if (m_reloadScheduled)
        return;
    m_reloadScheduled = true;
    QMetaObject::invokeMethod(this, &PagedListView::reloadInPlace, Qt::QueuedConnection);
}

// Notes the highlighted record and its distance from the top of the view, reads the rows again
// around that record, then restores both. reloadedInPlace() is also sent when no row was left to
// hold on to and the list was read from its start.
void PagedListView::reloadInPlace()
{
    // Cleared first, so that a notice arriving during the reload queues another one.
    m_reloadScheduled = false;
    if (!m_model)
        return;
    const int top = verticalScrollBar()->value();
    int row = currentRow();
    const bool highlighted = m_model->record(row) != nullptr;
    // Without a highlight, the top row shown keeps its place.
    if (!highlighted)
        row = top;
    const StoredRecord* shown = m_model->record(row);
    if (!shown) {
        refresh();
        emit reloadedInPlace();
        return;
    }
    // A copy, because `shown` points into rows that the reload replaces.
    const StoredRecord before = *shown;
    // With row 47 highlighted and row 40 on top the offset is 7. If the record is at row 52 after
    // the reload, the bar is set to 45.
    const int offset = row - top;
    // The record as stored now finds its own place, which a change may have moved; one deleted, or no
    // longer listed, gives way to the one that follows where it stood.
    FileManager& file = m_model->fileManager();
    StoredRecord now;
    int at = -1;
    // The position identifies the record. If it cannot be read, or the reload lands on a record
    // with another position, `at` stays or becomes -1 and the old copy is used to find the place.
    if (file.ensureOpen() && file.file()->get(before.position, &now).ok()) {
        at = m_model->reloadAt(now);
        const StoredRecord* found = m_model->record(at);
        if (!found || found->position != before.position)
            at = -1;
    }
    if (at < 0)
        at = m_model->reloadAt(before);
    if (highlighted) {
        const QModelIndex index = m_model->index(at, 0);
        // Making a row current can scroll the view, so the scroll position is set after this.
        selectionModel()->setCurrentIndex(index,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Brings the scroll range up to date with the new rows; otherwise setValue() could be clamped
    // to the old range.
    updateGeometries();
    verticalScrollBar()->setValue(std::max(0, at - offset));
    emit reloadedInPlace();
}

void PagedListView::followChanges(ChangeNotice& notice, ListedRecords records)
{
    connect(&notice, &ChangeNotice::changed, this, [this, records](const CatalogueChange& change) {
        if (touches(change, records))
            scheduleReloadInPlace();
    });
}

// With 50 rows added above (0 to 49), a bar at 5 moves to 55. If the new rows are all the model
// holds, the list was empty before and there is no view to keep.
void PagedListView::rowsAddedAtFront(const QModelIndex& parent, int first, int last)
{
    // Rows read in above those shown: the same rows stay in view.
    if (parent.isValid() || first != 0 || last + 1 >= m_model->rowCount())
        return;
    updateGeometries();
    verticalScrollBar()->setValue(verticalScrollBar()->value() + last + 1);
}

// The reverse: after 50 rows are dropped, a bar at 70 goes to 20, and one at 30 stops at 0.
void PagedListView::rowsDroppedAtFront(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid() || first != 0)
        return;
    updateGeometries();
    verticalScrollBar()->setValue(std::max(0, verticalScrollBar()->value() - (last + 1)));
}

// Counts whole rows: a height of 205 with rows of 20 gives 10. The inner limit prevents a division
// by zero, the outer one keeps a page at one row or more.
int PagedListView::visibleRows() const
{
    return std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
}

void PagedListView::scheduleKeepRows()
{
    if (m_keepRowsScheduled || !m_model)
        return;
    m_keepRowsScheduled = true;
    QTimer::singleShot(0, this, &PagedListView::keepRows);
}

void PagedListView::keepRows()
{
    // Cleared before fetching, because a fetch moves the scroll bar and may call for another
    // check. The checks stop once both margins are filled or the ends of the list are reached.
    m_keepRowsScheduled = false;
    if (!m_model)
        return;
    const int top = verticalScrollBar()->value();
    if (top < kMarginRows && !m_model->isAtStart())
        m_model->fetchBefore();
    // The bar is read again because fetchBefore() may have moved it. With 100 rows held, 20
    // visible and the bar at 65, 15 rows are left below, so the next page is read.
    const int bottom = verticalScrollBar()->value() + visibleRows();
    if (m_model->rowCount() - bottom < kMarginRows && !m_model->isAtEnd())
        m_model->fetchAfter();
}

// Needs a model; keyPressEvent() has checked for one. The model moves first, so that the row
// highlighted is the end of the whole list and not just of the rows held before.
void PagedListView::moveToEnd(bool end)
{
    if (end)
        m_model->toEnd();
    else
        m_model->toStart();
    highlightRow(end ? m_model->rowCount() - 1 : 0);
}

void PagedListView::keyPressEvent(QKeyEvent* event)
{
    if (!m_model) {
        QTableView::keyPressEvent(event);
        return;
    }
    // Keys on the numeric keypad carry their own modifier; without it they match the plain keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int row = currentRow();
    switch (event->key()) {
    case Qt::Key_Insert:
        if (mods == Qt::NoModifier) {
            emit insertRequested();
            return;
        }
        break;
    case Qt::Key_Delete:
        if (mods == Qt::NoModifier) {
            emit deleteRequested();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods == Qt::ControlModifier && m_changeKey == ChangeKey::EnterCtrlLaunches) {
            if (row >= 0)
                emit launchRequested();
            // The key is used up even when no row is highlighted, so it does not go on to the base
            // class.
            return;
        }
        if (mods == Qt::NoModifier || mods == Qt::ControlModifier) {
            if (row >= 0)
                emit changeRequested();
            return;
        }
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (mods == Qt::NoModifier || mods == Qt::ControlModifier) {
            moveToEnd(event->key() == Qt::Key_End);
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        // The rows above are read before the move, so the move goes on into them.
        if (row < (event->key() == Qt::Key_Up ? 1 : visibleRows()) && !m_model->isAtStart())
            m_model->fetchBefore();
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        // With 100 rows held, row 95 current and 10 visible, 4 rows lie below: Page Down reads on
        // first, while Down does not need to.
        if (m_model->rowCount() - 1 - row < (event->key() == Qt::Key_Down ? 1 : visibleRows()) &&
            !m_model->isAtEnd())
            m_model->fetchAfter();
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

// The base class is not called, so its own search, which would cover only the rows held, does not
// run. When nothing matches, the highlight stays where it is.
void PagedListView::keyboardSearch(const QString& search)
{
    // A one-character locator: each character typed is looked up on its own.
    if (!m_model || m_locatorField < 0 || search.isEmpty() || !search.front().isPrint())
        return;
    const int row = m_model->locate(m_locatorField, search.left(search.front().isHighSurrogate() ? 2 : 1));
    if (row >= 0)
        highlightRow(row);
}

// At the end of its range the bar cannot move and sends no valueChanged, so keepRows() would not
// be triggered. The page is read here, before the base class scrolls.
void PagedListView::wheelEvent(QWheelEvent* event)
{
    if (m_model) {
        const QScrollBar* bar = verticalScrollBar();
        if (event->angleDelta().y() > 0 && bar->value() == bar->minimum() && !m_model->isAtStart())
            m_model->fetchBefore();
        else if (event->angleDelta().y() < 0 && bar->value() == bar->maximum() && !m_model->isAtEnd())
            m_model->fetchAfter();
    }
    QTableView::wheelEvent(event);
}

void PagedListView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // A taller view shows more rows without any scrolling, so the margins have to be checked here
    // too.
    scheduleKeepRows();
}

void PagedListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (dropped(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void PagedListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (dropped(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void PagedListView::dropEvent(QDropEvent* event)
{
    const DropContents contents = dropped(event->mimeData());
    if (contents.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit contentsDropped(contents);
}

} // namespace zendrel
