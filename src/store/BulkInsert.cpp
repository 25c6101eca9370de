#include "store/BulkInsert.h"

namespace zendrel {

BulkInsert::BulkInsert(RelationManager& manager, Limits limits)
    : m_manager(manager), m_file(manager.fileManager()), m_limits(limits)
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
    m_bulk = std::make_unique<BulkWork>(m_manager.engine());
    if (!beginBatch()) {
        end();
        return false;
    }
    return true;
}

bool BulkInsert::beginBatch()
{
    m_transaction =
        std::make_unique<EngineTransaction>(m_manager.engine(), RelationManager::kTransactionWaitMs);
    if (!m_transaction->status().ok()) {
        m_manager.reporter().report(Message::TransactionCancelled,
                                    m_file.messageArgs(m_transaction->status()));
        m_transaction.reset();
        return false;
    }
    m_inBatch = 0;
    m_batchClock.start();
    if (KeyedFile* file = m_file.file())
        m_transaction->deferFullText(*file);
    return true;
}

bool BulkInsert::commitBatch()
{
    if (!m_transaction)
        return false;
    const EngineStatus committed = m_transaction->commit();
    m_transaction.reset();
    if (!committed.ok()) {
        m_manager.reporter().report(Message::RecordNotUpdated, m_file.messageArgs(committed));
        return false;
    }
    m_committed = m_added;
    m_commitPoints.push_back(m_added);
    return true;
}

Outcome BulkInsert::add(const FieldValues& record)
{
    if (!m_transaction)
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
    if (m_inBatch >= m_limits.rows || m_batchClock.elapsed() >= m_limits.milliseconds) {
        if (!commitBatch() || !beginBatch()) {
            m_added = m_committed;
            end();
            return Outcome::Failed;
        }
    }
    return o;
}

Outcome BulkInsert::finish()
{
    const bool committed = !m_transaction || m_inBatch == 0 ? (m_transaction.reset(), true) : commitBatch();
    if (!committed)
        m_added = m_committed;
    end();
    return committed ? Outcome::Done : Outcome::Failed;
}

void BulkInsert::cancel()
{
    m_transaction.reset(); // rolls the batch in hand back
    m_added = m_committed;
    end();
}

void BulkInsert::end()
{
    m_transaction.reset();
    m_bulk.reset();
    if (m_open) {
        m_open = false;
        m_manager.close();
    }
}

} // namespace zendrel
