#include "gui/import/ImportProgress.h"

#include "gui/common/ProgressWindow.h"
#include "gui/import/CategoryAssignmentWindow.h"
#include "store/ProcedureNames.h"
#include "store/Store.h"

namespace zendrel {

namespace {

ProgressStep progressStep(ImportRun::Batch batch)
{
    switch (batch) {
    case ImportRun::Batch::More:
        return ProgressStep::More;
    case ImportRun::Batch::NeedsCategory:
        return ProgressStep::Waiting;
    case ImportRun::Batch::Done:
        break;
    }
    return ProgressStep::Done;
}

} // namespace

ImportProgress::ImportProgress(Store& store, WindowPositionStore& positions, CategoryForms& forms,
                               const ImportOptions& options, QWidget* caller, int batchLines)
    : m_store(store), m_positions(positions), m_forms(forms), m_run(store, options), m_batchLines(batchLines)
{
    ProgressRun run;
    run.begin = [this] { return m_run.start(); };
    run.step = [this] { return progressStep(m_run.processBatch(m_batchLines)); };
    run.percent = [this] { return m_run.percentDone(); };
    run.cancel = [this] { m_run.cancel(); };
    run.end = [this] { m_result = m_run.finish(); };
    run.ask = [this] { askForCategory(); };
    m_window = new ProgressWindow(
        positions, QString::fromLatin1(Procedure::ImportFile),
        {.line = QStringLiteral("Importing"), .linePlace = ProgressTexts::LinePlace::BelowBar},
        std::move(run), caller);
    setParent(m_window);
    connect(m_window, &ProgressWindow::progressFinished, this,
            [this] { emit progressFinished(m_result, m_run.summary()); });
}

void ImportProgress::start()
{
    m_window->start();
}

void ImportProgress::askForCategory()
{
    auto* ask = new CategoryAssignmentWindow(m_store, m_positions, m_forms, m_run.pendingLocation(),
                                             m_run.pendingGuess(), m_window);
    connect(ask, &CategoryAssignmentWindow::assignmentFinished, this,
            [this](const std::optional<QString>& category) {
                m_run.categoryAnswered(category);
                m_window->resume();
            });
    ask->start();
}

} // namespace zendrel
