#pragma once

#include "engine/reports/ReportKind.h"
#include "engine/reports/ReportLayout.h"

#include <memory>

namespace zendrel {

class KeyCursor;
class ReadSnapshot;
class RelationManager;
class Store;

enum class ReportResult
{
    Completed,  // every record was read and laid out; the pages are in the sink
    Cancelled,  // cancel() before the last record
    NoRecords,  // the key lists no record: message 22 was shown, no page was made
    ReadFailed, // reading failed (reported)
    NotStarted, // the file could not be opened (reported)
};

// One report: reads every record that its key lists, in the key's order, and lays each out as a
// detail band; the pages go to the sink. It reads on a cursor of its own, so the file manager's
// current record is left as it was.
//
// A window drives it: start(), then processBatch() on its timer until it answers Done, cancel() from
// its Cancel button, percentDone() for its progress bar, and finish(). run() does all of it at once.
class ReportRun
{
public:
    enum class Batch
    {
        More,
        Done
    };
    static constexpr int kBatchRecords = 200;

    ReportRun(Store& store, ReportKind kind, const TextMetrics& metrics, ReportPageSink& sink);
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    const ReportDefinition& definition() const { return m_definition; }

    // Opens the file; false when it could not be opened (the message was shown).
    bool start();
    Batch processBatch(int records = kBatchRecords);
    void cancel();
    // The share of the file's records read so far, 0 to 100.
    int percentDone() const;
    // Hands the last page to the sink (only when every record was read), shows message 22 when
    // there was nothing to print, and closes the file.
    ReportResult finish();

    ReportResult run();

private:
    enum class State
    {
        Ready,
        Reading,
        Read,
        Finished
    };

    RelationManager& relations() const;
    void closeFile();

    Store& m_store;
    const ReportDefinition& m_definition;
    std::unique_ptr<ReportLayout> m_layout;
    std::unique_ptr<KeyCursor> m_cursor;
    std::unique_ptr<ReadSnapshot> m_snapshot;
    State m_state = State::Ready;
    ReportResult m_result = ReportResult::Completed;
    qint64 m_records = 0;
    qint64 m_read = 0;
    bool m_fileOpen = false;
    bool m_quickScanWasOn = false;
};

} // namespace zendrel
