#pragma once

#include <QString>

namespace zendrel {

class LineFileManager;

// The lines of an import document as its readers take them, read a record at a time through the line
// file. The line file hands a line longer than its record in several records; these are joined again
// up to kLongestLine characters, so a bookmark file written on one long line still reads anchor by
// anchor. A longer line is cut where the reader loses nothing: after its last ">" in an HTML document,
// after its last blank in plain text, and the part after the cut goes on into the next line. A
// comma-delimited line holds one location, so what goes past kLongestLine is passed over.
//
// Nothing is held but the line in hand and the part carried over.
class DocumentLines
{
public:
    static constexpr int kLongestLine = 4096;

    enum class Cut
    {
        AfterTag,   // HTML
        AfterBlank, // plain text
        Drop        // comma-delimited
    };

    DocumentLines(LineFileManager& file, Cut cut);

    // false at the end of the document.
    bool next(QString* line);

private:
    qsizetype cutPoint(const QString& text) const;

    LineFileManager& m_file;
    QString m_record; // the line file's record in hand
    Cut m_cut;
    QString m_carry;
    bool m_dropping = false; // passing over the rest of a line that was too long
};

} // namespace zendrel
