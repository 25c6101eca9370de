#pragma once

#include "engine/export/ErrorStop.h"
#include "engine/export/ExportRun.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zendrel {

class Store;
class WindowPositionStore;

// The progress window of an export run, "Processing Records": it runs the export that the shared
// export values describe, a batch of records at a time on a single-shot timer that is armed again
// after each batch, so the window keeps answering and Cancel takes effect between two batches. A
// cancelled run still ends its document with the layout's closing lines. A failed write is put to the
// user here: go on with the export, or end the program.
//
// Opens modal to its caller with start(); when the run is over it stores its place under the run's
// procedure ("ExportFile", or "ExportFileDescription" for the description order), closes, emits
// progressFinished and deletes itself.
class ExportProgressWindow : public QDialog, public ErrorStop
{
    Q_OBJECT

public:
    ExportProgressWindow(Store& store, WindowPositionStore& positions, QWidget* caller,
                         int batchRecords = ExportRun::kBatchRecords);

    void start();
    StopChoice stop(const QString& text) override;

    QProgressBar* progressBar() const { return m_bar; }
    QLabel* percentText() const { return m_percent; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    // After each batch, once the bar and the text show how far the run has come.
    void batchWritten();
    void progressFinished(zendrel::ExportResult result);

public slots:
    // Escape and the close box cancel the run as the Cancel button does.
    void reject() override;

private:
    void processBatch();
    void end();

    Store& m_store;
    WindowPositionStore& m_positions;
    ExportRun m_run;
    int m_batchRecords;
    QTimer m_timer;
    bool m_inBatch = false;
    bool m_cancelled = false;
    bool m_ended = false;
    QProgressBar* m_bar;
    QLabel* m_percent;
    QPushButton* m_cancel;
};

} // namespace zendrel
