/*
 * Writes each category block straight to the document as a heading over a bulleted list, with no
 * state of its own: block numbers and index entries are kept by the base class.
 */
#include "engine/export/HtmlSimpleLayout.h"

#include "platform/TextField.h"

#include <QStringBuilder>

namespace zendrel {

HtmlSimpleLayout::HtmlSimpleLayout(LineSink& document, const ExportOptions& options)
    : HtmlLayout(document, options)
{
}

void HtmlSimpleLayout::openBlock(const BlockOpening& block)
{
    addFragment(m_document, block.beforeCategory);
    m_document.addLine(QStringLiteral("<ul>"));
    addFragment(m_document, block.beforeCategoryTitle);
    // Called once per block, since it both counts the block and records its index entry. It is
    // given the category even when title() shows a replacement heading.
    const int n = numberBlock(block.category);
    m_document.addLine(QStringLiteral("<h3><a name=\"URL") + QString::number(n) + QStringLiteral("\">") +
                       title(block) + QStringLiteral("</a></h3></p><p align=left>"));
    addFragment(m_document, block.afterCategoryTitle);
}

void HtmlSimpleLayout::location(const LocationRecord& record)
{
    m_document.addLine(QStringLiteral("<li>") % entry(record) % QStringLiteral("</li>"));
    if (m_options.siteInfo && !isBlank(record.siteInfo))
        m_document.addLine(text(record.siteInfo));
    // A rating of 0 counts as none and gets no line; a rating of 3 gives " ** Rating: 3 **".
    if (m_options.ratings && record.rating != 0)
        m_document.addLine(QStringLiteral(" ** Rating: ") + QString::number(record.rating) +
                           QStringLiteral(" **"));
}

void HtmlSimpleLayout::closeBlock(const QString& afterCategory, BlockEnd end)
{
    // A change of category also starts the centred paragraph that the next heading ends.
    m_document.addLine(end == BlockEnd::ChangeOfCategory ? QStringLiteral("</ul><hr><p align=center>")
                                                         : QStringLiteral("</ul>"));
    addFragment(m_document, afterCategory);
}

} // namespace zendrel
