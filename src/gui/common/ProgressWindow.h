#pragma once

#include "gui/common/ModalWindow.h"

#include <QTimer>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zendrel {

class WindowPositionStore;

// What a batch of a run answers: more to come; the run is over; or the run has asked the user
// something in a window of its own and calls ProgressWindow::resume() once it has the answer.
enum class ProgressStep
{
    More,
    Done,
    Waiting
};

// How a run in a progress window ended.
enum class ProgressEnd
{
    Completed,
    Cancelled
};

// What a progress window drives. begin() (optional) starts the run before the first batch and answers
// false when there is nothing to run; step() does one batch; percent() says how far the run has come,
// 0 to 100; cancel() stops it between two batches; end() (optional) finishes it, once, before the
// window goes. ask() is for a run whose batches can answer Waiting: it asks the user, in a window of
// its own over the progress window, and the run calls resume() once it has the answer.
struct ProgressRun
{
    std::function<bool()> begin;
    std::function<ProgressStep()> step;
    std::function<int()> percent;
    std::function<void()> cancel;
    std::function<void()> end;
    std::function<void()> ask;
};

// What a progress window shows of its run: the title, a text line saying what is done (above the bar
// or below it), and the percentage, a whole number followed by the run's suffix once a batch is done.
struct ProgressTexts
{
    enum class LinePlace
    {
        AboveBar,
        BelowBar
    };

    QString title = QStringLiteral("Processing Records");
    QString line = {};
    LinePlace linePlace = LinePlace::AboveBar;
    QString startText = QStringLiteral("0% Completed"); // before the first batch
    QString percentSuffix = QStringLiteral("% Completed");
};

// The progress window of the runs over records (export, import, merge, reports): the run's title, its
// text line, the bar, the percentage and "Cancel". The run goes a batch at a time on a single-shot timer
// armed again after each batch, so the window keeps answering and Cancel (Escape, the close box) takes effect
// between two batches, or once the user has answered what a batch asked.
//
// Most runs open it modal to the window that started them with start(); when the run is over it ends
// the run, stores its place under its section (the run's procedure), closes, emits progressFinished
// and frees itself. A report's progress window is a window of the frame's own instead: the frame shows
// it in a sub-window that keeps its place, start() only arms the run, and at the end the window closes
// itself, and so its sub-window.
class ProgressWindow : public ModalWindow
{
    Q_OBJECT

public:
    // Opened modal to `caller`, keeping its place under `section`.
    ProgressWindow(WindowPositionStore& positions, const QString& section, const ProgressTexts& texts,
                   ProgressRun run, QWidget* caller);
    // A window of the frame's own.
    ProgressWindow(const ProgressTexts& texts, ProgressRun run);

    // The run begins once the event loop runs, with the window on the screen.
    void start();
    // Goes on after a batch that answered Waiting.
    void resume();

    QLabel* lineText() const { return m_line; }
    QProgressBar* progressBar() const { return m_bar; }
    QLabel* percentText() const { return m_percent; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    // After each batch, once the bar and the percentage show how far the run has come.
    void batchDone();
    void progressFinished(zendrel::ProgressEnd end);

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Place
    {
        ModalToCaller,
        InFrame
    };

    void build(const ProgressTexts& texts);
    void release() override;
    void processBatch();
    void showProgress();
    void end();

    Place m_place;
    ProgressRun m_run;
    QString m_percentSuffix;
    // The window's child, so that the timer that drives its run is found from the window.
    QTimer m_timer{this};
    bool m_begun = false;
    bool m_inBatch = false;
    bool m_waiting = false;
    bool m_cancelled = false;
    bool m_ended = false;
    QLabel* m_line = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_percent = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace zendrel
