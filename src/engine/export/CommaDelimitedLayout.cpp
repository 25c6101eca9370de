/*
 * Writes each location as one line of quoted texts joined by commas and hands it to the line sink.
 */
#include "engine/export/CommaDelimitedLayout.h"

#include "platform/TextField.h"

#include <QStringBuilder>

namespace zendrel {

CommaDelimitedLayout::CommaDelimitedLayout(LineSink& document, const ExportOptions& options)
    : m_document(document), m_options(options)
{
}

void CommaDelimitedLayout::location(const ZendrlRecord& record)
{
    QString line = QLatin1Char('"') % withoutTrailingBlanks(record.Category) % QStringLiteral("\",\"") %
                   withoutTrailingBlanks(record.Location) % QStringLiteral("\",\"") %
                   withoutTrailingBlanks(record.Description) % QLatin1Char('"');
    // The two options are independent: with ratings alone, the texts A, B and C and a rating of 4
    // give "A","B","C",4.
    if (m_options.siteInfo)
        line += QStringLiteral(",\"") + withoutTrailingBlanks(record.SiteInfo) + QLatin1Char('"');
    if (m_options.ratings)
        line += QLatin1Char(',') + QString::number(record.Rating);
    m_document.addLine(line);
}

} // namespace zendrel
