/*
 * Watches the application's show events for the first progress window opened by the given caller,
 * copies its texts at once, and then follows its signals to record the first batch and the end.
 */
#include "support/gui/ProgressWindowCatcher.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace zendrel::test {

ProgressWindowCatcher::ProgressWindowCatcher(QWidget& caller, FirstBatch firstBatch)
    : m_caller(caller), m_firstBatch(firstBatch)
{
    qApp->installEventFilter(this);
}

ProgressWindowCatcher::~ProgressWindowCatcher()
{
    qApp->removeEventFilter(this);
}

bool ProgressWindowCatcher::eventFilter(QObject* watched, QEvent* event)
{
    // The window is whole by the time it shows, and its first batch has yet to run.
    if (event->type() == QEvent::Show && !m_caught) {
        // Progress windows of other callers are ignored and don't use up the one catch.
        if (auto* window = qobject_cast<ProgressWindow*>(watched); window && window->caller() == &m_caller)
            catchWindow(*window);
    }
    return QObject::eventFilter(watched, event);
}

void ProgressWindowCatcher::catchWindow(ProgressWindow& window)
{
    // Set before whenShown runs, so a show event it causes cannot catch a second window.
    m_caught = true;
    m_window = &window;
    title = window.windowTitle();
    line = window.lineText()->text();
    startPercent = window.percentText()->text();
    callerDisabled = !m_caller.isEnabled();
    if (whenShown)
        whenShown();
    connect(&window, &ProgressWindow::batchDone, this, [this] {
        // The recorded text doubles as the mark that the first batch is over, so later batches
        // neither overwrite it nor press Cancel again.
        if (!percentAfterFirstBatch.isEmpty())
            return;
        percentAfterFirstBatch = m_window->percentText()->text();
        if (m_firstBatch == FirstBatch::Cancel)
            m_window->cancelButton()->click();
    });
    connect(&window, &ProgressWindow::progressFinished, this, [this] {
        finished = true;
        // Read while the signal is handled, as the window may be gone when the test looks.
        barAtEnd = m_window->progressBar()->value();
        percentAtEnd = m_window->percentText()->text();
    });
}

} // namespace zendrel::test
