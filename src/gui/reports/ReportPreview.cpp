#include "gui/reports/ReportPreview.h"

#include "gui/common/WindowPlacement.h"
#include "gui/reports/ReportPainter.h"
#include "platform/WindowPositionStore.h"

#include <QPainter>

namespace zendrel {

namespace {

std::unique_ptr<QPrinter> printerLike(const QPrinter& setup)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!setup.printerName().isEmpty())
        printer->setPrinterName(setup.printerName());
    printer->setPageLayout(setup.pageLayout());
    printer->setColorMode(setup.colorMode());
    printer->setDuplex(setup.duplex());
    printer->setDocName(QStringLiteral("Zendrel report"));
    return printer;
}

} // namespace

ReportPreview::ReportPreview(std::vector<ReportPage> pages, const QPrinter& setup,
                             WindowPositionStore& positions, QWidget* parent)
    : ReportPreview(printerLike(setup), std::move(pages), positions, parent)
{
}

ReportPreview::ReportPreview(std::unique_ptr<QPrinter> printer, std::vector<ReportPage> pages,
                             WindowPositionStore& positions, QWidget* parent)
    : QPrintPreviewDialog(printer.get(), parent, Qt::Window), m_printer(std::move(printer)),
      m_pages(std::move(pages)), m_positions(positions)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Report Preview"));
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paintPages);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::start()
{
    WindowPlacement::apply(*this, m_positions.restore(QString::fromLatin1(kSection)));
    show();
}

void ReportPreview::done(int result)
{
    if (!m_stored) {
        m_stored = true;
        m_positions.store(QString::fromLatin1(kSection), WindowPlacement::read(*this));
    }
    QPrintPreviewDialog::done(result);
}

void ReportPreview::paintPages(QPrinter* printer)
{
    QPainter painter(printer);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (i > 0)
            printer->newPage();
        ReportPainter::paintPage(painter, *printer, m_pages[i]);
    }
}

} // namespace zendrel
