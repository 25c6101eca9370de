/*
 * Gives out the locations of a text document line by line: nextPiece() puts a scanner for one line
 * into m_scanner, and nextItem() yields nothing until it has.
 */
#include "engine/import/TextDocumentSource.h"

namespace zendrel {

TextDocumentSource::TextDocumentSource(LineFileManager& file) : m_lines(file) {}

bool TextDocumentSource::nextPiece()
{
    QString line;
    // Dropped before the read, so that nextItem() yields nothing more once the lines run out.
    m_scanner.reset();
    if (!m_lines.next(&line))
        return false;
    m_scanner = std::make_unique<PlainTextScanner>(std::move(line));
    return true;
}

bool TextDocumentSource::nextItem(ImportItem* item)
{
    if (!m_scanner || !m_scanner->next(&item->found))
        return false;
    item->kind = ImportItem::Kind::Location;
    return true;
}

int TextDocumentSource::percentDone() const
{
    return m_scanner ? m_lines.percentDone(m_scanner->position(), m_scanner->size())
                     : m_lines.percentDone(0, 0);
}

} // namespace zendrel
