/*
 * Streams report pages through a painter and a PDF writer into a QSaveFile. Calls go open(),
 * page() for each page, then commit(); the first error text recorded on the way makes commit()
 * fail and leaves the target file untouched.
 */
#include "gui/reports/PdfReportFile.h"

#include "gui/reports/ReportPainter.h"

#include <QPageLayout>

namespace zendrel {

PdfReportFile::PdfReportFile(const QString& path) : m_file(path) {}

PdfReportFile::~PdfReportFile()
{
    if (m_painter.isActive())
        m_painter.end();
    m_file.cancelWriting();
}

bool PdfReportFile::open()
{
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_error = m_file.errorString();
        return false;
    }
    m_writer = std::make_unique<QPdfWriter>(&m_file);
    m_writer->setCreator(QStringLiteral("Zendrel"));
    // Zero margins put the printable area at the paper's corner, so ReportPainter has no offset to
    // take away.
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    return true;
}

void PdfReportFile::page(ReportPage page)
{
    if (!m_writer)
        return;
    // Beginning the painter already supplies the first sheet, so newPage() is needed from the
    // second page on.
    if (m_pages == 0) {
        if (!m_painter.begin(m_writer.get())) {
            m_error = QStringLiteral("the PDF writer could not start");
            return;
        }
    } else if (m_painter.isActive()) {
        m_writer->newPage();
    }
    ++m_pages;
    if (m_painter.isActive())
        ReportPainter::paintPage(m_painter, *m_writer, page);
}

bool PdfReportFile::commit(QString& error)
{
    if (m_error.isEmpty() && m_painter.isActive() && !m_painter.end())
        m_error = QStringLiteral("the PDF document could not be finished");
    // The writer outputs to m_file, so it is released before the file is committed.
    m_writer.reset();
    if (m_error.isEmpty() && !m_file.commit())
        m_error = m_file.errorString();
    error = m_error;
    return m_error.isEmpty();
}

} // namespace zendrel
