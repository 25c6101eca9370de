#include "engine/export/BookmarkFileLayout.h"

#include "engine/export/HtmlEscape.h"
#include "engine/locations/ProposedKeyword.h"
#include "platform/TextField.h"

#include <QDateTime>
#include <QStringBuilder>

namespace zendrel {

BookmarkFileLayout::BookmarkFileLayout(LineSink& document)
    : m_document(document), m_date(QString::number(QDateTime::currentSecsSinceEpoch()))
{
}

void BookmarkFileLayout::head(const DocumentHead& head)
{
    Q_UNUSED(head);
    m_document.addLine(QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>"));
    m_document.addLine(QStringLiteral("<!-- This is an automatically generated file."));
    m_document.addLine(QStringLiteral("     It will be read and overwritten."));
    m_document.addLine(QStringLiteral("     DO NOT EDIT! -->"));
    m_document.addLine(
        QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">"));
    m_document.addLine(QStringLiteral("<TITLE>Bookmarks</TITLE>"));
    m_document.addLine(QStringLiteral("<H1>Bookmarks</H1>"));
    m_document.addLine(QStringLiteral("<DL><p>"));
}

void BookmarkFileLayout::openBlock(const BlockOpening& block)
{
    m_document.addLine(QStringLiteral("    <DT><H3 ADD_DATE=\"") % m_date % QStringLiteral("\">") %
                       escapedHtml(withoutTrailingBlanks(block.category)) % QStringLiteral("</H3>"));
    m_document.addLine(QStringLiteral("    <DL><p>"));
}

void BookmarkFileLayout::location(const LocationRecord& record)
{
    QString line = QStringLiteral("        <DT><A HREF=\"") %
                   escapedHtml(withoutTrailingBlanks(record.location)) % QStringLiteral("\" ADD_DATE=\"") %
                   m_date % QLatin1Char('"');
    const QString keyword = givenKeyword(record.keyword, record.location);
    if (!keyword.isEmpty())
        line += QStringLiteral(" SHORTCUTURL=\"") % escapedHtml(keyword) % QLatin1Char('"');
    if (!isBlank(record.tags)) // the stored form is the browsers' own: the tags joined by commas
        line +=
            QStringLiteral(" TAGS=\"") % escapedHtml(withoutTrailingBlanks(record.tags)) % QLatin1Char('"');
    line +=
        QLatin1Char('>') % escapedHtml(withoutTrailingBlanks(record.description)) % QStringLiteral("</A>");
    m_document.addLine(line);
    if (!isBlank(record.siteInfo))
        m_document.addLine(QStringLiteral("        <DD>") %
                           escapedHtml(withoutTrailingBlanks(record.siteInfo)));
}

void BookmarkFileLayout::closeBlock(const QString& afterCategory, BlockEnd end)
{
    Q_UNUSED(afterCategory);
    Q_UNUSED(end);
    m_document.addLine(QStringLiteral("    </DL><p>"));
}

void BookmarkFileLayout::tail(const QStringList& afterAll)
{
    Q_UNUSED(afterAll);
    m_document.addLine(QStringLiteral("</DL><p>"));
}

} // namespace zendrel
