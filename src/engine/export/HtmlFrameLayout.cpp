/*
 * Writes the export twice over: the document gets a frame set with the table layout as its
 * no-frames part, while a second sink gets the category, contents and banner pages. The head sets
 * the base name and opens the first category page, so it has to run before any block. A block
 * sends its rows to the document and its list items to the open page, and leaves an entry that
 * index() later writes to the contents page. The tail adds the banner page and ends the frame set.
 */
#include "engine/export/HtmlFrameLayout.h"

#include "engine/export/FramePageNames.h"
#include "platform/TextField.h"

#include <QStringBuilder>

namespace zendrel {

HtmlFrameLayout::HtmlFrameLayout(LineSink& document, PageSink& pages, const ExportOptions& options)
    : HtmlTableLayout(document, options), m_pages(pages)
{
}

// The name is kept because openBlock() points its contents entry at whichever page is open then.
void HtmlFrameLayout::openPage(const QString& name, PageSink::Page page)
{
    m_pageName = name;
    m_pageOpen = true;
    m_pages.openPage(name, page);
}

void HtmlFrameLayout::closePage()
{
    m_pageOpen = false;
    m_pages.closePage();
}

void HtmlFrameLayout::head(const DocumentHead& head)
{
    m_documentTitle = withoutTrailingBlanks(head.documentTitle);
    // The title line goes without a body tag, since in a frame document the frame set takes the
    // body's place.
    addTitleLine(head, Body::Without);
    addHeadFragments(head);
    m_base = frameBaseName(m_options.fileName);
    // The outer set makes rows of 80% and 20%, the inner one splits the upper row into columns of
    // 15% and 85%. The inner set ends after the main frame; the outer one and the no-frames part
    // stay open until tail(), so the tables written in between fall inside them.
    m_document.addLine(QStringLiteral("<frameset rows=\"80%,20%\"><frameset cols=\"15%,85%\"><frame src=\"") +
                       html(framePageLink(m_options.fileName, frameContentsPage(m_base))) +
                       QStringLiteral("\" name=\"contents\" marginwidth=\"1\" marginheight=\"1\">"));
    m_document.addLine(QStringLiteral("<frame src=\"") +
                       html(framePageLink(m_options.fileName, frameFirstCategoryPage(m_base))) +
                       QStringLiteral("\" name=\"main\" marginwidth=\"1\" marginheight=\"1\"></frameset>"));
    m_document.addLine(QStringLiteral("<frame src=\"") +
                       html(framePageLink(m_options.fileName, frameBannerPage(m_base))) +
                       QStringLiteral("\" name=\"banner\" marginwidth=\"1\" marginheight=\"1\"><noframes>"));
    openPage(frameFirstCategoryPage(m_base), PageSink::Page::FirstCategory);
    addHeadEnd(head);
}

void HtmlFrameLayout::openBlock(const BlockOpening& block)
{
    const QString category = text(block.category);
    // This link starts from the contents page, where the entry will stand, not from the export
    // file as the links in head() do.
    m_contents.push_back(QStringLiteral("<tr><td><a href=\"") +
                         html(framePageLink(frameContentsPage(m_base), m_pageName)) + QStringLiteral("\">") +
                         (category.isEmpty() ? QStringLiteral("No Category") : category) +
                         QStringLiteral("</a></td></tr>"));
    const QString title =
        m_documentTitle.isEmpty() ? category : m_documentTitle + QStringLiteral(" - ") + category;
    m_pages.addLine(QStringLiteral("<html><head><title>") + title + QStringLiteral("</title></head>") +
                    (m_options.frameBodyTags == FrameBodyTags::With ? QStringLiteral("<body>") : QString()));
    // The table tags go to the document alone, so the page needs a list of its own, opened here
    // and ended in closeBlock().
    addBlockOpening(block, &m_pages);
    m_pages.addLine(QStringLiteral("<ul>"));
}

void HtmlFrameLayout::location(const LocationRecord& record)
{
    const ShownLocation texts = shown(record);
    addRow(texts, record.rating);
    m_pages.addLine(QStringLiteral("<li>") % texts.entry % QStringLiteral("</li>"));
    if (m_options.siteInfo && !texts.siteInfo.isEmpty())
        m_pages.addLine(texts.siteInfo);
    // A rating of 0 adds no line to the page, whereas addRow() fills the document's cell with "No
    // Rating".
    if (m_options.ratings && record.rating != 0)
        m_pages.addLine(QStringLiteral(" ** Rating:  ") + QString::number(record.rating) +
                        QStringLiteral("**"));
}

void HtmlFrameLayout::closeBlock(const QString& afterCategory, BlockEnd end)
{
    addBlockClosing(afterCategory, &m_pages);
    m_pages.addLine(m_options.frameBodyTags == FrameBodyTags::With ? QStringLiteral("</ul></body></html>")
                                                                   : QStringLiteral("</ul></html>"));
    closePage();
    // The next page opens at once, so that openBlock() finds it; any other end leaves no page
    // open. The number is raised before use: of three categories, the first has the page from
    // head(), the second gets number 1 and the third number 2.
    if (end == BlockEnd::ChangeOfCategory) {
        ++m_pageNumber;
        openPage(frameCategoryPage(m_base, m_pageNumber), PageSink::Page::FurtherCategory);
    }
}

void HtmlFrameLayout::index()
{
    openPage(frameContentsPage(m_base), PageSink::Page::Contents);
    m_pages.addLine(
        QStringLiteral("<html><title><head>Table of Contents</title><base target=\"main\"></head><body>"));
    m_pages.addLine(QStringLiteral("<div align=left><table border=1 width=100%>"));
    for (const QString& entry : m_contents)
        m_pages.addLine(entry);
    m_contents.clear();
    m_pages.addLine(QStringLiteral("</table></div>"));
    closePage();
    HtmlTableLayout::index();
}

void HtmlFrameLayout::tail(const QStringList& afterAll)
{
    addTailStart(afterAll);
    // Without a closed block the first page was never finished; it keeps what it holds.
    if (m_pageOpen)
        closePage();
    openPage(frameBannerPage(m_base), PageSink::Page::Banner);
    m_pages.addLine(QStringLiteral("<html><body><base target=\"main\">"));
    m_pages.addLine(QStringLiteral("</body></html>"));
    closePage();
    m_document.addLine(QStringLiteral("</noframes>"));
    m_document.addLine(QStringLiteral("</frameset>"));
    addDocumentEnd();
}

} // namespace zendrel
