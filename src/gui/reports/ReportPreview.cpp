/*
 * Shows finished report pages in Qt's print preview dialog and paints them whenever the dialog
 * asks. start() sizes and places the window before showing it, and done() stores the placement
 * when it closes. The pages stay unchanged in between, since painting can be requested repeatedly.
 */
#include "gui/reports/ReportPreview.h"

#include "gui/common/HelpPages.h"
#include "gui/common/WindowPlacement.h"
#include "gui/reports/ReportPainter.h"
#include "platform/Printer.h"
#include "platform/WindowPositionStore.h"

#include <QPainter>
#include <QPrinter>
#include <QScreen>

namespace zendrel {

namespace {

// Room for a page at a readable zoom where nothing says otherwise.
constexpr QSize kDesignedSize(850, 1000);

} // namespace

ReportPreview::ReportPreview(std::vector<ReportPage> pages, Printer& printer, WindowPositionStore& positions,
                             QWidget* parent)
    : QPrintPreviewDialog(&printer.printer(), parent, Qt::Window), m_pages(std::move(pages)),
      m_positions(positions)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Report Preview"));
    HelpPages::setKeyword(*this, QString::fromLatin1(kSection));
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paintPages);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::start()
{
    // Only a starting size, which the stored placement may then replace. With 1920 x 1080
    // available the limit is 1728 x 972, giving 850 x 972.
    resize(screen() ? kDesignedSize.boundedTo(screen()->availableSize() * 9 / 10) : kDesignedSize);
    WindowPlacement::apply(*this, m_positions.restore(QString::fromLatin1(kSection)));
    show();
}

void ReportPreview::done(int result)
{
    // Stored once even if done() runs again, and before the base class hides the window.
    if (!m_stored) {
        m_stored = true;
        m_positions.store(QString::fromLatin1(kSection), WindowPlacement::read(*this));
    }
    QPrintPreviewDialog::done(result);
}

void ReportPreview::paintPages(QPrinter* printer)
{
    printer->setDocName(QStringLiteral("Zendrel report"));
    QPainter painter(printer);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        // The printer starts on its first sheet, so three pages need two newPage() calls.
        if (i > 0)
            printer->newPage();
        ReportPainter::paintPage(painter, *printer, m_pages[i]);
    }
}

} // namespace zendrel
