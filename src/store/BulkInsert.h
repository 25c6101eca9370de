#pragma once

#include "database/WriteBatch.h"
#include "store/RelationManager.h"

#include <QElapsedTimer>

#include <limits>
#include <memory>
#include <vector>

namespace zendrel {

// Adds many records to one file (a browser load, the benchmarks' catalogues) in transactions of its
// own, by the rule of WriteBatch: the records in hand are committed after `milliseconds` of work (or
// `rows` records, where a caller asks for fewer), so that a crash loses at most the batch in hand and
// other processes get their turn. cancel() rolls the batch in hand back and keeps what was committed.
// Each record goes through the file manager's quiet insert, field check included; the page cache is
// enlarged while it runs. A run that adds in steps leaves the batch open between them with hold().
//
// Call order: start(), then add() for each record, then finish() or
// cancel(). Destroyed without either, it cancels.
struct BulkInsertLimits
{
    int rows = std::numeric_limits<int>::max();
    int milliseconds = WriteBatch::kCommitMs;
};

class BulkInsert
{
public:
    using Limits = BulkInsertLimits;

    explicit BulkInsert(RelationManager& manager, Limits limits = Limits());
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // Opens the file and its related files (the field check reads them) and begins the first batch;
    // false when that was refused (the message has been shown).
    bool start();
    // Quiet insert of `record`: Done, Duplicate or FieldCheckFailed for this record alone; Failed or
    // Busy when the batch could not be committed or continued (shown; the batch in hand is lost, what
    // was committed stays).
    Outcome add(const FieldValues& record);
    template <FileRecord Record> Outcome add(const Record& record) { return add(record.toValues()); }
    // Before a step's writes, the other files' among them: the batch held since the last step goes on,
    // or a new one begins. False when the batch cannot go on (as add() says Failed).
    bool beginStep();
    // Leaves the batch in hand open until the next step, add() or finish(); whatever else in this process
    // writes meanwhile has it committed first (should that commit fail, the next add() says Failed).
    void hold();
    // Commits the batch in hand.
    Outcome finish();
    void cancel();

    // Why the last commit or begin of a batch failed.
    const EngineStatus& failure() const { return m_failure; }
    qint64 added() const { return m_added; }         // records added, committed or in hand
    qint64 committed() const { return m_committed; } // records committed
    // The count of records added when each commit was made, for a floor that commits the same.
    const std::vector<qint64>& commitPoints() const { return m_commitPoints; }

private:
    bool beginBatch();
    bool commitBatch();
    void end();

    RelationManager& m_manager;
    FileManager& m_file;
    Limits m_limits;
    WriteBatch m_batch;
    QElapsedTimer m_batchClock;
    int m_inBatch = 0;
    qint64 m_added = 0;
    qint64 m_committed = 0;
    std::vector<qint64> m_commitPoints;
    bool m_open = false;
    bool m_lost = false; // a commit made while the batch was held failed
    EngineStatus m_failure;
};

} // namespace zendrel
