/*
 * Presents records as a flat, single-selection list that turns keys into requests and page reads.
 * Reaching the top of the scroll bar, or pressing Up or Page Up there, reads earlier rows through
 * readBefore(), which keeps the same row at the top. Home and End have the model read afresh,
 * since the rows held may be just part of the file.
 */
#include "gui/common/RecordListView.h"

#include "engine/lists/RecordListModel.h"
#include "gui/common/DialogUnits.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QScrollBar>

#include <algorithm>

namespace zendrel {

RecordListView::RecordListView(QWidget* parent) : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    connect(this, &QTreeView::doubleClicked, this, &RecordListView::chosen);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value == verticalScrollBar()->minimum())
            readBefore();
    });
}

void RecordListView::setRecords(RecordListModel* records, int locatorField)
{
    m_records = records;
    m_locatorField = locatorField;
    setModel(records);
}

void RecordListView::setColumnWidths(std::initializer_list<int> dialogUnits)
{
    // The header has no sections until a model is set, so setRecords() has to run first; widths
    // given before it have no effect.
    int column = 0;
    for (int units : dialogUnits) {
        header()->resizeSection(
            column, std::max(DialogUnits::width(*this, units), header()->sectionSizeHint(column)));
        ++column;
    }
}

void RecordListView::highlight(int row)
{
    if (!m_records || row < 0 || row >= m_records->rowCount()) {
        setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex index = m_records->index(row, 0);
    setCurrentIndex(index);
    scrollTo(index);
}

int RecordListView::highlightedRow() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

// Rows put in front of the list would push the rows in sight down; the row at the top stays there.
void RecordListView::readBefore()
{
    if (!m_records || !m_records->canFetchBefore())
        return;
    // A persistent index follows its record as rows go in above it: with 40 rows added, row 0
    // becomes row 40 and is scrolled back to the top. A plain index would still say row 0.
    const QPersistentModelIndex top = indexAt(QPoint(0, 0));
    if (m_records->fetchBefore() > 0 && top.isValid())
        scrollTo(top, QAbstractItemView::PositionAtTop);
}

void RecordListView::keyPressEvent(QKeyEvent* event)
{
    // Ctrl is let through as well, so Ctrl+Enter chooses as Enter does, while keys with Shift or
    // Alt go to the base class. Enter and Delete are used up even with no row highlighted.
    const bool plain = !(event->modifiers() & ~(Qt::KeypadModifier | Qt::ControlModifier));
    if (m_records && plain) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (highlightedRow() >= 0)
                emit chosen();
            return;
        case Qt::Key_Insert:
            emit insertRequested();
            return;
        case Qt::Key_Delete:
            if (highlightedRow() >= 0)
                emit deleteRequested();
            return;
        case Qt::Key_Home:
            m_records->reload();
            highlight(0);
            return;
        case Qt::Key_End:
            m_records->reloadAtEnd();
            highlight(m_records->rowCount() - 1);
            return;
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            // At the top already, scrolling cannot ask for the rows before.
            if (verticalScrollBar()->value() == verticalScrollBar()->minimum())
                readBefore();
            break;
        default:
            break;
        }
    }
    QTreeView::keyPressEvent(event);
}

void RecordListView::keyboardSearch(const QString& search)
{
    if (!m_records || search.isEmpty())
        return;
    // One character locates; the next character starts again.
    const QString first = search.left(search.at(0).isHighSurrogate() ? 2 : 1);
    // A character outside the basic plane takes two QChars, hence the length of 2 above. With no
    // match the highlight stays where it was.
    const int row = m_records->locate(m_locatorField, first);
    if (row >= 0)
        highlight(row);
}

} // namespace zendrel
