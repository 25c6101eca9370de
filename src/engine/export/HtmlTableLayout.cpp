/*
 * Writes each category block as a table in the document, one row per location. The opening and
 * closing steps also take an optional second sink, which receives the fragments and the heading
 * but none of the table tags, so that a derived layout can build a page of another shape from the
 * same block. Rows go to the document alone, from texts prepared beforehand by shown().
 */
#include "engine/export/HtmlTableLayout.h"

#include "platform/TextField.h"

#include <QStringBuilder>

namespace zendrel {

namespace {

void addToBoth(LineSink& document, LineSink* mirror, const QString& line)
{
    document.addLine(line);
    if (mirror)
        mirror->addLine(line);
}

void addFragmentToBoth(LineSink& document, LineSink* mirror, const QString& fragment)
{
    if (!isBlank(fragment))
        addToBoth(document, mirror, fragment);
}

} // namespace

HtmlTableLayout::HtmlTableLayout(LineSink& document, const ExportOptions& options)
    : HtmlLayout(document, options)
{
}

void HtmlTableLayout::addBlockOpening(const BlockOpening& block, LineSink* mirror)
{
    addFragmentToBoth(m_document, mirror, block.beforeCategory);
    m_document.addLine(QStringLiteral("<div align=left><table border=1 width=100%><ul>"));
    m_document.addLine(QStringLiteral("<tr><td align=center colspan=3 width=100%>"));
    addFragmentToBoth(m_document, mirror, block.beforeCategoryTitle);
    // The block is numbered once and the finished heading sent to both sinks, so the anchor is the
    // same in each: the first number returned, n, gives "URL" followed by n in both.
    const int n = numberBlock(block.category);
    addToBoth(m_document, mirror,
              QStringLiteral("<h3><a name=\"URL") + QString::number(n) + QStringLiteral("\">") +
                  title(block) + QStringLiteral("</a></h3>"));
    addFragmentToBoth(m_document, mirror, block.afterCategoryTitle);
    m_document.addLine(QStringLiteral("</td></tr>"));
}

void HtmlTableLayout::openBlock(const BlockOpening& block)
{
    addBlockOpening(block, nullptr);
}

// An empty siteInfo can mean that the information is blank or that the option is off; addRow()
// tells the two apart by looking at the option again.
HtmlTableLayout::ShownLocation HtmlTableLayout::shown(const LocationRecord& record) const
{
    ShownLocation out;
    out.entry = entry(record);
    if (m_options.siteInfo && !isBlank(record.siteInfo))
        out.siteInfo = text(record.siteInfo);
    return out;
}

void HtmlTableLayout::location(const LocationRecord& record)
{
    addRow(shown(record), record.rating);
}

void HtmlTableLayout::addRow(const ShownLocation& shown, qint64 rating)
{
    m_document.addLine(QStringLiteral("<tr><td><li>") % shown.entry % QStringLiteral("</li></td>"));
    // With the option on, a blank text still gets a cell, so that the rating cell after it stays
    // in the same column from row to row.
    if (m_options.siteInfo) {
        m_document.addLine(shown.siteInfo.isEmpty()
                               ? QStringLiteral("<td>No Description</td>")
                               : QStringLiteral("<td>") + shown.siteInfo + QStringLiteral("</td>"));
    }
    // The row's end tag is written in whichever branch runs, because the rating cell, when there
    // is one, shares its line.
    if (!m_options.ratings)
        m_document.addLine(QStringLiteral("</tr>"));
    else if (rating == 0)
        m_document.addLine(QStringLiteral("<td>No Rating</td></tr>"));
    else
        m_document.addLine(QStringLiteral("<td>Rating:  ") + QString::number(rating) +
                           QStringLiteral("</td></tr>"));
}

void HtmlTableLayout::addBlockClosing(const QString& afterCategory, LineSink* mirror)
{
    m_document.addLine(QStringLiteral("</ul></table></div>"));
    addFragmentToBoth(m_document, mirror, afterCategory);
}

void HtmlTableLayout::closeBlock(const QString& afterCategory, BlockEnd end)
{
    // How the block ended makes no difference here, as its table is complete in itself and nothing
    // carries over to the next.
    Q_UNUSED(end);
    addBlockClosing(afterCategory, nullptr);
}

} // namespace zendrel
