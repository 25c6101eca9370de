/*
 * Connects a report run to a progress window through callbacks: the window drives the reading step
 * by step and calls end() when it is over. A completed run hands its collected pages to a new
 * preview; other results open none. reportFinished follows in either case.
 */
#include "gui/reports/ReportProgress.h"

#include "gui/common/ProgressWindow.h"
#include "gui/reports/ReportPreview.h"

namespace zendrel {

ReportProgress::ReportProgress(Store& store, ReportKind kind, WindowPositionStore& positions,
                               Printer& printer, int batchRecords)
    : m_positions(positions), m_printer(printer), m_run(store, kind, m_metrics, m_pages),
      m_batchRecords(batchRecords)
{
    ProgressRun run;
    run.begin = [this] { return m_run.start(); };
    run.step = [this] {
        return m_run.processBatch(m_batchRecords) == ReportRun::Batch::Done ? ProgressStep::Done
                                                                            : ProgressStep::More;
    };
    run.percent = [this] { return m_run.percentDone(); };
    run.cancel = [this] { m_run.cancel(); };
    run.end = [this] { end(); };
    m_window = new ProgressWindow({.title = QStringLiteral("Report Progress..."),
                                   .startText = QStringLiteral("0% Complete"),
                                   .percentSuffix = QStringLiteral("% Complete")},
                                  std::move(run));
    // The callbacks hold a bare `this`, so the window takes ownership and this object lives until
    // the window is destroyed. This is settled before the run starts.
    setParent(m_window);
    m_window->start();
}

ReportProgress::~ReportProgress()
{
    // Closed from outside while reading (the frame closing): nothing is printed.
    m_run.cancel();
    // After a normal end this is the second finish(), so cancel() and finish() must both tolerate
    // a run that is already finished.
    m_run.finish();
}

void ReportProgress::end()
{
    const ReportResult result = m_run.finish();
    ReportPreview* preview = nullptr;
    if (result == ReportResult::Completed) {
        // The preview outlives the progress window: it belongs to the frame around it.
        QWidget* owner = m_window->window() == m_window ? nullptr : m_window->window();
        preview = new ReportPreview(m_pages.take(), m_printer, m_positions, owner);
        preview->start();
    }
    // The preview is null unless the result is Completed, so receivers must test it.
    emit reportFinished(result, preview);
}

} // namespace zendrel
