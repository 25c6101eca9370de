/*
 * Prints location records in bands of two lines each, under a heading of the same shape. The
 * report kind passed to the constructor picks the title and decides whether location or
 * description comes first. header() and detail() test the kind separately, so a change of order or
 * column has to be made in both methods, or headings and values no longer line up.
 */
#include "engine/reports/LocationReportLayout.h"

#include "platform/TextField.h"
#include "store/Records.h"

namespace zendrel {

namespace {

// The heading box of header() ends at 260 + 460 = 720, which is the distance from 1000 to the
// rectangle's top at 1720. The rectangle's height of 7281 has room for 14 bands of 510 (7140).
const PageBands kBands{QPoint(1000, 1000), QRect(1000, 1720, 6000, 7281), QPoint(1000, 9000)};
constexpr int kDetailHeight = 510;

// The two lines of a band, and the headings above them: first and second line in every report but
// the one by description, which swaps them.
constexpr int kFirstLine = 52;
constexpr int kSecondLine = 219;

} // namespace

LocationReportLayout::LocationReportLayout(ReportKind kind, const TextMetrics& metrics, ReportPageSink& sink)
    : ReportLayout(metrics, sink, kBands, kDetailHeight), m_kind(kind)
{
}

void LocationReportLayout::header()
{
    ReportFont bold = reportFont();
    bold.weight = FontWeight::Bold;
    text(QRect(0, 20, 6000, 220), QString::fromLatin1(reportDefinition(m_kind).title), bold,
         TextAlign::Centre);
    box(QRect(0, 260, 6000, 460), FillMode::LightGrey);
    const ReportFont font = reportFont();
    if (m_kind == ReportKind::ByDescription) {
        text(QRect(52, 310, 1400, 170), QStringLiteral("Description"), font);
        text(QRect(4479, 310, 1400, 170), QStringLiteral("Keyword"), font);
        text(QRect(50, 500, 1400, 170), QStringLiteral("Location"), font);
        text(QRect(4479, 500, 625, 167), QStringLiteral("Category"), font);
        text(QRect(5469, 500, 479, 167), QStringLiteral("Rating"), font);
        return;
    }
    text(QRect(50, 310, 1400, 170), QStringLiteral("Location"), font);
    text(QRect(52, 500, 1400, 170), QStringLiteral("Description"), font);
    text(QRect(4479, 313, 625, 167), QStringLiteral("Category"), font);
    text(QRect(5469, 313, 479, 167), QStringLiteral("Rating"), font);
    text(QRect(4479, 500, 1400, 170), QStringLiteral("Keyword"), font);
}

void LocationReportLayout::detail(const FieldValues& values)
{
    LocationRecord record;
    record.fromValues(values);
    const ReportFont font = reportFont();
    const QString location = cutToWidth(record.location, 100);
    const QString description = cutToWidth(record.description, 100);
    const QString category = cutToWidth(record.category, 30);
    // Padded on the left to two characters, so 7 becomes " 7" while 10 stays as it is; a longer
    // number is not cut.
    const QString rating = QString::number(record.rating).rightJustified(2, QLatin1Char(' '));
    const QString keyword = cutToWidth(record.keyword, 10);
    // Category and rating move with the location, and the keyword moves with the description.
    if (m_kind == ReportKind::ByDescription) {
        text(QRect(52, kFirstLine, 4375, 167), description, font);
        text(QRect(4469, kFirstLine, 1400, 170), keyword, font);
        text(QRect(52, kSecondLine, 4396, 167), location, font);
        text(QRect(4469, kSecondLine, 1125, 167), category, font);
        text(QRect(5667, kSecondLine, 271, 167), rating, font);
    } else {
        text(QRect(52, kFirstLine, 4396, 167), location, font);
        text(QRect(4469, kFirstLine, 1125, 167), category, font);
        text(QRect(5667, 42, 271, 167), rating, font);
        text(QRect(42, kSecondLine, 4375, 167), description, font);
        text(QRect(4469, kSecondLine, 1400, 170), keyword, font);
    }
    // Closes the band below the second line, whose boxes end at 219 + 170 = 389 at the latest, and
    // stays inside the band's height of 510.
    line(QPoint(31, 458), QPoint(31 + 5900, 458));
}

} // namespace zendrel
