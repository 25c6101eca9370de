#pragma once

#include "engine/import/DocumentLines.h"
#include "engine/import/HtmlLineReader.h"
#include "engine/import/ImportSource.h"

#include <deque>
#include <optional>
#include <vector>

namespace zendrel {

// An HTML document or browser bookmark file, line by line (HtmlLineScanner). Each heading's text is the
// guess for the anchors after it. Once a line has declared the bookmark doctype, the file's folders
// nest: a "<DL>" opens the list of the folder whose heading came last, and its "</DL>" makes the
// enclosing folder's name the guess again (the outermost list's own name after the last "</DL>"); a
// line beginning "<DD>" describes the location before it, unless a folder's heading came between
// them: then it describes the folder, and is passed over.
class HtmlDocumentSource : public ImportSource
{
public:
    explicit HtmlDocumentSource(LineFileManager& file);

    bool nextPiece() override;
    bool nextItem(ImportItem* item) override;
    int percentDone() const override;
    bool describesAfter() const override { return m_bookmarkFile; }
    qint64 leftOut() const override { return m_leftOut; }
    QString leftOutReason() const override
    {
        return QStringLiteral("relative links, places in the same page or blank addresses");
    }

private:
    DocumentLines m_lines;
    std::optional<HtmlLineScanner> m_scanner; // held in place: a line is no allocation of its own
    std::deque<ImportItem> m_ready;           // what the line gave before its findings (a "<DD>")
    bool m_bookmarkFile = false;
    QString m_heading;              // the text of the last heading
    bool m_afterHeading = false;    // a heading came after the last anchor
    std::vector<QString> m_folders; // the names of the open lists, outermost first
    qint64 m_leftOut = 0;
};

} // namespace zendrel
