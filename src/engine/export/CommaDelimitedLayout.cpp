/*
 * Joins the fields of one location into a single line and hands it to the line sink. Nothing is
 * carried from one location to the next, and the head, block and tail steps stay the empty ones it
 * inherits.
 */
#include "engine/export/CommaDelimitedLayout.h"

#include "platform/TextField.h"

#include <QStringBuilder>

namespace zendrel {

CommaDelimitedLayout::CommaDelimitedLayout(LineSink& document, const ExportOptions& options)
    : m_document(document), m_options(options)
{
}

void CommaDelimitedLayout::location(const LocationRecord& record)
{
    QString line = QLatin1Char('"') % withoutTrailingBlanks(record.category) % QStringLiteral("\",\"") %
                   withoutTrailingBlanks(record.location) % QStringLiteral("\",\"") %
                   withoutTrailingBlanks(record.description) % QLatin1Char('"');
    if (m_options.siteInfo)
        line += QStringLiteral(",\"") + withoutTrailingBlanks(record.siteInfo) + QLatin1Char('"');
    // Tested apart from the site information, so with ratings alone the number comes straight
    // after the description.
    if (m_options.ratings)
        line += QLatin1Char(',') + QString::number(record.rating);
    m_document.addLine(line);
}

} // namespace zendrel
