#pragma once

#include "database/FieldLayout.h"
#include "engine/reports/ReportPage.h"
#include "engine/reports/TextMetrics.h"

#include <QPoint>

#include <memory>

namespace zendrel {

enum class ReportKind;

// Where a report's bands stand on its pages: the header band's origin, the detail area (in which the
// detail bands follow one another from its top) and the footer band's origin.
struct PageBands
{
    QPoint header;
    QRect detailArea;
    QPoint footer;
};

// A report's pages as data: each record becomes one detail band; a band that no longer fits in the
// detail area starts a new page, and every page carries the header band and the footer band with its
// page number. Complete pages go to the sink as soon as the next one starts, the last one at finish().
//
// The subclasses say what a band holds; the positions they give are relative to their band.
class ReportLayout
{
public:
    ReportLayout(const TextMetrics& metrics, ReportPageSink& sink, const PageBands& bands, int detailHeight);
    virtual ~ReportLayout() = default;
    ReportLayout(const ReportLayout&) = delete;
    ReportLayout& operator=(const ReportLayout&) = delete;

    // One record of the report's file, in the file's field order.
    void add(const FieldValues& record);
    void finish();
    int pages() const { return m_pageNumber; }

protected:
    static ReportFont reportFont() { return ReportFont{}; }

    virtual void header() = 0;
    virtual void detail(const FieldValues& record) = 0;

    // Places a line of text in a rectangle of the current band, cut to what fits its width.
    void text(const QRect& rect, const QString& text, const ReportFont& font,
              TextAlign align = TextAlign::Left);
    // Places the lines of a text that fit in the rectangle, one under the other.
    void textBox(const QRect& rect, const QString& text, const ReportFont& font);
    void box(const QRect& rect, FillMode fill);
    void line(const QPoint& from, const QPoint& to);

private:
    void startPage();
    void endPage();
    void place(ReportItem item);

    const TextMetrics& m_metrics;
    ReportPageSink& m_sink;
    PageBands m_bands;
    int m_detailHeight;
    ReportPage m_page;
    QPoint m_origin; // the band being filled
    int m_nextBandTop = 0;
    int m_pageNumber = 0;
    bool m_pageOpen = false;
};

// The layout of a report, writing its pages to `sink`.
std::unique_ptr<ReportLayout> makeReportLayout(ReportKind kind, const TextMetrics& metrics,
                                               ReportPageSink& sink);

} // namespace zendrel
