/*
 * Hands out a PDF document only once its file is open; otherwise returns null with the document's
 * error text.
 */
#include "gui/reports/PdfReportWriter.h"

#include "gui/reports/PdfReportFile.h"

namespace zendrel {

std::unique_ptr<ReportDocument> PdfReportWriter::create(const QString& path, QString& error)
{
    auto document = std::make_unique<PdfReportFile>(path);
    if (!document->open()) {
        error = document->error();
        return nullptr;
    }
    return document;
}

} // namespace zendrel
