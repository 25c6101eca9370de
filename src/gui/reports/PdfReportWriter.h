#pragma once

#include "engine/reports/ReportFileWriter.h"
#include "gui/reports/QtTextMetrics.h"

namespace zendrel {

// The command line's report documents: PDF files (PdfReportFile) measured with the report fonts.
// Needs a QGuiApplication (any platform, "offscreen" too).
class PdfReportWriter : public ReportFileWriter
{
public:
    const TextMetrics& metrics() const override { return m_metrics; }
    std::unique_ptr<ReportDocument> create(const QString& path, QString& error) override;

private:
    QtTextMetrics m_metrics;
};

} // namespace zendrel
