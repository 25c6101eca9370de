#pragma once

#include "engine/export/ExportRun.h"
#include "gui/export/ExportErrorQuestion.h"

#include <QObject>

namespace zendrel {

class ProgressWindow;
class Store;
class WindowPositionStore;

// An export run in the progress window, "Exporting" above the bar: it runs the export that its options
// describe, a batch of records at a time. A cancelled run still ends its document with
// the layout's closing lines; a failed write is put to the user, who goes on or ends the program.
//
// It belongs to its progress window, which opens modal to `caller` with start(), keeps its place under
// the run's procedure ("ExportFile", or "ExportFileDescription" for the description order) and frees
// both once it has closed; progressFinished then tells how the run ended.
class ExportProgress : public QObject
{
    Q_OBJECT

public:
    ExportProgress(Store& store, WindowPositionStore& positions, const ExportOptions& options,
                   QWidget* caller, int batchRecords = ExportRun::kBatchRecords);

    void start();
    ProgressWindow* window() const { return m_window; }

signals:
    void progressFinished(zendrel::ExportResult result);

private:
    ExportErrorQuestion m_errorQuestion;
    ExportRun m_run;
    int m_batchRecords;
    ExportResult m_result = ExportResult::NotStarted;
    ProgressWindow* m_window;
};

} // namespace zendrel
