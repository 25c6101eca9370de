/*
 * Turns a stream of records into pages by keeping one page open and a position that moves down its
 * detail area. add() opens or changes pages as needed, then has the subclass fill the band; the
 * drawing helpers build items that place() shifts by m_origin. That origin is shared, so it must
 * be set before header() or detail() runs. Finished pages are moved to the sink, and the last one
 * gets there only through finish().
 */
#include "engine/reports/ReportLayout.h"

#include "engine/reports/CategoriesReportLayout.h"
#include "engine/reports/LocationReportLayout.h"
#include "engine/reports/ReportKind.h"

namespace zendrel {

ReportLayout::ReportLayout(const TextMetrics& metrics, ReportPageSink& sink, const PageBands& bands,
                           int detailHeight)
    : m_metrics(metrics), m_sink(sink), m_bands(bands), m_detailHeight(detailHeight)
{
}

void ReportLayout::add(const FieldValues& record)
{
    // A band that ends exactly at the area's lower edge still fits. With a top of 1720, a height
    // of 7281 and bands of 510, the fourteenth ends at 8860, within 9001, and the fifteenth would
    // end at 9370. The edge is top() plus height() because QRect::bottom() is one less.
    if (!m_pageOpen)
        startPage();
    else if (m_nextBandTop + m_detailHeight > m_bands.detailArea.top() + m_bands.detailArea.height()) {
        endPage();
        startPage();
    }
    m_origin = QPoint(m_bands.detailArea.left(), m_nextBandTop);
    detail(record);
    m_nextBandTop += m_detailHeight;
}

void ReportLayout::finish()
{
    // With no record added no page is open, so the sink receives nothing; a second call does
    // nothing either.
    if (m_pageOpen)
        endPage();
}

void ReportLayout::startPage()
{
    m_pageOpen = true;
    m_page = ReportPage{};
    m_page.number = ++m_pageNumber;
    m_origin = m_bands.header;
    header();
    // The footer needs only the page number, so it is placed before any detail band.
    m_origin = m_bands.footer;
    ReportFont small = reportFont();
    small.points = 8;
    // "Page " and the number in four positions, blanks in place of leading zeros.
    text(QRect(5250, 30, 700, 135),
         QStringLiteral("Page ") + QString::number(m_pageNumber).rightJustified(4, QLatin1Char(' ')), small);
    m_nextBandTop = m_bands.detailArea.top();
}

void ReportLayout::endPage()
{
    m_pageOpen = false;
    m_sink.page(std::move(m_page));
    m_page = ReportPage{};
}

void ReportLayout::place(ReportItem item)
{
    item.rect.translate(m_origin);
    m_page.items.push_back(std::move(item));
}

void ReportLayout::text(const QRect& rect, const QString& text, const ReportFont& font, TextAlign align)
{
    const QString fitting = fittingPrefix(text, rect.width(), m_metrics, font);
    if (fitting.trimmed().isEmpty())
        return;
    ReportItem item;
    item.kind = ReportItem::Kind::Text;
    item.rect = rect;
    item.text = fitting;
    item.font = font;
    item.align = align;
    place(std::move(item));
}

void ReportLayout::textBox(const QRect& rect, const QString& text, const ReportFont& font)
{
    const QStringList lines = fittingLines(text, rect.width(), rect.height(), m_metrics, font);
    const double spacing = m_metrics.lineSpacing(font);
    const int lineHeight = qRound(m_metrics.lineHeight(font));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A blank line makes no item, but its index still counts, so the lines below keep their
        // distance.
        if (lines[i].trimmed().isEmpty())
            continue;
        ReportItem item;
        item.kind = ReportItem::Kind::Text;
        // Each offset is rounded from the full product, so errors do not add up: at a spacing of
        // 159.7 the fourth line starts at 479, not at three times 160.
        item.rect = QRect(rect.x(), rect.y() + qRound(double(i) * spacing), rect.width(), lineHeight);
        item.text = lines[i];
        item.font = font;
        place(std::move(item));
    }
}

void ReportLayout::box(const QRect& rect, FillMode fill)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Box;
    item.rect = rect;
    item.fill = fill;
    place(std::move(item));
}

void ReportLayout::line(const QPoint& from, const QPoint& to)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Line;
    // Built from a size, since a QRect made from two corner points would be one unit wider and
    // higher, and a horizontal line needs a height of 0.
    item.rect = QRect(from, QSize(to.x() - from.x(), to.y() - from.y()));
    place(std::move(item));
}

std::unique_ptr<ReportLayout> makeReportLayout(ReportKind kind, const TextMetrics& metrics,
                                               ReportPageSink& sink)
{
    if (kind == ReportKind::Categories)
        return std::make_unique<CategoriesReportLayout>(metrics, sink);
    return std::make_unique<LocationReportLayout>(kind, metrics, sink);
}

} // namespace zendrel
