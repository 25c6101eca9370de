#pragma once

#include "gui/common/ModalWindow.h"

#include <QTimer>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zendrel {

class WindowPositionStore;

// What a progress window drives: step() does one batch and says whether more is to come, percent()
// how far the run has come, cancel() ends it between two batches.
struct ProgressRun
{
    std::function<bool()> step;
    std::function<int()> percent;
    std::function<void()> cancel;
};

// The progress window of a run over records, "Processing Records": a line saying what is done, the
// bar, "N% Completed" and "Cancel". The run goes a batch at a time on a single-shot timer armed
// again after each batch, so the window keeps answering and Cancel takes effect between batches.
// Opens modal to its caller with start(); when the run is over it stores its place under `section`,
// closes, emits finished and progressFinished, and frees itself.
class RunProgressWindow : public ModalWindow
{
    Q_OBJECT

public:
    RunProgressWindow(WindowPositionStore& positions, const QString& section, const QString& line,
                      ProgressRun run, QWidget* caller);

    void start();

    QProgressBar* progressBar() const { return m_bar; }
    QLabel* percentText() const { return m_percent; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void batchDone();
    void progressFinished(bool cancelled);

public slots:
    // Escape and the close box cancel the run as Cancel does.
    void reject() override;

private:
    void processBatch();
    void end();

    ProgressRun m_run;
    QTimer m_timer;
    bool m_inBatch = false;
    bool m_cancelled = false;
    bool m_ended = false;
    QProgressBar* m_bar;
    QLabel* m_percent;
    QPushButton* m_cancel;
};

} // namespace zendrel
