#pragma once

#include "engine/reports/ReportRun.h"
#include "gui/reports/QtTextMetrics.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zendrel {

class Printer;
class ReportPreview;
class Store;
class WindowPositionStore;

// One report, "Report Progress...": reads the report's file a batch of records at a time on a
// single-shot timer that is armed again after each batch, so the window keeps answering and Cancel
// takes effect between two batches. After each batch the bar and the "% Complete" line show how far
// the reading has come. When every record is read the pages open in the report preview and the
// window closes; Cancel closes it with nothing printed; with nothing to print the reader shows
// message 22 and the window closes. The preview prints on `printer`, the program's printer, which
// outlives it.
//
// The frame shows it in a sub-window that keeps its place under the report's procedure. The reading
// starts once the event loop runs.
class ReportProgressWindow : public QWidget
{
    Q_OBJECT

public:
    ReportProgressWindow(Store& store, ReportKind kind, WindowPositionStore& positions, Printer& printer,
                         int batchRecords = ReportRun::kBatchRecords);
    ~ReportProgressWindow() override;

    QProgressBar* progressBar() const { return m_bar; }
    QLabel* percentText() const { return m_percent; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void batchRead();
    // The report's end: its result, and its preview when it opened one.
    void reportFinished(zendrel::ReportResult result, zendrel::ReportPreview* preview);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void processBatch();
    void cancel();
    void end();

    Store& m_store;
    WindowPositionStore& m_positions;
    Printer& m_printer;
    QtTextMetrics m_metrics;
    CollectedPages m_pages;
    ReportRun m_run;
    int m_batchRecords;
    QTimer m_timer;
    bool m_started = false;
    bool m_inBatch = false;
    bool m_cancelled = false;
    bool m_ended = false;
    QLabel* m_status;
    QProgressBar* m_bar;
    QLabel* m_percent;
    QPushButton* m_cancel;
};

} // namespace zendrel
