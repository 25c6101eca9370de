/*
 * Drives a long run in batches from a zero-delay single-shot timer, so that the event loop gets
 * its turn between them. start() opens the window and arms the timer; processBatch() does one
 * step, shows the percentage, and then arms the timer again or ends the run. A cancel between
 * batches ends the run at once, while one made during a batch leaves a mark that processBatch()
 * reads after the step.
 */
#include "gui/common/RunProgressWindow.h"

#include "gui/common/DialogUnits.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zendrel {

RunProgressWindow::RunProgressWindow(WindowPositionStore& positions, const QString& section,
                                     const QString& line, ProgressRun run, QWidget* caller)
    : ModalWindow(caller, positions, section), m_run(std::move(run)), m_bar(new QProgressBar(this)),
      m_percent(new QLabel(QStringLiteral("0% Completed"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Processing Records"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    auto* what = new QLabel(line, this);
    what->setAlignment(Qt::AlignCenter);
    m_percent->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(what);
    layout->addWidget(m_bar);
    layout->addWidget(m_percent);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    resize(DialogUnits::size(*this, 142, 59).expandedTo(minimumSizeHint()));

    // Armed again only once a step has returned, so a step that shows a message, and with it runs
    // an event loop of its own, is not entered a second time.
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &RunProgressWindow::processBatch);
    connect(m_cancel, &QPushButton::clicked, this, &RunProgressWindow::reject);
}

void RunProgressWindow::start()
{
    open();
    m_timer.start();
}

void RunProgressWindow::processBatch()
{
    m_inBatch = true;
    const bool more = m_run.step();
    m_inBatch = false;
    const int percent = m_run.percent();
    m_bar->setValue(percent);
    m_percent->setText(QString::number(percent) + QStringLiteral("% Completed"));
    emit batchDone();
    // A slot of batchDone may call reject(), which ends the run at once because m_inBatch is
    // already false; arming the timer would then step a finished run.
    if (m_ended)
        return;
    // Asked before `more`, so that a cancel made during the last batch still ends as cancelled.
    if (m_cancelled) {
        m_run.cancel();
        end();
    } else if (!more) {
        end();
    } else {
        m_timer.start();
    }
}

void RunProgressWindow::reject()
{
    // While a batch shows a message, the run is told once the batch is over.
    m_cancelled = true;
    if (m_inBatch)
        return;
    m_run.cancel();
    end();
}

void RunProgressWindow::end()
{
    if (m_ended)
        return;
    m_ended = true;
    // On a cancel between batches the timer is still armed, and another step would follow.
    m_timer.stop();
    const bool cancelled = m_cancelled;
    finish(cancelled ? Ending::Cancelled : Ending::Accepted);
    emit progressFinished(cancelled);
}

} // namespace zendrel
