/*
 * Carries an update or a delete of one record through the files related to it. addRelation() links
 * managers into a graph, which the collect functions walk so that the files can be opened
 * beforehand. update() writes the parent first and then moves its children in bulk, while
 * deleteRecord() removes children one by one before their parent. Both begin a transaction when
 * there are cascades and the caller has none running, and they roll back only a transaction they
 * began themselves.
 */
#include "store/RelationManager.h"

#include "platform/TextField.h"

#include <algorithm>
#include <optional>

namespace zendrel {

RelationManager::RelationManager(FileManager& file, RecordEngine& engine, ErrorReporter& reporter)
    : m_file(file), m_engine(engine), m_reporter(reporter)
{
}

void RelationManager::addRelation(RelationManager& related, int relatedKey,
                                  std::vector<std::pair<int, int>> links, RelationRule onChange,
                                  RelationRule onDelete)
{
    // A change cascade moves the related records through their key: its linking fields lead it.
    Q_ASSERT(onChange != RelationRule::Cascade || [&] {
        const KeyDef& key = related.m_file.layout().keys[std::size_t(relatedKey)];
        for (std::size_t i = 0; i < links.size(); ++i)
            if (i >= key.components.size() || key.components[i].field != links[i].second)
                return false;
        return true;
    }());
    // The related manager is kept by address, so it must outlive this one.
    m_relations.push_back({&related, relatedKey, std::move(links), onChange, onDelete});
}

void RelationManager::collect(std::vector<RelationManager*>& out)
{
    // Stopping at a manager already listed ends the walk when relations form a circle, and lists a
    // file once when two paths lead to it.
    if (std::find(out.begin(), out.end(), this) != out.end())
        return;
    out.push_back(this);
    for (const Relation& r : m_relations)
        r.related->collect(out);
}

void RelationManager::open()
{
    std::vector<RelationManager*> all;
    collect(all);
    for (RelationManager* m : all)
        m->m_file.open();
}

void RelationManager::close()
{
    std::vector<RelationManager*> all;
    collect(all);
    for (RelationManager* m : all)
        m->m_file.close();
}

bool RelationManager::openRelatedFiles()
{
    std::vector<RelationManager*> all;
    collect(all);
    // Stops at the first refusal; the files opened before it stay open.
    for (RelationManager* m : all)
        if (!m->m_file.ensureOpen())
            return false;
    return true;
}

bool RelationManager::hasCascades() const
{
    return std::any_of(m_relations.begin(), m_relations.end(), [](const Relation& r) {
        return r.onChange == RelationRule::Cascade || r.onDelete == RelationRule::Cascade;
    });
}

void RelationManager::collectCascades(std::vector<RelationManager*>& out)
{
    if (std::find(out.begin(), out.end(), this) != out.end())
        return;
    out.push_back(this);
    // Either rule is enough to follow a relation, so update() also opens files that only a delete
    // would reach.
    for (const Relation& r : m_relations)
        if (r.onChange == RelationRule::Cascade || r.onDelete == RelationRule::Cascade)
            r.related->collectCascades(out);
}

bool RelationManager::openCascadedFiles()
{
    // Opened before the transaction begins: SQLite cannot attach a file inside one, and a file that
    // is refused stops the cascade before anything is written.
    std::vector<RelationManager*> files;
    collectCascades(files);
    for (RelationManager* m : files)
        if (!m->m_file.ensureOpen())
            return false;
    return true;
}

bool RelationManager::linksDiffer(const Relation& r, const FieldValues& before,
                                  const FieldValues& after) const
{
    // The comparison is exact, unlike the one in isChildOf(): changing "news" to "News" counts as
    // a difference and is carried to the children.
    for (const auto& [own, _] : r.links)
        if (before[std::size_t(own)] != after[std::size_t(own)])
            return true;
    return false;
}

// A child belongs to the parent when its linking fields match the parent's without regard to letter
// case, as the key that finds the children compares them; so a location filed under "NEWS" goes with
// the category "news" when that is deleted, as it does when that is renamed (moveAll compares so).
bool RelationManager::isChildOf(const Relation& r, const FieldValues& child, const FieldValues& parent) const
{
    for (const auto& [own, theirs] : r.links)
        if (keyFold(child[std::size_t(theirs)].toString()) != keyFold(parent[std::size_t(own)].toString()))
            return false;
    return true;
}

Outcome RelationManager::firstChild(const Relation& r, const FieldValues& parent)
{
    FileManager& child = r.related->m_file;
    // Only the linking fields are filled in and the rest stay cleared, so the position stands for
    // the whole group and not for one record of it.
    FieldValues start = child.layout().clearedValues();
    for (const auto& [own, theirs] : r.links)
        start[std::size_t(theirs)] = parent[std::size_t(own)];
    child.setOrderFrom(r.relatedKey, start);
    return nextChild(r, parent);
}

Outcome RelationManager::nextChild(const Relation& r, const FieldValues& parent)
{
    FileManager& child = r.related->m_file;
    FieldValues record;
    const Outcome o = child.next(record);
    // In key order the children lie together, so the first record that does not match ends the
    // group. NoRecord lets deleteWithin() tell this end from a read error.
    if (o == Outcome::Done && !isChildOf(r, record, parent))
        return Outcome::NoRecord;
    return o;
}

bool RelationManager::renameChildren(const Relation& r, const FieldValues& before, const FieldValues& after)
{
    FileManager& child = r.related->m_file;
    // Both sets differ from a cleared record only in the linking fields. When category "news"
    // becomes "Press", `from` holds "news" and `to` holds "Press" in the child's category field.
    FieldValues from = child.layout().clearedValues();
    FieldValues to = from;
    for (const auto& [own, theirs] : r.links) {
        from[std::size_t(theirs)] = before[std::size_t(own)];
        to[std::size_t(theirs)] = after[std::size_t(own)];
    }
    // The moved records differ from one another only in fields that the move leaves alone, so one
    // field check speaks for them all.
    if (!child.checkFields(to))
        return false;
    // The link count tells how many leading key components select the records, which is why
    // addRelation() wants the links in key order.
    const Outcome moved = child.moveAll(r.relatedKey, int(r.links.size()), from, to);
    if (moved != Outcome::Done) {
        m_reporter.report(moved == Outcome::Busy ? Message::RecordHeldElsewhere : Message::RecordNotUpdated,
                          child.messageArgs(child.lastError()));
        return false;
    }
    return true;
}

Outcome RelationManager::update(FieldValues& record, ChangedMessage changed)
{
    // With no cascade there is a single write, and the file manager handles it with its own
    // messages.
    if (!hasCascades())
        return m_file.update(record, WriteMode::Ordinary, changed);
    if (!openCascadedFiles())
        return Outcome::NotOpen;

    // Both copies are taken before the first write: `entered` restores the caller's record, and
    // `original` restores the file's current record and supplies the old linking values for the
    // cascade.
    const FieldValues entered = record;
    const StoredRecord original = m_file.current();
    const BulkWork bulk(m_engine);
    std::optional<EngineTransaction> transaction;
    // Inside a caller's transaction none is begun here, and committing or rolling back is left to
    // the caller.
    if (!m_engine.inTransaction()) {
        transaction.emplace(m_engine, kTransactionWaitMs);
        if (!transaction->status().ok()) {
            m_reporter.report(Message::TransactionCancelled, m_file.messageArgs(transaction->status()));
            return Outcome::Failed;
        }
    }
    // Puts back the database, the file's current record and the caller's values, in that order, so
    // the same edit can be tried again.
    const auto giveUp = [&](Outcome outcome) {
        if (transaction)
            m_engine.rollback();
        m_file.setCurrent(original);
        record = entered;
        return outcome;
    };

    // Written quietly, because the messages for a changed or failed record are shown below, after
    // the rollback.
    const Outcome written = m_file.update(record, WriteMode::Quiet);
    if (written == Outcome::FieldCheckFailed)
        return giveUp(written);
    // giveUp() is not used here: it would put the old values back over those that the other
    // process stored.
    if (written == Outcome::Changed) {
        // The stored values are given back; the user's own are not kept.
        if (transaction)
            m_engine.rollback();
        m_reporter.report(changed == ChangedMessage::WithRecall ? Message::ChangedElsewhereShown
                                                                : Message::ChangedElsewhere,
                          m_file.messageArgs(m_file.lastError()));
        return written;
    }
    if (written != Outcome::Done) {
        // The error is copied before giveUp() goes on to use the same engine and file.
        const EngineStatus error = m_file.lastError();
        giveUp(written);
        m_reporter.report(Message::RecordNotUpdated, m_file.messageArgs(error));
        return written;
    }
    const FieldValues after = m_file.current().values;
    // Relations whose linking values stayed the same are skipped. The first child file that fails
    // undoes the parent's write too, if the transaction was begun here; renameChildren() has
    // already shown the message.
    for (const Relation& r : m_relations)
        if (r.onChange == RelationRule::Cascade && linksDiffer(r, original.values, after) &&
            !renameChildren(r, original.values, after))
            return giveUp(Outcome::Failed);
    if (transaction) {
        const EngineStatus committed = transaction->commit();
        if (!committed.ok()) {
            giveUp(Outcome::Failed);
            m_reporter.report(Message::RecordNotUpdated, m_file.messageArgs(committed));
            return Outcome::Failed;
        }
    }
    // The caller gets the stored values only now, when nothing can fail any more.
    record = after;
    return Outcome::Done;
}

// Deletes depth first: for a category with three locations, the three locations go first, each
// with its own cascades, and then the category. A failure stops at once and leaves the earlier
// deletions for the rollback in deleteRecord() or by its caller.
bool RelationManager::deleteWithin()
{
    const FieldValues values = m_file.current().values;
    for (const Relation& r : m_relations) {
        if (r.onDelete != RelationRule::Cascade)
            continue;
        Outcome o = firstChild(r, values);
        while (o == Outcome::Done) {
            // The child just read is the related file's current record, and that is where the
            // nested call starts.
            if (!r.related->deleteWithin()) {
                // Handed up one level at each return, so deleteRecord() reports the file that
                // really failed and not the one it was asked about.
                m_failure = r.related->m_failure;
                return false;
            }
            o = nextChild(r, values);
        }
        // The walk ends properly only with NoRecord; anything else is a read error, and the parent
        // must then stay.
        if (o != Outcome::NoRecord) {
            m_failure = r.related->m_file.messageArgs(r.related->m_file.lastError());
            return false;
        }
    }
    if (m_file.remove() != Outcome::Done) {
        m_failure = m_file.messageArgs(m_file.lastError());
        return false;
    }
    return true;
}

Outcome RelationManager::deleteRecord(DeleteMode mode)
{
    // Taken before the question: while it is open other windows go on working (the clipboard
    // monitor's batch, say) and the file's current record may move on.
    const StoredRecord target = m_file.current();
    if (mode == DeleteMode::Confirm && m_reporter.report(Message::ConfirmDelete) != MessageAnswer::Yes)
        return Outcome::Cancelled;
    if (!openCascadedFiles())
        return Outcome::NotOpen;
    const BulkWork bulk(m_engine);
    // Each turn is a complete new attempt with its own transaction, since the previous one was
    // rolled back.
    for (;;) {
        std::optional<EngineTransaction> transaction;
        // Without cascades only one record is removed, so no transaction is needed to keep files
        // in step.
        if (!m_engine.inTransaction() && hasCascades()) {
            transaction.emplace(m_engine, kTransactionWaitMs);
            if (!transaction->status().ok()) {
                m_reporter.report(Message::TransactionCancelled, m_file.messageArgs(transaction->status()));
                return Outcome::Failed;
            }
        }
        // deleteWithin() works on the file's current record, which may have moved during the
        // question or a failed attempt.
        m_file.setCurrent(target);
        bool done = deleteWithin();
        if (done && transaction) {
            const EngineStatus committed = transaction->commit();
            // A refused commit counts as a failed delete and goes through the same rollback and
            // messages.
            done = committed.ok();
            if (!done)
                m_failure = m_file.messageArgs(committed);
        }
        if (done)
            return Outcome::Done;
        if (transaction)
            m_engine.rollback();
        m_file.setCurrent(target);
        m_reporter.report(Message::RecordNotDeleted, m_failure);
        // Yes tries the whole delete again; any other answer ends it with the file back at the
        // target record.
        if (m_reporter.report(Message::RecordDeleteError) != MessageAnswer::Yes)
            return Outcome::Failed;
    }
}

} // namespace zendrel
