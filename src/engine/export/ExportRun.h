#pragma once

#include "engine/export/ErrorStop.h"
#include "engine/export/ExportLayout.h"
#include "engine/export/ExportOptions.h"
#include "engine/export/ExportOutputFile.h"
#include "engine/export/FragmentLookup.h"
#include "engine/export/FramePages.h"
#include "engine/export/StagedFiles.h"
#include "store/Store.h"

#include <QDate>

#include <memory>

namespace zendrel {

// How a run ended.
enum class ExportResult
{
    Completed,     // every location was read
    Cancelled,     // cancel() before the last location; the document is complete up to there
    ReadFailed,    // reading the locations failed (reported); no earlier file was replaced
    ProgramEnding, // the user chose at an error stop to end the program; no earlier file was replaced
    NotStarted,    // the export file or a data file could not be opened (reported)
};

// The export run: writes the locations catalogue to the file, in the layout and order, and with the
// categories and the additional information that its options name. It reads the locations once, in category
// then location order (or description order), hands each selected one to the layout, grouping the HTML
// layouts' locations in category blocks, and ends the document with the layout's closing lines also
// when it is cancelled. Every file is written beside its final name and moved into place at the end,
// so the previous export is replaced only by a complete new one.
//
// A window drives it: start(), then processBatch() on its timer until it answers Done, cancel() from
// its Cancel button, percentDone() for its progress bar, and finish(). run() does all of it at once.
class ExportRun
{
public:
    enum class Batch
    {
        More,
        Done
    };
    static constexpr int kBatchRecords = 500;

    // A bookmark file or XBEL is in category order whatever order the options name.
    ExportRun(Store& store, ErrorStop& errorStop, const ExportOptions& options,
              QDate today = QDate::currentDate());
    ~ExportRun();
    ExportRun(const ExportRun&) = delete;
    ExportRun& operator=(const ExportRun&) = delete;

    // The name under which the progress window keeps its position: "ExportFile", or
    // "ExportFileDescription" for the description order.
    QString procedureName() const;

    // Opens the files and writes the head; false when the export file or a data file could not be
    // opened (the message was shown), and then only finish() is left to call.
    bool start();
    // Reads up to `records` locations and writes those selected. Done once the last has been read,
    // after cancel(), when reading failed, or when the program is ending.
    Batch processBatch(int records = kBatchRecords);
    void cancel();
    // How far the reading has come, 0 to 100, estimated from where the current record's sort value
    // (its category, or its description) lies in the alphabet.
    int percentDone() const { return m_percent; }
    // Writes the tail, closes every file and moves the new files into place; when the program is
    // ending, or reading failed, it removes them instead and leaves the earlier files alone.
    ExportResult finish();

    ExportResult run();

private:
    enum class State
    {
        Ready,
        Reading,
        Read,
        Finished
    };

    void write(const LocationRecord& record);
    void openBlock(const QString& category);
    QString fragment(const QString& category, FragmentKind kind);
    void closeFiles();

    Store& m_store;
    ExportOptions m_options;
    QDate m_today;
    StagedFiles m_staged;
    ExportFailures m_failures;
    ExportOutputFile m_document;
    ExportOutputFile m_pageFile;
    FramePages m_pages;
    std::unique_ptr<ExportLayout> m_layout;
    std::unique_ptr<ReadSnapshot> m_snapshot; // the whole run reads one state of the files
    std::unique_ptr<KeyCursor> m_cursor;
    std::unique_ptr<FragmentLookup> m_fragmentLookup;
    State m_state = State::Ready;
    ExportResult m_result = ExportResult::Completed;
    bool m_filesOpen = false;
    bool m_quickScanWasOn = false;
    bool m_categoryOpen = false;
    QString m_openCategory;
    int m_percent = 0;
};

} // namespace zendrel
