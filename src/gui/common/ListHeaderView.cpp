/*
 * Draws a heading with its label moved right by the column's header indent, and leaves headings
 * without one to the base class. Designs are looked up by logical index, so a heading keeps its
 * indent when the user moves it.
 */
#include "gui/common/ListHeaderView.h"

#include "gui/common/DialogUnits.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace zendrel {

ListHeaderView::ListHeaderView(std::vector<DesignedColumn> columns, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_columns(std::move(columns))
{
}

void ListHeaderView::setColumns(std::vector<DesignedColumn> columns)
{
    m_columns = std::move(columns);
    // A header paints on its viewport, so that is the widget to repaint.
    viewport()->update();
}

void ListHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const std::size_t column = std::size_t(logicalIndex);
    const int indent =
        column < m_columns.size() ? DialogUnits::width(*this, m_columns[column].headerIndent) : 0;
    if (indent <= 0 || !rect.isValid()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The heading drawn in its parts as the style draws a whole one, with the label moved over.
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    // initStyleOption describes the whole header; the rectangle must be narrowed to this section
    // before any part is drawn.
    option.rect = rect;
    painter->save();
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    QStyleOptionHeader label = option;
    // Only the left edge moves: with an indent of 10, a label area 100 wide becomes 90.
    label.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this).adjusted(indent, 0, 0, 0);
    style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
    if (option.sortIndicator != QStyleOptionHeader::None) {
        QStyleOptionHeader arrow = option;
        arrow.rect = style()->subElementRect(QStyle::SE_HeaderArrow, &option, this);
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, painter, this);
    }
    painter->restore();
}

} // namespace zendrel
