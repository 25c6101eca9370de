/*
 * Carries one export from opening the window to its result, driven by the event loop between
 * batches. start() arms a timer, processBatch() writes a batch and arms it again, and end()
 * finishes the run, whether it could not start, is done or was cancelled. m_inBatch, m_cancelled
 * and m_ended decide when end() may run and keep it to a single pass.
 */
#include "gui/export/ExportProgressWindow.h"

#include "gui/common/DialogUnits.h"
#include "gui/common/WindowPlacement.h"
#include "platform/MessageService.h"
#include "platform/WindowPositionStore.h"
#include "store/Store.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zendrel {

ExportProgressWindow::ExportProgressWindow(Store& store, WindowPositionStore& positions, QWidget* caller,
                                           int batchRecords)
    : QDialog(caller), m_store(store), m_positions(positions), m_run(store, *this),
      m_batchRecords(batchRecords), m_bar(new QProgressBar(this)),
      m_percent(new QLabel(QStringLiteral("0% Completed"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Processing Records"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    auto* exporting = new QLabel(QStringLiteral("Exporting"), this);
    exporting->setAlignment(Qt::AlignCenter);
    m_percent->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(exporting);
    layout->addWidget(m_bar);
    layout->addWidget(m_percent);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    resize(DialogUnits::size(*this, 142, 59).expandedTo(minimumSizeHint()));

    // Single-shot keeps the timer idle while a batch runs, so a message's own event loop cannot
    // start a second batch inside the first.
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ExportProgressWindow::processBatch);
    connect(m_cancel, &QPushButton::clicked, this, &ExportProgressWindow::reject);
}

void ExportProgressWindow::start()
{
    WindowPlacement::apply(*this, m_positions.restore(m_run.procedureName()));
    open();
    // A run that cannot start emits progressFinished before start() returns, so a caller has to
    // connect beforehand.
    if (!m_run.start()) {
        end();
        return;
    }
    m_timer.start();
}

StopChoice ExportProgressWindow::stop(const QString& text)
{
    const MessageAnswer answer = m_store.reporter().messageService().show(
        MessageLevel::Question, QStringLiteral("Export Error"),
        text + QStringLiteral("\n\nDo you want to go on with the export? No ends the program."));
    // Only No ends the program; any other answer goes on.
    return answer == MessageAnswer::No ? StopChoice::EndProgram : StopChoice::GoOn;
}

void ExportProgressWindow::processBatch()
{
    m_inBatch = true;
    const ExportRun::Batch batch = m_run.processBatch(m_batchRecords);
    m_inBatch = false;
    m_bar->setValue(m_run.percentDone());
    m_percent->setText(QString::number(m_run.percentDone()) + QStringLiteral("% Complete"));
    emit batchWritten();
    // A slot on batchWritten may have cancelled, which calls end() at once because m_inBatch is
    // already false; the timer must not be armed again for a finished run.
    if (m_ended)
        return;
    if (m_cancelled)
        m_run.cancel();
    if (batch == ExportRun::Batch::Done || m_cancelled)
        end();
    else
        m_timer.start();
}

void ExportProgressWindow::reject()
{
    // While a batch shows a message, the run is told once the batch is over.
    m_cancelled = true;
    if (m_inBatch)
        return;
    m_run.cancel();
    end();
}

void ExportProgressWindow::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_timer.stop();
    const ExportResult result = m_run.finish();
    m_positions.store(m_run.procedureName(), WindowPlacement::read(*this));
    // done() is used because reject() is overridden to cancel the run. WA_DeleteOnClose frees the
    // window later, from the event loop, so the signal can still be emitted after it.
    done(QDialog::Accepted);
    emit progressFinished(result);
}

} // namespace zendrel
