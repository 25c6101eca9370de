/*
 * Converts by the widget's font metrics, multiplying before the integer division to lose less.
 */
#include "gui/common/DialogUnits.h"

#include <QFontMetrics>
#include <QWidget>

namespace zendrel::DialogUnits {

int width(const QWidget& widget, int units)
{
    // With an average width of 7 pixels, 170 units give 1190 / 4 = 297.
    return units * widget.fontMetrics().averageCharWidth() / 4;
}

int height(const QWidget& widget, int units)
{
    return units * widget.fontMetrics().height() / 8;
}

QSize size(const QWidget& widget, int widthUnits, int heightUnits)
{
    return {width(widget, widthUnits), height(widget, heightUnits)};
}

} // namespace zendrel::DialogUnits
