/*
 * Lays out a two-column list of category names and descriptions at fixed coordinates, the heading
 * in header() and one record at a time in detail(); a column that moves has to move in both.
 */
#include "engine/reports/CategoriesReportLayout.h"

#include "platform/TextField.h"
#include "store/Records.h"

namespace zendrel {

namespace {

// The middle rectangle ends at 1540 + 7458 = 8998, just short of the 9000 of the last point, and
// has room for 20 bands of 365 (7300).
const PageBands kBands{QPoint(1000, 1000), QRect(1000, 1540, 6000, 7458), QPoint(1000, 9000)};
constexpr int kDetailHeight = 365;

} // namespace

CategoriesReportLayout::CategoriesReportLayout(const TextMetrics& metrics, ReportPageSink& sink)
    : ReportLayout(metrics, sink, kBands, kDetailHeight)
{
}

void CategoriesReportLayout::header()
{
    ReportFont bold = reportFont();
    bold.weight = FontWeight::Bold;
    text(QRect(0, 20, 6000, 220), QStringLiteral("Categories"), bold, TextAlign::Centre);
    box(QRect(10, 229, 6000, 280), FillMode::None);
    line(QPoint(2375, 229), QPoint(2375, 229 + 280));
    const ReportFont font = reportFont();
    text(QRect(52, 313, 688, 167), QStringLiteral("Category"), font);
    text(QRect(2458, 313, 1125, 167), QStringLiteral("Description"), font);
}

void CategoriesReportLayout::detail(const FieldValues& values)
{
    CategoryRecord record;
    record.fromValues(values);
    const ReportFont font = reportFont();
    text(QRect(52, 52, 2260, 167), cutToWidth(record.category, 30), font);
    // What does not fit in the description's box is left out.
    textBox(QRect(2427, 31, 3510, 208), record.description, font);
    // Runs between the name, whose box ends at 2312, and the description, which starts at 2427.
    line(QPoint(2354, 0), QPoint(2354, 280));
    line(QPoint(42, 281), QPoint(42 + 5900, 281));
}

} // namespace zendrel
