/*
 * Reads a comma-delimited file piece by piece into import items. nextPiece() drops the old queue,
 * reads one record or line and queues what it gives; nextItem() then hands the queue out until it
 * is empty. The first line of the file decides the reading for the whole run: m_columns, once set
 * from it, sends later records to readRecord(), and without it readExportLine() takes each line. A
 * piece may leave the queue empty, so an empty queue is not the end of the file; only a false
 * nextPiece() is.
 */
#include "engine/import/CommaDelimitedSource.h"

#include "engine/import/CategoryAssignment.h"
#include "engine/import/CommaDelimitedReader.h"

namespace zendrel {

CommaDelimitedSource::CommaDelimitedSource(LineFileManager& file) : m_lines(file) {}

void CommaDelimitedSource::add(ImportItem::Kind kind, const QString& text, FoundLocation found)
{
    ImportItem item;
    item.kind = kind;
    item.text = text;
    item.found = std::move(found);
    m_ready.push_back(std::move(item));
}

bool CommaDelimitedSource::nextPiece()
{
    m_ready.clear();
    QString line;
    if (!m_lines.next(&line))
        return false;
    if (m_first) {
        m_first = false;
        m_columns = CsvRecords::header(CsvRecords::fields(line));
        // The header row is no record of its own: the first piece is the record after it.
        if (m_columns && !m_lines.next(&line))
            return false;
    }
    if (!m_columns) {
        readExportLine(line);
        return true;
    }
    // A quoted field that is still open goes on in the next line, its line break kept as one "\n".
    bool open = CsvRecords::quoteOpenAfter(line, false);
    QString next;
    while (open && m_lines.next(&next)) {
        open = CsvRecords::quoteOpenAfter(next, open);
        line += QLatin1Char('\n');
        line += next;
    }
    readRecord(std::move(line));
    return true;
}

void CommaDelimitedSource::readRecord(QString record)
{
    // A blank record queues nothing and is not counted as left out, unlike one whose url field is
    // empty.
    if (record.trimmed().isEmpty())
        return;
    CsvRecords::Entry entry = CsvRecords::entry(CsvRecords::fields(record), *m_columns);
    if (entry.location.location.isEmpty()) {
        ++m_leftOut;
        return;
    }
    // The guess goes in ahead of its location, so whoever takes the items knows the category
    // first.
    add(ImportItem::Kind::Guess, entry.folder);
    add(ImportItem::Kind::Location, QString(), std::move(entry.location));
}

void CommaDelimitedSource::readExportLine(const QString& line)
{
    // Queued before the line is read, so a line that cannot be read still gives this guess and no
    // location.
    add(ImportItem::Kind::Guess, QString::fromLatin1(CategoryAssignment::kNewCategory));
    std::optional<CommaDelimitedLine> found = readCommaDelimitedLine(line);
    if (!found)
        return;
    add(ImportItem::Kind::Guess, found->category);
    add(ImportItem::Kind::Location, QString(), std::move(found->location));
}

bool CommaDelimitedSource::nextItem(ImportItem* item)
{
    if (m_ready.empty())
        return false;
    *item = std::move(m_ready.front());
    m_ready.pop_front();
    return true;
}

} // namespace zendrel
