/*
 * Turns report items, measured in thousandths of an inch from the paper's corner, into painter
 * calls in device dots. paintAll() runs a whole report on its own painter, while paintPage() draws
 * one page on a painter that the caller has begun, and restores its state afterwards.
 */
#include "gui/reports/ReportPainter.h"

#include "gui/reports/QtTextMetrics.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <optional>

namespace zendrel::ReportPainter {

namespace {

// Text stays on one line and may run past its rectangle: it is neither wrapped nor clipped.
int flagsOf(TextAlign align)
{
    const int horizontal = align == TextAlign::Centre  ? Qt::AlignHCenter
                           : align == TextAlign::Right ? Qt::AlignRight
                                                       : Qt::AlignLeft;
    return horizontal | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
}

} // namespace

void paintPage(QPainter& painter, const QPagedPaintDevice& device, const ReportPage& page)
{
    const int resolution = device.logicalDpiX();
    const double dots = double(resolution) / kThousandthsPerInch;
    // Positions are from the paper's corner; the painter's origin is the printable area's.
    const QPointF origin = -QPointF(device.pageLayout().paintRectPixels(resolution).topLeft());
    // At 1200 dpi a thousandth is 1.2 dots, so x = 500 becomes 600; with a printable area starting
    // 300 dots in, the painter gets 300.
    const auto toDevice = [dots, origin](const QRect& r) {
        return QRectF(origin.x() + r.x() * dots, origin.y() + r.y() * dots, r.width() * dots,
                      r.height() * dots);
    };

    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(10 * dots); // a hundredth of an inch
    painter.setPen(pen);
    std::optional<ReportFont> current;
    for (const ReportItem& item : page.items) {
        const QRectF rect = toDevice(item.rect);
        switch (item.kind) {
        case ReportItem::Kind::Text: {
            // An empty optional equals no font, so the page's first text sets one; later texts set
            // it again only when it changes.
            if (current != item.font) {
                QFont font = QtTextMetrics::qtFont(item.font);
                font.setPointSizeF(item.font.points);
                // Tied to the device so that the point size follows its resolution, not the
                // screen's.
                painter.setFont(QFont(font, &device));
                current = item.font;
            }
            painter.drawText(rect, flagsOf(item.align), item.text);
            break;
        }
        case ReportItem::Kind::Box:
            painter.setBrush(item.fill == FillMode::LightGrey ? QBrush(QColor(192, 192, 192))
                                                              : QBrush(Qt::NoBrush));
            painter.drawRect(rect);
            painter.setBrush(Qt::NoBrush);
            break;
        case ReportItem::Kind::Line:
            // The rectangle's width and height are the line's extent from its start: a height of 0
            // gives a horizontal line.
            painter.drawLine(rect.topLeft(), rect.topLeft() + QPointF(rect.width(), rect.height()));
            break;
        }
    }
    painter.restore();
}

bool paintAll(QPagedPaintDevice& device, const std::vector<ReportPage>& pages)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Three pages take two newPage() calls, as begin() has already opened the first sheet.
        if (i > 0)
            device.newPage();
        paintPage(painter, device, pages[i]);
    }
    return painter.end();
}

} // namespace zendrel::ReportPainter
