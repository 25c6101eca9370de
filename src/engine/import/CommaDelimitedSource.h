#pragma once

#include "engine/import/CsvRecords.h"
#include "engine/import/DocumentLines.h"
#include "engine/import/ImportSource.h"

#include <deque>
#include <optional>

namespace zendrel {

// A comma-delimited file. When its first line is a header that names a url column, every further
// record is read by its columns' names (CsvRecords), a quoted field going on over line breaks; each
// record's folder is its guess. Otherwise each line is read in the layout the comma-delimited export
// writes (readCommaDelimitedLine), its guess "New" until its first field says otherwise.
class CommaDelimitedSource : public ImportSource
{
public:
    explicit CommaDelimitedSource(LineFileManager& file);

    bool nextPiece() override;
    bool nextItem(ImportItem* item) override;
    int percentDone() const override { return m_lines.percentDone(0, 0); }
    Piece piece() const override { return m_columns ? Piece::Record : Piece::Line; }
    qint64 leftOut() const override { return m_leftOut; }
    QString leftOutReason() const override { return QStringLiteral("records without an address"); }

private:
    void readRecord(QString record);
    void readExportLine(const QString& line);
    void add(ImportItem::Kind kind, const QString& text, FoundLocation found = {});

    DocumentLines m_lines;
    bool m_first = true;
    std::optional<CsvRecords::Columns> m_columns; // the header's, when the file has one
    std::deque<ImportItem> m_ready;
    qint64 m_leftOut = 0;
};

} // namespace zendrel
