#pragma once

#include "engine/import/ImportRun.h"

#include <QObject>

namespace zendrel {

class CategoryForms;
class ProgressWindow;
class Store;
class WindowPositionStore;

// An import run in the progress window, "Importing" below the bar: it runs the import that its options
// describe, a batch of lines at a time. Under "Ask for Each URL" it opens the category
// assignment window over the progress window for a location and goes on once that has closed.
//
// It belongs to its progress window, which opens modal to `caller` with start(), keeps its place under
// "ImportFile" and frees both once it has closed; progressFinished then gives the run's result and
// summary.
class ImportProgress : public QObject
{
    Q_OBJECT

public:
    ImportProgress(Store& store, WindowPositionStore& positions, CategoryForms& forms,
                   const ImportOptions& options, QWidget* caller, int batchLines = ImportRun::kStepLines);

    void start();
    ProgressWindow* window() const { return m_window; }

signals:
    void progressFinished(zendrel::ImportResult result, const zendrel::ImportSummary& summary);

private:
    void askForCategory();

    Store& m_store;
    WindowPositionStore& m_positions;
    CategoryForms& m_forms;
    ImportRun m_run;
    int m_batchLines;
    ImportResult m_result = ImportResult::NotStarted;
    ProgressWindow* m_window;
};

} // namespace zendrel
