#include "engine/export/AsciiLayout.h"

#include "platform/LineFile.h"
#include "platform/TextField.h"

namespace zendrel {

namespace {

// Widths in characters, as the locations file stores its fields.
constexpr int kCategoryWidth = 30;
constexpr int kLocationWidth = 255;
constexpr int kDescriptionWidth = 100;
// What is left of a line's 512 characters for the site information after the three fields and the
// blanks that follow them: its first 124 characters. The rest of it, its padding to 1000 and the
// rating after it never reach the file.
constexpr int kSiteInfoRoom = kLineWidth - (kCategoryWidth + kLocationWidth + kDescriptionWidth + 3);

void addPadded(QString& line, const QString& value, int width)
{
    line += value;
    const int missing = width - characterCount(value);
    if (missing > 0)
        line.resize(line.size() + missing, QLatin1Char(' '));
}

} // namespace

AsciiLayout::AsciiLayout(LineSink& document, const ExportOptions& options)
    : m_document(document), m_options(options)
{
}

void AsciiLayout::location(const LocationRecord& record)
{
    QString line;
    line.reserve(kLineWidth);
    addPadded(line, record.category, kCategoryWidth);
    line += QLatin1Char(' ');
    addPadded(line, record.location, kLocationWidth);
    line += QLatin1Char(' ');
    addPadded(line, record.description, kDescriptionWidth);
    if (m_options.siteInfo) {
        line += QLatin1Char(' ');
        line += cutToWidth(record.siteInfo, kSiteInfoRoom);
    } else if (m_options.ratings) {
        line += QLatin1Char(' ');
        line += QString::number(record.rating);
    }
    m_document.addLine(line);
}

} // namespace zendrel
