/*
 * Drives a report run from a zero-interval timer, one batch for each firing, and hands the
 * collected pages to a preview when the run completes. Completion, a failed start and a cancel all
 * lead to end(), which does its work once. A cancel that arrives inside a batch is only noted in
 * m_cancelled and acted on after that batch.
 */
#include "gui/reports/ReportProgressWindow.h"

#include "gui/common/DialogUnits.h"
#include "gui/reports/ReportPreview.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zendrel {

ReportProgressWindow::ReportProgressWindow(Store& store, ReportKind kind, WindowPositionStore& positions,
                                           Printer& printer, int batchRecords)
    : m_store(store), m_positions(positions), m_printer(printer), m_run(store, kind, m_metrics, m_pages),
      m_batchRecords(batchRecords), m_status(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_percent(new QLabel(QStringLiteral("0% Complete"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Report Progress..."));
    m_status->setAlignment(Qt::AlignCenter);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_percent->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_bar);
    layout->addWidget(m_percent);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    resize(DialogUnits::size(*this, 142, 59).expandedTo(minimumSizeHint()));

    // Single-shot, so the event loop of a message shown inside a batch cannot fire a second batch
    // within the first.
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ReportProgressWindow::processBatch);
    connect(m_cancel, &QPushButton::clicked, this, &ReportProgressWindow::cancel);
    m_timer.start();
}

ReportProgressWindow::~ReportProgressWindow()
{
    // Closed from outside while reading (the frame closing): nothing is printed.
    m_run.cancel();
    // This also runs after end() has finished the run, so ReportRun must accept both calls again.
    m_run.finish();
}

void ReportProgressWindow::processBatch()
{
    // Set before start() as well, since a message may already be shown there.
    m_inBatch = true;
    if (!m_started) {
        m_started = true;
        m_status->clear();
        if (!m_run.start()) {
            m_inBatch = false;
            end();
            return;
        }
    }
    const ReportRun::Batch batch = m_run.processBatch(m_batchRecords);
    m_inBatch = false;
    m_bar->setValue(m_run.percentDone());
    m_percent->setText(QString::number(m_run.percentDone()) + QStringLiteral("% Complete"));
    emit batchRead();
    // A slot on batchRead() may have cancelled; m_inBatch is already false by then, so end() has
    // run and the timer must not be armed again.
    if (m_ended)
        return;
    if (m_cancelled)
        m_run.cancel();
    if (batch == ReportRun::Batch::Done || m_cancelled)
        end();
    else
        m_timer.start();
}

void ReportProgressWindow::cancel()
{
    // While a batch shows a message, the run is told once the batch is over.
    m_cancelled = true;
    if (m_inBatch)
        return;
    m_run.cancel();
    end();
}

void ReportProgressWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ReportProgressWindow::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_timer.stop();
    // The run is finished before its pages are taken, and they are taken only for a completed
    // report.
    const ReportResult result = m_run.finish();
    ReportPreview* preview = nullptr;
    if (result == ReportResult::Completed) {
        // The preview outlives this window: it belongs to the frame around it.
        QWidget* owner = window() == this ? nullptr : window();
        preview = new ReportPreview(m_pages.take(), m_printer, m_positions, owner);
        preview->start();
    }
    // Sent before close(), so that directly connected slots run while this window still exists;
    // `preview` is null unless the report completed.
    emit reportFinished(result, preview);
    close();
}

} // namespace zendrel
