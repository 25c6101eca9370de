#pragma once

#include "engine/import/DocumentLines.h"
#include "engine/import/ImportSource.h"
#include "engine/import/PlainTextReader.h"

#include <memory>

namespace zendrel {

// Any text, line by line: the locations PlainTextScanner finds. Plain text gives no guess.
class TextDocumentSource : public ImportSource
{
public:
    explicit TextDocumentSource(LineFileManager& file);

    bool nextPiece() override;
    bool nextItem(ImportItem* item) override;
    int percentDone() const override;

private:
    DocumentLines m_lines;
    std::unique_ptr<PlainTextScanner> m_scanner;
};

} // namespace zendrel
