/*
 * Reads the records that one key of the locations or categories file lists and feeds them to the
 * page layout. The state goes from Ready through Reading and Read to Finished, while m_result
 * keeps how the run ended. start() opens the file, takes the snapshot and makes the cursor,
 * processBatch() moves records until the key ends or a read fails, and finish() completes the
 * pages and closes the file. The snapshot is given up as soon as reading stops, before the file
 * itself is closed.
 */
#include "engine/reports/ReportRun.h"

#include "database/KeyedFile.h"
#include "store/Store.h"

#include <algorithm>

namespace zendrel {

ReportRun::ReportRun(Store& store, ReportKind kind, const TextMetrics& metrics, ReportPageSink& sink)
    : m_store(store), m_definition(reportDefinition(kind)), m_layout(makeReportLayout(kind, metrics, sink))
{
}

ReportRun::~ReportRun()
{
    // Covers a run that is dropped without finish(); after finish() it finds nothing left to
    // close.
    closeFile();
}

RelationManager& ReportRun::relations() const
{
    return m_definition.file == ReportFile::Locations ? m_store.locations() : m_store.categories();
}

bool ReportRun::start()
{
    relations().open();
    // Set before ensureOpen() is tried, so that closeFile() also matches the open() of a file that
    // failed.
    m_fileOpen = true;
    FileManager& file = relations().fileManager();
    if (!file.ensureOpen()) {
        m_result = ReportResult::NotStarted;
        // Read rather than Ready: processBatch() then answers Done at once, and finish() keeps the
        // result set here.
        m_state = State::Read;
        return false;
    }
    m_records = file.records();
    // One state of the file from the first record to the last: a writer in another process waits.
    m_snapshot = std::make_unique<ReadSnapshot>(m_store.engine());
    if (!m_snapshot->status().ok()) {
        m_store.reporter().report(m_snapshot->status().result == EngineResult::Busy
                                      ? Message::RecordHeldElsewhere
                                      : Message::RecordRetrievalError,
                                  file.messageArgs(m_snapshot->status()));
        m_snapshot.reset();
        m_result = ReportResult::ReadFailed;
        m_state = State::Read;
        return false;
    }
    // Must be asked before the command below, after which the earlier setting could no longer be
    // told.
    m_quickScanWasOn = m_store.engine().quickScan();
    m_store.engine().sendCommand(QStringLiteral("QUICKSCAN=on"));
    m_cursor = std::make_unique<KeyCursor>(*file.file(), m_definition.key);
    m_state = State::Reading;
    return true;
}

// Done comes only from the read that finds no further record. With 400 records and batches of 200,
// two calls answer More and a third one Done.
ReportRun::Batch ReportRun::processBatch(int records)
{
    if (m_state != State::Reading)
        return Batch::Done;
    StoredRecord stored;
    for (int n = 0; n < records; ++n) {
        const EngineStatus status = m_cursor->next(&stored);
        if (!status.ok()) {
            // NoRecord is the normal end of the key and leaves the result at Completed.
            if (status.result != EngineResult::NoRecord) {
                m_store.reporter().report(status.result == EngineResult::Busy ? Message::RecordHeldElsewhere
                                                                              : Message::RecordRetrievalError,
                                          relations().fileManager().messageArgs(status));
                m_result = ReportResult::ReadFailed;
            }
            m_state = State::Read;
            m_snapshot.reset(); // every record is read: the pages are made without holding the file
            return Batch::Done;
        }
        ++m_read;
        m_layout->add(stored.values);
    }
    return Batch::More;
}

void ReportRun::cancel()
{
    if (m_state != State::Reading)
        return;
    m_result = ReportResult::Cancelled;
    m_state = State::Read;
    m_snapshot.reset();
}

int ReportRun::percentDone() const
{
    if (m_state == State::Read || m_state == State::Finished)
        return 100;
    if (m_records <= 0)
        return 0;
    // The count was taken before the snapshot, so the records read may outnumber it: 11 read of 10
    // counted gives 110, cut to 100. Whole division rounds down: 3 of 7 shows 42.
    return int(std::clamp<qint64>(m_read * 100 / m_records, 0, 100));
}

ReportResult ReportRun::finish()
{
    if (m_state == State::Finished)
        return m_result;
    // Without this, a run that was never started would pass for a completed one with no records.
    if (m_state == State::Ready)
        m_result = ReportResult::NotStarted;
    if (m_state == State::Reading)
        cancel();
    if (m_result == ReportResult::Completed) {
        if (m_read == 0) {
            m_result = ReportResult::NoRecords;
            m_store.reporter().report(Message::NoRecords, MessageArgs{});
        } else {
            m_layout->finish();
        }
    }
    closeFile();
    m_state = State::Finished;
    return m_result;
}

void ReportRun::closeFile()
{
    // The cursor works on the open file, so it goes before the file is closed.
    m_cursor.reset();
    m_snapshot.reset();
    if (!m_fileOpen)
        return;
    m_fileOpen = false;
    if (!m_quickScanWasOn && m_store.engine().quickScan())
        m_store.engine().sendCommand(QStringLiteral("QUICKSCAN=off"));
    relations().close();
}

ReportResult ReportRun::run()
{
    if (start()) {
        while (processBatch() == Batch::More) {
        }
    }
    // Also needed when start() failed, to close the file and return the reason.
    return finish();
}

} // namespace zendrel
