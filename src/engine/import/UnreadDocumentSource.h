#pragma once

#include "engine/import/DocumentLines.h"
#include "engine/import/ImportSource.h"

namespace zendrel {

// A document of a kind the run does not know: its lines are read and nothing is taken from them.
class UnreadDocumentSource : public ImportSource
{
public:
    explicit UnreadDocumentSource(LineFileManager& file) : m_lines(file) {}

    bool nextPiece() override
    {
        QString line;
        return m_lines.next(&line);
    }
    bool nextItem(ImportItem*) override { return false; }
    int percentDone() const override { return m_lines.percentDone(0, 0); }

private:
    DocumentLines m_lines;
};

} // namespace zendrel
