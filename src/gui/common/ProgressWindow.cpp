/*
 * Runs a long job in batches on the event loop, so that the window can repaint and take Cancel
 * between them. start() arms a timer, processBatch() does one step and arms it again, until the
 * step reports that it is done, has to wait for an answer, or the run was cancelled. The functions
 * in m_run do the work: begin and end may be empty, the others are called without a check. A wait
 * lasts until resume() is called, and end() closes a run only once.
 */
#include "gui/common/ProgressWindow.h"

#include "gui/common/DialogUnits.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zendrel {

ProgressWindow::ProgressWindow(WindowPositionStore& positions, const QString& section,
                               const ProgressTexts& texts, ProgressRun run, QWidget* caller)
    : ModalWindow(caller, positions, section), m_place(Place::ModalToCaller), m_run(std::move(run))
{
    build(texts);
}

ProgressWindow::ProgressWindow(const ProgressTexts& texts, ProgressRun run)
    : ModalWindow(nullptr), m_place(Place::InFrame), m_run(std::move(run))
{
    build(texts);
    // Inside the frame Enter presses nothing, as in any other of the frame's windows.
    m_cancel->setAutoDefault(false);
}

void ProgressWindow::build(const ProgressTexts& texts)
{
    setWindowTitle(texts.title);
    m_percentSuffix = texts.percentSuffix;
    m_line = new QLabel(texts.line, this);
    m_line->setAlignment(Qt::AlignCenter);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    // The percentage has its own label, so the bar shows none.
    m_bar->setTextVisible(false);
    m_percent = new QLabel(texts.startText, this);
    m_percent->setAlignment(Qt::AlignCenter);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto* layout = new QVBoxLayout(this);
    if (texts.linePlace == ProgressTexts::LinePlace::AboveBar) {
        layout->addWidget(m_line);
        layout->addWidget(m_bar);
    } else {
        layout->addWidget(m_bar);
        layout->addWidget(m_line);
    }
    layout->addWidget(m_percent);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    resize(DialogUnits::size(*this, 142, 59).expandedTo(minimumSizeHint()));

    m_timer.setSingleShot(true);
    // Single shot with no delay: the next batch runs as soon as waiting events are handled, and
    // only if the last one asked for it.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ProgressWindow::processBatch);
    connect(m_cancel, &QPushButton::clicked, this, &ProgressWindow::reject);
}

void ProgressWindow::start()
{
    if (m_place == Place::ModalToCaller)
        open();
    m_timer.start();
}

void ProgressWindow::processBatch()
{
    m_inBatch = true;
    if (!m_begun) {
        m_begun = true;
        // A begin that returns false ends the run without a step and without calling cancel.
        if (m_run.begin && !m_run.begin()) {
            m_inBatch = false;
            end();
            return;
        }
    }
    const ProgressStep step = m_run.step();
    m_inBatch = false;
    showProgress();
    emit batchDone();
    // A receiver of batchDone() may have ended or released the window.
    if (m_ended)
        return;
    // Tested before the step's result, so a cancel during the last batch still counts as
    // cancelled.
    if (m_cancelled) {
        m_run.cancel();
        end();
    } else if (step == ProgressStep::Done) {
        end();
    } else if (step == ProgressStep::Waiting) {
        // Set before ask(), which might call resume() at once.
        m_waiting = true;
        m_run.ask();
    } else {
        m_timer.start();
    }
}

void ProgressWindow::showProgress()
{
    const int percent = m_run.percent();
    m_bar->setValue(percent);
    m_percent->setText(QString::number(percent) + m_percentSuffix);
}

void ProgressWindow::resume()
{
    m_waiting = false;
    if (m_ended)
        return;
    if (m_cancelled) {
        m_run.cancel();
        end();
    } else {
        m_timer.start();
    }
}

void ProgressWindow::reject()
{
    // While a batch shows a message, or the user is asked what a batch needs, the run is told after.
    m_cancelled = true;
    // Otherwise no batch is under way and the run can end here.
    if (m_ended || m_inBatch || m_waiting)
        return;
    m_run.cancel();
    end();
}

// end() sets m_ended before it calls close(), so that close is accepted.
void ProgressWindow::closeEvent(QCloseEvent* event)
{
    // The close box cancels the run; the window goes once the run has ended.
    reject();
    event->setAccepted(m_ended);
}

void ProgressWindow::end()
{
    if (m_ended)
        return;
    // Set first, since closing the window can lead back here through reject().
    m_ended = true;
    m_timer.stop();
    const ProgressEnd how = m_cancelled ? ProgressEnd::Cancelled : ProgressEnd::Completed;
    if (m_run.end)
        m_run.end();
    // A modal window finishes before it reports; one in the frame reports first and then closes.
    if (m_place == Place::ModalToCaller) {
        finish(m_cancelled ? Ending::Cancelled : Ending::Accepted);
        emit progressFinished(how);
    } else {
        emit progressFinished(how);
        close();
    }
}

// Neither cancel nor end of the run is called, and progressFinished() is not sent.
void ProgressWindow::release()
{
    // Also when the window is abandoned at the end of the session: the run stops where it is.
    m_ended = true;
    m_timer.stop();
}

} // namespace zendrel
