#include "gui/reports/ReportPreview.h"

#include "gui/common/WindowPlacement.h"
#include "gui/reports/ReportPainter.h"
#include "platform/WindowPositionStore.h"

#include <QPainter>
#include <QScreen>

namespace zendrel {

namespace {

void copySetup(const QPrinter& from, QPrinter& to)
{
    if (!from.printerName().isEmpty())
        to.setPrinterName(from.printerName());
    to.setPageLayout(from.pageLayout());
    to.setColorMode(from.colorMode());
    to.setDuplex(from.duplex());
}

std::unique_ptr<QPrinter> printerLike(const QPrinter& setup)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    copySetup(setup, *printer);
    printer->setDocName(QStringLiteral("Zendrel report"));
    return printer;
}

// Room for a page at a readable zoom where nothing says otherwise.
constexpr QSize kDesignedSize(850, 1000);

} // namespace

ReportPreview::ReportPreview(std::vector<ReportPage> pages, QPrinter& setup, WindowPositionStore& positions,
                             QWidget* parent)
    : ReportPreview(printerLike(setup), setup, std::move(pages), positions, parent)
{
}

ReportPreview::ReportPreview(std::unique_ptr<QPrinter> printer, QPrinter& setup,
                             std::vector<ReportPage> pages, WindowPositionStore& positions, QWidget* parent)
    : QPrintPreviewDialog(printer.get(), parent, Qt::Window), m_setup(setup), m_printer(std::move(printer)),
      m_pages(std::move(pages)), m_positions(positions)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Report Preview"));
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paintPages);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::start()
{
    resize(screen() ? kDesignedSize.boundedTo(screen()->availableSize() * 9 / 10) : kDesignedSize);
    WindowPlacement::apply(*this, m_positions.restore(QString::fromLatin1(kSection)));
    show();
}

void ReportPreview::done(int result)
{
    if (!m_stored) {
        m_stored = true;
        m_positions.store(QString::fromLatin1(kSection), WindowPlacement::read(*this));
    }
    // Printed: what the print dialog chose holds for the next print.
    if (result == QDialog::Accepted)
        copySetup(*m_printer, m_setup);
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
