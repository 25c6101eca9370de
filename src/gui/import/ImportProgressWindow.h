#pragma once

#include "engine/import/ImportRun.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zendrel {

class CategoryForms;
class Store;
class WindowPositionStore;

// The progress window of an import run, "Processing Records": it runs the import that the shared
// import values describe, a batch of lines at a time on a single-shot timer that is armed again after
// each batch, so the window keeps answering and Cancel takes effect between two batches. Under "Ask for
// Each URL" it opens the category assignment window for a location and goes on once it has closed.
//
// Opens modal to its caller with start(); when the run is over it stores its place under
// "ImportFile", closes, emits progressFinished with the run's result and summary, and deletes itself.
class ImportProgressWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr char kProcedure[] = "ImportFile";

    ImportProgressWindow(Store& store, WindowPositionStore& positions, CategoryForms& forms, QWidget* caller,
                         int batchLines = ImportRun::kBatchLines);

    void start();

    QProgressBar* progressBar() const { return m_bar; }
    QLabel* percentText() const { return m_percent; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    // After each batch, once the bar and the text show how far the run has come.
    void batchRead();
    // The category assignment window is open for a location.
    void askingForCategory();
    void progressFinished(zendrel::ImportResult result, const zendrel::ImportSummary& summary);

public slots:
    // Escape and the close box cancel the run as the Cancel button does.
    void reject() override;

private:
    void processBatch();
    void askForCategory();
    void showProgress();
    void end();

    Store& m_store;
    WindowPositionStore& m_positions;
    CategoryForms& m_forms;
    ImportRun m_run;
    int m_batchLines;
    QTimer m_timer;
    bool m_inBatch = false;
    bool m_asking = false;
    bool m_cancelled = false;
    bool m_ended = false;
    QProgressBar* m_bar;
    QLabel* m_percent;
    QPushButton* m_cancel;
};

} // namespace zendrel
