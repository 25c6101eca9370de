#include "gui/common/ListColumnDelegate.h"

#include "gui/common/DialogUnits.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace zendrel {

namespace {

// No glyph is narrower than this many pixels: a text longer than the cell's width in them cannot fit
// and is cut before it is measured, so that a long location costs no more to draw than a short one.
constexpr int kNarrowestGlyph = 2;

} // namespace

ListColumnDelegate::ListColumnDelegate(std::vector<DesignedColumn> columns, QObject* parent)
    : QStyledItemDelegate(parent), m_columns(std::move(columns))
{
}

void ListColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The cell's background and highlight as the style draws them; the text is drawn here, on one line.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    cell.text.clear();
    cell.state &= ~QStyle::State_HasFocus;
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    const std::size_t column = std::size_t(index.column());
    const int indent =
        column < m_columns.size() && widget ? DialogUnits::width(*widget, m_columns[column].dataIndent) : 0;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &cell, widget) + 1;
    QRect area = option.rect.adjusted(margin + indent, 0, -margin, 0);
    // A cell's icon (the style drew it at the start) comes before its text.
    if (cell.features & QStyleOptionViewItem::HasDecoration)
        area.setLeft(std::max(
            area.left(),
            style->subElementRect(QStyle::SE_ItemViewItemDecoration, &cell, widget).right() + margin + 1));
    if (area.width() > 0 && !text.isEmpty()) {
        const QString fitting = text.left(area.width() / kNarrowestGlyph + 1);
        const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (cell.state & QStyle::State_Active) ? QPalette::Active
                                                                                 : QPalette::Inactive;
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(
            group, (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QFontMetrics(cell.font).elidedText(fitting, Qt::ElideRight, area.width()));
        painter->restore();
    }
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();
}

} // namespace zendrel
