#pragma once

#include <QString>

namespace zendrel {

class LineFileManager;

// The lines of an import document as its readers take them, each whole however long it is: the line
// file hands a line longer than its record in several records, and these are joined again. So an
// anchor with a favicon of a megabyte, or a bookmark file written on one line, is read as written.
//
// Nothing is held but the line in hand, and the cost of reading is linear in the document's size.
class DocumentLines
{
public:
    explicit DocumentLines(LineFileManager& file);

    // false at the end of the document.
    bool next(QString* line);
    // The share of the document read, 0 to 100, when a reader has come `position` characters into
    // the line in hand of `length`.
    int percentDone(qsizetype position, qsizetype length) const;

private:
    LineFileManager& m_file;
    QString m_record;       // the line file's record in hand
    qint64 m_lineStart = 0; // where the line in hand begins, in bytes of the document
};

} // namespace zendrel
