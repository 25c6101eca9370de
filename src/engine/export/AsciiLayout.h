#pragma once

#include "engine/export/ExportLayout.h"
#include "engine/export/ExportOptions.h"
#include "engine/export/ExportSinks.h"

namespace zendrel {

// "ASCII": one line per location in fixed columns, each field at its full stored width followed by a
// blank: category (30), location (255), description (100), then the site information padded to 1000
// and the rating, when asked for. Only the first 512 characters of a line are kept.
class AsciiLayout : public ExportLayout
{
public:
    AsciiLayout(LineSink& document, const ExportOptions& options);
    void location(const LocationRecord& record) override;

private:
    LineSink& m_document;
    const ExportOptions m_options;
};

} // namespace zendrel
