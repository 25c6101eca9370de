/*
 * Shows a model that may hold only part of the records, and has it read another part when the user
 * scrolls, types a letter or presses Home or End. Placing a row moves the scroll bar, whose
 * valueChanged signal leads to readEarlierAtTop(); m_positioning is set meanwhile so that this
 * reads no further rows. The guards nest, each restoring the value it found. Until
 * setRecordModel() has been called, the refresh and search methods do nothing.
 */
#include "gui/common/KeyedListView.h"

#include "engine/lists/KeyedListModel.h"
#include "gui/common/DialogUnits.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace zendrel {

namespace {

// Draws the cells as the columns are designed: left-justified, the data indented by the column's
// indent inside the highlight, a border line on the right of each column; and the rows a little
// taller than the text, so that nothing below the baseline (an underscore) is cut.
class ColumnDelegate : public QStyledItemDelegate
{
public:
    ColumnDelegate(std::vector<DesignedColumn> columns, QObject* parent)
        : QStyledItemDelegate(parent), m_columns(std::move(columns))
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // One pixel above and two below make each row 3 pixels taller.
        return QStyledItemDelegate::sizeHint(option, index).grownBy({0, 1, 0, 2});
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        cell.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const std::size_t column = std::size_t(index.column());
        const int indent = column < m_columns.size() && widget
                               ? DialogUnits::width(*widget, m_columns[column].dataIndent)
                               : 0;
        // An indented item is drawn twice: first the full cell without its text, so that the
        // highlight reaches the left edge, then the text in a rectangle moved right. The second
        // pass drops the background brush and the focus state, which would otherwise be painted
        // again over the shifted area.
        if (indent > 0) {
            QStyleOptionViewItem background = cell;
            background.text.clear();
            style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
            cell.rect.setLeft(cell.rect.left() + indent);
            cell.backgroundBrush = Qt::NoBrush;
            cell.state &= ~QStyle::State_HasFocus;
        }
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        // Uses option.rect because cell.rect may have been moved by the indent.
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }

private:
    std::vector<DesignedColumn> m_columns;
};

} // namespace

KeyedListView::KeyedListView(QWidget* parent) : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are the scrolling step, so that the top of the scroll range is the first row held.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(true);
    setStatusTip(QStringLiteral("Browsing Records"));
    connect(this, &QTreeView::doubleClicked, this, &KeyedListView::changeRequested);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &KeyedListView::readEarlierAtTop);
}

void KeyedListView::setRecordModel(KeyedListModel* model, int locatorField)
{
    m_model = model;
    m_locatorField = locatorField;
    setModel(model);
    // The header has sections only once the model is set, so the widths are applied after
    // setModel().
    const std::vector<DesignedColumn> columns = model->designedColumns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        header()->resizeSection(int(i), DialogUnits::width(*this, columns[i].width));
    // The view does not take ownership of a delegate, so the parent given here is what frees it.
    setItemDelegate(new ColumnDelegate(columns, this));
}

int KeyedListView::currentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void KeyedListView::showRow(int row)
{
    // The layout catches up with the rows first: the scroll range it sets must not read more rows
    // in front of the one to show.
    const QScopedValueRollback positioning(m_positioning, true);
    executeDelayedItemsLayout();
    // refresh() passes 0 even for an empty list, which ends here with no current row.
    if (!m_model || row < 0 || row >= m_model->rowCount()) {
        setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex i = m_model->index(row, 0);
    setCurrentIndex(i);
    scrollTo(i);
}

void KeyedListView::refresh()
{
    if (!m_model)
        return;
    const QScopedValueRollback positioning(m_positioning, true);
    m_model->reload();
    showRow(0);
}

void KeyedListView::refreshAt(const StoredRecord& record)
{
    if (!m_model)
        return;
    const QScopedValueRollback positioning(m_positioning, true);
    showRow(m_model->reloadAt(record));
}

void KeyedListView::keyboardSearch(const QString& search)
{
    if (!m_model || m_locatorField < 0 || search.isEmpty())
        return;
    const QScopedValueRollback positioning(m_positioning, true);
    // Only the last character counts: "ab" looks for "b". A negative row leaves the highlight
    // alone.
    const int row = m_model->locate(m_locatorField, search.right(1));
    if (row >= 0)
        showRow(row);
}

void KeyedListView::keyPressEvent(QKeyEvent* event)
{
    // The keypad modifier is let through so that the keypad's Enter counts; with Ctrl, Shift or
    // Alt the tree view handles the key.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Insert:
            emit insertRequested();
            return;
        case Qt::Key_Delete:
            emit deleteRequested();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit changeRequested();
            return;
        default:
            break;
        }
    }
    QTreeView::keyPressEvent(event);
}

QModelIndex KeyedListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (!m_model)
        return QTreeView::moveCursor(cursorAction, modifiers);
    const QScopedValueRollback positioning(m_positioning, true);
    switch (cursorAction) {
    case MoveHome:
        // A reload is needed only if records exist before the rows held; otherwise row 0 is
        // already the first.
        if (m_model->canFetchEarlier())
            m_model->reload();
        return m_model->index(0, 0);
    case MoveEnd:
        if (m_model->canFetchMore(QModelIndex()))
            m_model->reloadAtEnd();
        // The count is taken after the reload, which may have changed the number of rows held.
        return m_model->index(m_model->rowCount() - 1, 0);
    // With a page step of 20, Up or Page Up from rows 0 to 20 reads first, so that the move has
    // earlier rows to land on.
    case MoveUp:
    case MovePageUp:
        // Moving up from the first rows held reads the page before them first.
        if (currentRow() <= verticalScrollBar()->pageStep())
            m_model->fetchEarlier();
        break;
    default:
        break;
    }
    return QTreeView::moveCursor(cursorAction, modifiers);
}

void KeyedListView::readEarlierAtTop(int value)
{
    if (m_positioning || !m_model || value != verticalScrollBar()->minimum() || !m_model->canFetchEarlier())
        return;
    const QScopedValueRollback positioning(m_positioning, true);
    const int added = m_model->fetchEarlier();
    if (added == 0)
        return;
    // The rows on screen stay where they were, with the new ones above them.
    updateGeometries();
    // One scroll step is one row, so moving by the number of new rows keeps the view in place:
    // from 0 with 50 rows added, the bar goes to 50. The geometry update comes first because
    // setValue() cannot go beyond the bar's current maximum.
    verticalScrollBar()->setValue(value + added);
}

} // namespace zendrel
