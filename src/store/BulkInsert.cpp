#include "store/BulkInsert.h"

namespace zendrel {

BulkInsert::BulkInsert(RelationManager& manager, Limits limits)
    : m_manager(manager), m_file(manager.fileManager()), m_limits(limits),
      m_batch(manager.engine(), RelationManager::kTransactionWaitMs)
{
}

BulkInsert::~BulkInsert()
{
    cancel();
}

bool BulkInsert::start()
{
    if (m_open)
        return true;
    m_manager.open();
    m_open = true;
    if (!m_manager.openRelatedFiles()) {
        end();
        return false;
    }
    if (!beginBatch()) {
        end();
        return false;
    }
    return true;
}

bool BulkInsert::beginBatch()
{
    if (!m_batch.begin(m_file.file())) {
        m_failure = m_batch.status();
        m_manager.reporter().report(Message::TransactionCancelled, m_file.messageArgs(m_batch.status()));
        return false;
    }
    m_inBatch = 0;
    m_batchClock.start();
    return true;
}

bool BulkInsert::commitBatch()
{
    if (!m_batch.inHand())
        return false;
    const EngineStatus committed = m_batch.commit();
    if (!committed.ok()) {
        m_failure = committed;
        m_manager.reporter().report(Message::RecordNotUpdated, m_file.messageArgs(committed));
        return false;
    }
    m_committed = m_added;
    m_commitPoints.push_back(m_added);
    return true;
}

Outcome BulkInsert::add(const FieldValues& record)
{
    if (!m_open || m_lost)
        return Outcome::Failed;
    if (!beginStep())
        return Outcome::Failed;
    const Outcome o = m_file.insert(record, InsertMode::Quiet);
    if (o == Outcome::Done) {
        ++m_added;
        ++m_inBatch;
    } else if (o != Outcome::Duplicate && o != Outcome::FieldCheckFailed) {
        // The batch cannot go on: it is rolled back, what was committed stays.
        m_manager.reporter().report(o == Outcome::Busy ? Message::RecordHeldElsewhere
                                                       : Message::RecordInsertError,
                                    m_file.messageArgs(m_file.lastError()));
        m_added = m_committed;
        end();
        return o;
    }
    if ((m_inBatch >= m_limits.rows || m_batchClock.elapsed() >= m_limits.milliseconds) && !commitBatch()) {
        m_added = m_committed;
        end();
        return Outcome::Failed;
    }
    return o;
}

bool BulkInsert::beginStep()
{
    if (!m_open || m_lost)
        return false;
    // A batch held since the last add goes on; after a commit the next batch begins here.
    if (m_batch.inHand() ? m_batch.begin() : beginBatch())
        return true;
    m_added = m_committed;
    end();
    return false;
}

void BulkInsert::hold()
{
    m_batch.hold([this] {
        if (m_inBatch == 0) {
            m_batch.rollback();
        } else if (!commitBatch()) {
            m_added = m_committed;
            m_lost = true;
        }
    });
}

Outcome BulkInsert::finish()
{
    bool committed = !m_lost;
    if (committed && m_batch.inHand() && m_inBatch > 0)
        committed = commitBatch();
    if (!committed)
        m_added = m_committed;
    end();
    return committed ? Outcome::Done : Outcome::Failed;
}

void BulkInsert::cancel()
{
    m_batch.rollback(); // the batch in hand
    m_added = m_committed;
    end();
}

void BulkInsert::end()
{
    m_batch.end();
    if (m_open) {
        m_open = false;
        m_manager.close();
    }
}

} // namespace zendrel
