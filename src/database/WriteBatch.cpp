/*
 * Keeps at most one engine transaction open for a run's writes, and the bulk cache from the first
 * successful begin() until end(). Between steps hold() leaves that transaction with the engine;
 * begin(), commit() and rollback() each take it back first.
 */
#include "database/WriteBatch.h"

#include <utility>

namespace zendrel {

WriteBatch::WriteBatch(RecordEngine& engine, int waitMs) : m_engine(engine), m_waitMs(waitMs) {}

WriteBatch::~WriteBatch()
{
    end();
}

void WriteBatch::end()
{
    rollback();
    m_bulk.reset();
}

void WriteBatch::release()
{
    if (std::exchange(m_held, false))
        m_engine.releaseHeldTransaction();
}

bool WriteBatch::begin(KeyedFile* fullText)
{
    release();
    if (m_transaction)
        return true;
    auto transaction = std::make_unique<EngineTransaction>(m_engine, m_waitMs);
    m_status = transaction->status();
    if (!m_status.ok())
        return false;
    m_transaction = std::move(transaction);
    if (!m_bulk)
        m_bulk = std::make_unique<BulkWork>(m_engine);
    if (fullText)
        m_transaction->deferFullText(*fullText);
    m_clock.start();
    return true;
}

EngineStatus WriteBatch::commit()
{
    release();
    if (!m_transaction)
        return EngineStatus::success();
    // Moved out first, so inHand() is false from here on and the transaction object is destroyed
    // on return even when the commit fails.
    const std::unique_ptr<EngineTransaction> transaction = std::move(m_transaction);
    m_status = transaction->commit();
    return m_status;
}

void WriteBatch::rollback()
{
    release();
    m_transaction.reset();
}

void WriteBatch::hold(std::function<void()> end)
{
    if (!m_transaction)
        return;
    m_held = true;
    m_engine.holdTransaction([this, end = std::move(end)] {
        // Cleared before the callback, so the commit() or rollback() it calls finds nothing to
        // release.
        m_held = false;
        end();
        // However the run ended it, nothing of the batch stays open.
        if (m_transaction)
            rollback();
    });
}

} // namespace zendrel
