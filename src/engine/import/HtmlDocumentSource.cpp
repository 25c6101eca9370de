/*
 * Feeds an import with items from an HTML document, one line at a time. nextPiece() loads a line
 * and sets up its scanner, then nextItem() is called until it returns false; loading the next line
 * earlier would drop items not yet taken. The last heading and the stack of open lists outlive the
 * line, so a folder can span many lines.
 */
#include "engine/import/HtmlDocumentSource.h"

namespace zendrel {

HtmlDocumentSource::HtmlDocumentSource(LineFileManager& file) : m_lines(file) {}

bool HtmlDocumentSource::nextPiece()
{
    QString line;
    m_scanner.reset();
    m_ready.clear();
    if (!m_lines.next(&line))
        return false;
    // Once the doctype is seen the mark stays for the rest of the document, and lists are followed
    // only from then on.
    if (!m_bookmarkFile && declaresBookmarkFile(line))
        m_bookmarkFile = true;
    // A "<DD>" after a folder's heading describes the folder, not the bookmark before it.
    if (m_bookmarkFile && !m_afterHeading) {
        if (std::optional<QString> description = bookmarkDescription(line)) {
            ImportItem item;
            item.kind = ImportItem::Kind::Description;
            item.text = std::move(*description);
            // Queued items go out before the scanner's, so the description reaches the bookmark
            // before it ahead of any new anchor on this line.
            m_ready.push_back(std::move(item));
        }
    }
    m_scanner.emplace(std::move(line), HtmlLineScanner::Headings::Taken,
                      m_bookmarkFile ? HtmlLineScanner::Lists::Taken : HtmlLineScanner::Lists::PassedOver);
    return true;
}

bool HtmlDocumentSource::nextItem(ImportItem* item)
{
    if (!m_ready.empty()) {
        *item = std::move(m_ready.front());
        m_ready.pop_front();
        return true;
    }
    if (!m_scanner)
        return false;
    HtmlFinding finding;
    while (m_scanner->next(&finding)) {
        switch (finding.kind) {
        case HtmlFinding::Kind::Heading:
            m_afterHeading = true;
            // Kept because a list that opens next is the content of the folder with this heading.
            m_heading = finding.heading;
            item->kind = ImportItem::Kind::Guess;
            item->text = std::move(finding.heading);
            return true;
        case HtmlFinding::Kind::Anchor:
            m_afterHeading = false;
            item->kind = ImportItem::Kind::Location;
            item->found = std::move(finding.anchor);
            return true;
        case HtmlFinding::Kind::PassedOver:
            ++m_leftOut;
            break;
        case HtmlFinding::Kind::ListStart:
            m_folders.push_back(m_heading);
            break;
        case HtmlFinding::Kind::ListEnd:
            if (m_folders.empty())
                break;
            // With News and Daily open, the end of Daily's list makes News the guess again. When
            // the outermost list ends, its own heading stays.
            m_heading = m_folders.back();
            m_folders.pop_back();
            if (!m_folders.empty())
                m_heading = m_folders.back();
            item->kind = ImportItem::Kind::Guess;
            item->text = m_heading;
            return true;
        }
    }
    return false;
}

int HtmlDocumentSource::percentDone() const
{
    return m_scanner ? m_lines.percentDone(m_scanner->position(), m_scanner->size())
                     : m_lines.percentDone(0, 0);
}

} // namespace zendrel
