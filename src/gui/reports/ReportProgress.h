#pragma once

#include "engine/reports/ReportRun.h"
#include "gui/reports/QtTextMetrics.h"

#include <QObject>

namespace zendrel {

class Printer;
class ProgressWindow;
class ReportPreview;
class Store;
class WindowPositionStore;

// One report in the progress window "Report Progress...": it reads the report's file a batch of
// records at a time, the bar and the "% Complete" line showing how far the reading has come. When every
// record is read the pages open in the report preview and the window closes; Cancel closes it with
// nothing printed; with nothing to print the reader shows message 22 and the window closes. The
// preview prints on `printer`, the program's printer, which outlives it.
//
// It belongs to its progress window, a window of the frame's own, which the frame shows in a
// sub-window that keeps its place under the report's procedure. The reading starts once the event
// loop runs.
class ReportProgress : public QObject
{
    Q_OBJECT

public:
    ReportProgress(Store& store, ReportKind kind, WindowPositionStore& positions, Printer& printer,
                   int batchRecords = ReportRun::kBatchRecords);
    ~ReportProgress() override;

    ProgressWindow* window() const { return m_window; }

signals:
    // The report's end: its result, and its preview when it opened one.
    void reportFinished(zendrel::ReportResult result, zendrel::ReportPreview* preview);

private:
    void end();

    WindowPositionStore& m_positions;
    Printer& m_printer;
    QtTextMetrics m_metrics;
    CollectedPages m_pages;
    ReportRun m_run;
    int m_batchRecords;
    ProgressWindow* m_window;
};

} // namespace zendrel
