#include "gui/common/PagedListView.h"

#include "engine/lists/PagedListModel.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>

namespace zendrel {

namespace {

// How near an end of the rows held the rows shown may come before the next page there is read.
constexpr int kMarginRows = 20;

QStringList droppedFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files << QDir::toNativeSeparators(url.toLocalFile());
    }
    return files;
}

} // namespace

PagedListView::PagedListView(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setSortingEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit command(ListCommand::Change);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PagedListView::scheduleKeepRows);
}

void PagedListView::setPagedModel(PagedListModel* model)
{
    m_model = model;
    setModel(model);
    connect(model, &QAbstractItemModel::rowsInserted, this, &PagedListView::rowsAddedAtFront);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &PagedListView::rowsDroppedAtFront);
    connect(model, &QAbstractItemModel::modelReset, this, &PagedListView::scheduleKeepRows);
}

int PagedListView::currentRow() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void PagedListView::highlightRow(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clear();
        setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    setCurrentIndex(index);
    scrollTo(index);
}

void PagedListView::rowsAddedAtFront(const QModelIndex& parent, int first, int last)
{
    // Rows read in above those shown: the same rows stay in view.
    if (parent.isValid() || first != 0 || last + 1 >= m_model->rowCount())
        return;
    updateGeometries();
    verticalScrollBar()->setValue(verticalScrollBar()->value() + last + 1);
}

void PagedListView::rowsDroppedAtFront(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid() || first != 0)
        return;
    updateGeometries();
    verticalScrollBar()->setValue(std::max(0, verticalScrollBar()->value() - (last + 1)));
}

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
    m_keepRowsScheduled = false;
    if (!m_model)
        return;
    const int top = verticalScrollBar()->value();
    if (top < kMarginRows && !m_model->isAtStart())
        m_model->fetchBefore();
    const int bottom = verticalScrollBar()->value() + visibleRows();
    if (m_model->rowCount() - bottom < kMarginRows && !m_model->isAtEnd())
        m_model->fetchAfter();
}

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
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int row = currentRow();
    switch (event->key()) {
    case Qt::Key_Insert:
        if (mods == Qt::NoModifier) {
            emit command(ListCommand::Insert);
            return;
        }
        break;
    case Qt::Key_Delete:
        if (mods == Qt::NoModifier) {
            emit command(ListCommand::Delete);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods == Qt::ControlModifier) {
            emit command(ListCommand::Change);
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
        if (m_model->rowCount() - 1 - row < (event->key() == Qt::Key_Down ? 1 : visibleRows()) &&
            !m_model->isAtEnd())
            m_model->fetchAfter();
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void PagedListView::keyboardSearch(const QString& search)
{
    // A one-character locator: each character typed is looked up on its own.
    if (!search.isEmpty() && search.front().isPrint())
        emit locatorTyped(search.left(1));
}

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
    scheduleKeepRows();
}

void PagedListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (droppedFiles(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void PagedListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (droppedFiles(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void PagedListView::dropEvent(QDropEvent* event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit filesDropped(files);
}

} // namespace zendrel
