/*
 * Carries out what a category form decides: writing, deleting or abandoning one category. prime()
 * keeps the file manager's current record in m_original, and save() and remove() make it current
 * again before they write, whatever was read in between. A write that goes through refreshes
 * m_values and m_original together, so a further save starts from the stored state. m_saved then
 * tells discardAddedFragments() whether the noted fragments stay.
 */
#include "engine/categories/CategoryEdit.h"

#include "database/KeyedFile.h"
#include "platform/TextField.h"

#include <optional>
#include <utility>

namespace zendrel {

namespace {

// As long as a cascade waits for its transaction.
constexpr int kTransactionWaitMs = 2000;

} // namespace

CategoryEdit::CategoryEdit(Store& store, FormAction action, const CategoryRecord& category)
    : m_store(store), m_action(action), m_values(category)
{
}

void CategoryEdit::prime()
{
    // Must run before anything else reads Categories, since it takes whatever record is current.
    // An insert has none yet and keeps an empty one.
    m_original =
        m_action == FormAction::Insert ? StoredRecord{} : m_store.categories().fileManager().current();
}

void CategoryEdit::setValues(const QString& category, const QString& description)
{
    m_values.category = category;
    m_values.description = description;
}

QString CategoryEdit::category() const
{
    return withoutTrailingBlanks(m_values.category);
}

void CategoryEdit::takePlace()
{
    if (m_action != FormAction::Insert)
        m_store.categories().fileManager().setCurrent(m_original);
}

Outcome CategoryEdit::save()
{
    takePlace();
    FileManager& file = m_store.categories().fileManager();
    CategoryRecord written = m_values;
    const Outcome o = m_action == FormAction::Insert ? file.insert(written, InsertMode::Ordinary)
                                                     : m_store.categories().update(written);
    // Changed refreshes the form's copies too, so that the next save goes back to the record as it
    // now stands. On other outcomes both stay as they were, and the typed text with them.
    if (o == Outcome::Done || o == Outcome::Changed) {
        if (m_action == FormAction::Insert)
            m_values.fromValues(file.current().values);
        else
            m_values = written;
        m_original = file.current();
    }
    // Only Done counts: after Changed, a new category's fragments can still be discarded.
    if (o == Outcome::Done)
        m_saved = true;
    return o;
}

Outcome CategoryEdit::remove()
{
    takePlace();
    return m_store.categories().deleteRecord(DeleteMode::Confirm);
}

void CategoryEdit::noteAddedFragment(qint64 position)
{
    if (m_action == FormAction::Insert && !m_saved)
        m_addedFragments.push_back(position);
}

Outcome CategoryEdit::discardAddedFragments()
{
    // Emptied before anything can fail, so a second call finds no positions and returns Done.
    const std::vector<qint64> added = std::exchange(m_addedFragments, {});
    if (added.empty() || m_saved)
        return Outcome::Done;
    FileManager& fragments = m_store.fragments().fileManager();
    if (!fragments.ensureOpen())
        return Outcome::NotOpen;
    // A transaction is begun only when none is running; inside an outer one, the removals are
    // committed or rolled back with it.
    std::optional<EngineTransaction> transaction;
    if (!m_store.engine().inTransaction()) {
        transaction.emplace(m_store.engine(), kTransactionWaitMs);
        if (!transaction->status().ok()) {
            m_store.reporter().report(Message::TransactionCancelled,
                                      fragments.messageArgs(transaction->status()));
            return Outcome::Failed;
        }
    }
    for (const qint64 position : added) {
        const Outcome o = fragments.removeAt(position);
        // One deleted meanwhile, from the form's own list, has gone already.
        if (o != Outcome::Done && o != Outcome::Changed) {
            m_store.reporter().report(Message::RecordNotDeleted,
                                      fragments.messageArgs(fragments.lastError()));
            return Outcome::Failed; // the transaction rolls back
        }
    }
    if (transaction) {
        const EngineStatus committed = transaction->commit();
        if (!committed.ok()) {
            m_store.reporter().report(Message::RecordNotDeleted, fragments.messageArgs(committed));
            return Outcome::Failed;
        }
    }
    return Outcome::Done;
}

} // namespace zendrel
