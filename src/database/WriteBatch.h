#pragma once

#include "database/KeyedFile.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace zendrel {

// The one rule by which every run that adds many records commits them (an import, a merge, the
// favourites and browser loads, a bulk insert, the clipboard monitor): what it adds goes into one
// transaction, committed once that has been open for kCommitMs, and whenever the run ends, stops or
// waits for the user. So an interrupted run loses at most about a second of work, other processes wait
// at most about that long for their turn, and a commit (which writes every page the batch changed, in
// every key) is paid once a second rather than once per few hundred records.
//
// While it has a batch, the files keep their pages in the larger cache of bulk work (BulkWork), so that
// a batch is written once, at its commit. A run that a window's timer drives works in steps of kStepMs, so
// that the window stays live, and leaves its batch open between the steps (hold()); anything else in this
// process that writes meanwhile has the batch ended first, by the run itself.
class WriteBatch
{
public:
    static constexpr int kCommitMs = 1000;
    static constexpr int kStepMs = 100;

    WriteBatch(RecordEngine& engine, int waitMs);
    ~WriteBatch(); // rolls back a batch in hand
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // Begins a batch unless one is in hand, and takes back a held one; false when the files could not
    // be locked (status() says why; the run's writes then go in one by one). The records a new batch
    // adds to `fullText` go into its full-text index together, at the commit.
    bool begin(KeyedFile* fullText = nullptr);
    bool inHand() const { return m_transaction != nullptr; }
    const EngineStatus& status() const { return m_status; }
    // Whether the batch in hand has been open for kCommitMs.
    bool due() const { return m_transaction && m_clock.elapsed() >= kCommitMs; }
    // Commits the batch in hand; success when there is none.
    EngineStatus commit();
    // Rolls back the batch in hand.
    void rollback();
    // At the end of the run, before its files are let go: the batch in hand rolled back, the cache as
    // before.
    void end();
    // Leaves the batch in hand open until the run's next step, which calls begin(). `end` must end the
    // batch (commit() or rollback(), with the run's own accounting); it is called when something else
    // in this process begins to write or read in one pass before that step.
    void hold(std::function<void()> end);

private:
    void release();

    RecordEngine& m_engine;
    int m_waitMs;
    std::unique_ptr<BulkWork> m_bulk; // from the first batch on
    std::unique_ptr<EngineTransaction> m_transaction;
    EngineStatus m_status;
    QElapsedTimer m_clock;
    bool m_held = false;
};

} // namespace zendrel
