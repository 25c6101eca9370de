#pragma once

#include "engine/export/ExportLayout.h"
#include "engine/export/ExportOptions.h"
#include "engine/export/ExportSinks.h"

namespace zendrel {

// "Comma-Delimited": one line per location, the texts in double quotes and the rating bare, separated
// by commas: category, location, description, then the site information and the rating when asked
// for. Nothing inside a value is escaped, so the import reads back what it wrote.
class CommaDelimitedLayout : public ExportLayout
{
public:
    CommaDelimitedLayout(LineSink& document, const ExportOptions& options);
    void location(const LocationRecord& record) override;

private:
    LineSink& m_document;
    const ExportOptions m_options;
};

} // namespace zendrel
