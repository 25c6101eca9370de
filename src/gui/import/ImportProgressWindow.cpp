#include "gui/import/ImportProgressWindow.h"

#include "gui/common/DialogUnits.h"
#include "gui/common/WindowPlacement.h"
#include "gui/import/CategoryAssignmentWindow.h"
#include "platform/WindowPositionStore.h"
#include "store/Store.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zendrel {

ImportProgressWindow::ImportProgressWindow(Store& store, WindowPositionStore& positions, CategoryForms& forms,
                                           QWidget* caller, int batchLines)
    : QDialog(caller), m_store(store), m_positions(positions), m_forms(forms), m_run(store),
      m_batchLines(batchLines), m_bar(new QProgressBar(this)),
      m_percent(new QLabel(QStringLiteral("0% Completed"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Processing Records"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    auto* importing = new QLabel(QStringLiteral("Importing"), this);
    importing->setAlignment(Qt::AlignCenter);
    m_percent->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_bar);
    layout->addWidget(importing);
    layout->addWidget(m_percent);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    resize(DialogUnits::size(*this, 142, 59).expandedTo(minimumSizeHint()));

    // Single shot, so a batch follows only when the code asks for it. While a category is being
    // asked for the timer stays idle and no line is read.
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ImportProgressWindow::processBatch);
    connect(m_cancel, &QPushButton::clicked, this, &ImportProgressWindow::reject);
}

void ImportProgressWindow::start()
{
    WindowPlacement::apply(*this, m_positions.restore(QString::fromLatin1(kProcedure)));
    open();
    // A run that cannot start still goes through end(), so the caller gets progressFinished in
    // this case too.
    if (!m_run.start()) {
        end();
        return;
    }
    m_timer.start();
}

void ImportProgressWindow::showProgress()
{
    m_bar->setValue(m_run.percentDone());
    m_percent->setText(QString::number(m_run.percentDone()) + QStringLiteral("% Completed"));
}

void ImportProgressWindow::processBatch()
{
    m_inBatch = true;
    const ImportRun::Batch batch = m_run.processBatch(m_batchLines);
    m_inBatch = false;
    showProgress();
    emit batchRead();
    // A receiver of batchRead may call reject(), which ends the run at once because m_inBatch is
    // already false.
    if (m_ended)
        return;
    // Tested before the outcome, so a cancel during the last batch counts as a cancel even if that
    // batch returned Done.
    if (m_cancelled) {
        m_run.cancel();
        end();
    } else if (batch == ImportRun::Batch::Done) {
        end();
    } else if (batch == ImportRun::Batch::NeedsCategory) {
        askForCategory();
    } else {
        m_timer.start();
    }
}

void ImportProgressWindow::askForCategory()
{
    m_asking = true;
    auto* ask = new CategoryAssignmentWindow(m_store, m_positions, m_forms, m_run.pendingLocation(),
                                             m_run.pendingGuess(), this);
    connect(ask, &CategoryAssignmentWindow::assignmentFinished, this,
            [this](const std::optional<CategoryRecord>& category) {
                m_asking = false;
                if (m_ended)
                    return;
                m_run.categoryAnswered(category);
                if (m_cancelled) {
                    m_run.cancel();
                    end();
                    return;
                }
                m_timer.start();
            });
    ask->start();
    emit askingForCategory();
}

void ImportProgressWindow::reject()
{
    // While a batch shows a message or the user is asked for a category, the run is told afterwards.
    m_cancelled = true;
    if (m_inBatch || m_asking)
        return;
    m_run.cancel();
    end();
}

void ImportProgressWindow::end()
{
    if (m_ended)
        return;
    // Set before anything else, so a second call returns at once and progressFinished is emitted
    // only once. The position is read before done() hides the window.
    m_ended = true;
    m_timer.stop();
    const ImportResult result = m_run.finish();
    m_positions.store(QString::fromLatin1(kProcedure), WindowPlacement::read(*this));
    const ImportSummary summary = m_run.summary();
    done(QDialog::Accepted);
    emit progressFinished(result, summary);
}

} // namespace zendrel
