#pragma once

#include "engine/export/ExportOutputFile.h"
#include "engine/export/ExportSinks.h"

namespace zendrel {

// The frame set's pages, written one at a time through AsciiFile, each opened by its own name. A page
// that cannot be opened is reported as "Error opening " for the first category page, the contents
// page and the banner page, and as "Error adding to " for a further category page.
class FramePages : public PageSink
{
public:
    FramePages(ExportOutputFile& file, ExportFailures& failures);

    void openPage(const QString& name, Page page) override;
    void addLine(const QString& line) override;
    void closePage() override;

private:
    ExportOutputFile& m_file;
    ExportFailures& m_failures;
};

} // namespace zendrel
