/*
 * Ties an ExportRun to a ProgressWindow through callbacks: the window begins the run, steps it
 * batch by batch, reads its percentage, and cancels or ends it. The result of finish() waits in
 * m_result until the window reports its end and is then sent on.
 */
#include "gui/export/ExportProgress.h"

#include "gui/common/ProgressWindow.h"
#include "store/Store.h"

namespace zendrel {

ExportProgress::ExportProgress(Store& store, WindowPositionStore& positions, const ExportOptions& options,
                               QWidget* caller, int batchRecords)
    : m_errorQuestion(store.reporter().messageService()), m_run(store, m_errorQuestion, options),
      m_batchRecords(batchRecords)
{
    ProgressRun run;
    run.begin = [this] { return m_run.start(); };
    run.step = [this] {
        return m_run.processBatch(m_batchRecords) == ExportRun::Batch::Done ? ProgressStep::Done
                                                                            : ProgressStep::More;
    };
    run.percent = [this] { return m_run.percentDone(); };
    run.cancel = [this] { m_run.cancel(); };
    run.end = [this] { m_result = m_run.finish(); };
    m_window = new ProgressWindow(
        positions, m_run.procedureName(),
        {.line = QStringLiteral("Exporting"), .percentSuffix = QStringLiteral("% Complete")}, std::move(run),
        caller);
    // As a child of the window, this object lives as long as the window whose callbacks use it.
    setParent(m_window);
    connect(m_window, &ProgressWindow::progressFinished, this, [this] { emit progressFinished(m_result); });
}

void ExportProgress::start()
{
    m_window->start();
}

} // namespace zendrel
