#pragma once

#include "engine/reports/ReportFileWriter.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <memory>

namespace zendrel {

// A report written as a PDF document, page by page as the pages come (nothing is kept beyond what the
// writer itself keeps), on US Letter paper. The document replaces FILE only when commit() succeeds;
// a document that is dropped uncommitted leaves the earlier FILE as it was.
class PdfReportFile : public ReportDocument
{
public:
    explicit PdfReportFile(const QString& path);
    ~PdfReportFile() override;

    // False, with the reason in error(), when the file cannot be written.
    bool open();
    void page(ReportPage page) override;
    bool commit(QString& error) override;
    QString error() const { return m_error; }

private:
    QSaveFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    int m_pages = 0;
    QString m_error;
};

} // namespace zendrel
