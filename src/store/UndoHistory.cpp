/*
 * Turns committed record changes into steps that can be undone and redone. note() holds a change
 * until transactionEnded() reports the commit; committed() then tells the change notice and gives
 * the changes to the innermost run, or makes a step of them. apply() writes a step in one
 * transaction, straight through the keyed files, and expects each record as the step left it. A
 * record restored at a new position is followed through both lists. RunStep gathers several
 * commits into one step, listening while a scope of it lives.
 */
#include "store/UndoHistory.h"

#include "database/KeyedFile.h"
#include "store/DataDictionary.h"

#include <QLocale>
#include <QScopeGuard>

#include <algorithm>
#include <map>

namespace zendrel {

namespace {

using Kind = RecordChange::Kind;

int fileRank(CatalogueFile file)
{
    // The file a step is named after: a category before its locations and fragments.
    switch (file) {
    case CatalogueFile::Categories:
        return 0;
    case CatalogueFile::Locations:
        return 1;
    case CatalogueFile::Fragments:
        return 2;
    }
    return 3;
}

QString nameOf(CatalogueFile file, const FieldValues& values)
{
    if (values.empty())
        return {};
    switch (file) {
    case CatalogueFile::Locations:
        return values[LocationField::Location].toString().trimmed();
    case CatalogueFile::Categories:
        return QStringLiteral("category ") + values[CategoryField::Category].toString().trimmed();
    case CatalogueFile::Fragments:
        return QStringLiteral("fragment ") + values[FragmentField::TypeOfHtml].toString().trimmed() +
               QStringLiteral(" of ") + values[FragmentField::Category].toString().trimmed();
    }
    return {};
}

QString pluralName(CatalogueFile file, qint64 count)
{
    const QString number = QLocale(QLocale::English).toString(count);
    switch (file) {
    case CatalogueFile::Locations:
        return number + (count == 1 ? QStringLiteral(" location") : QStringLiteral(" locations"));
    case CatalogueFile::Categories:
        return number + (count == 1 ? QStringLiteral(" category") : QStringLiteral(" categories"));
    case CatalogueFile::Fragments:
        return number + (count == 1 ? QStringLiteral(" fragment") : QStringLiteral(" fragments"));
    }
    return number;
}

QString verb(Kind kind)
{
    switch (kind) {
    case Kind::Added:
        return QStringLiteral("Insert");
    case Kind::Changed:
        return QStringLiteral("Change");
    case Kind::Removed:
        return QStringLiteral("Delete");
    }
    return {};
}

// The change as undoing it makes it: an addition becomes a removal and so on.
RecordChange reversed(const RecordChange& c)
{
    RecordChange r = c;
    r.kind = c.kind == Kind::Added ? Kind::Removed : c.kind == Kind::Removed ? Kind::Added : Kind::Changed;
    // The swap makes `before` the state the file must hold now, whichever way a step is applied.
    std::swap(r.before, r.after);
    return r;
}

} // namespace

UndoHistory::UndoHistory(RecordEngine& engine, ErrorReporter& reporter, ChangeNotice& notice)
    : m_engine(engine), m_reporter(reporter), m_notice(notice)
{
}

void UndoHistory::setFile(CatalogueFile file, FileManager& manager)
{
    m_files[std::size_t(file)] = &manager;
}

void UndoHistory::setRecording(bool record)
{
    m_recording = record;
    if (!record)
        clear();
}

void UndoHistory::setLimit(int steps)
{
    // At least one step is kept, and lowering the limit drops the oldest: with 50 steps, a limit
    // of 20 drops 30. Steps waiting to be redone are not cut.
    m_limit = std::max(1, steps);
    while (int(m_undo.size()) > m_limit)
        m_undo.pop_front();
    emit stepsChanged();
}

QString UndoHistory::undoText() const
{
    return m_undo.empty() ? QString() : m_undo.back().what;
}

QString UndoHistory::redoText() const
{
    return m_redo.empty() ? QString() : m_redo.back().what;
}

void UndoHistory::clear()
{
    if (m_undo.empty() && m_redo.empty())
        return;
    m_undo.clear();
    m_redo.clear();
    emit stepsChanged();
}

void UndoHistory::note(RecordChange change)
{
    if (!m_engine.inTransaction()) {
        // A write outside a transaction commits by itself; anything still held was rolled back.
        m_pending.clear();
        committed({std::move(change)});
        return;
    }
    // A new serial means that what is still held belongs to an earlier transaction; it must not
    // join this one's step.
    if (m_pendingIn != m_engine.transactionSerial()) {
        m_pending.clear();
        m_pendingIn = m_engine.transactionSerial();
    }
    m_pending.push_back(std::move(change));
}

void UndoHistory::transactionEnded(bool committedNow)
{
    // Emptied before the outcome is looked at, so a rollback drops the changes and nothing is left
    // for the next transaction.
    std::vector<RecordChange> changes = std::exchange(m_pending, {});
    if (committedNow && m_pendingIn == m_engine.transactionSerial() && !changes.empty())
        committed(std::move(changes));
}

void UndoHistory::committed(std::vector<RecordChange> changes)
{
    RunStep* run = m_runs.empty() ? nullptr : m_runs.back();
    // Published before the changes are moved into a step, while they are still whole. A commit of
    // 1000 changes is told change by change, one of 1001 as many; inside a run the size does not
    // matter.
    m_notice.publish(CatalogueChange::of(changes, (run && run->isRun()) || changes.size() > kNamedChanges));
    if (run) {
        for (RecordChange& c : changes) {
            // This spares the memory for the values of a large import: undoing removes the
            // records, and applyOne() then keeps what was removed for the redo.
            if (c.kind == Kind::Added && run->isRun())
                c.after.values = {}; // its position and change counter find it again
            run->m_step.changes.push_back(std::move(c));
        }
        return;
    }
    UndoStep step;
    step.what = describe(changes);
    step.changes = std::move(changes);
    push(std::move(step));
}

// Counts additions less removals for each record. One added at position 7, changed and removed
// again ends at 0, while removing or changing a record the step did not add returns false at once.
// An empty list also comes to nothing.
bool UndoHistory::comesToNothing(const std::vector<RecordChange>& changes)
{
    std::map<std::pair<CatalogueFile, qint64>, int> added; // records added, less those removed again
    for (const RecordChange& c : changes) {
        if (c.kind == Kind::Added)
            ++added[{c.file, c.after.position}];
        else if (c.kind == Kind::Removed && added[{c.file, c.before.position}] > 0)
            --added[{c.file, c.before.position}];
        else if (c.kind == Kind::Removed || added[{c.file, c.before.position}] == 0)
            return false; // a record that was there before the step changed
    }
    return std::all_of(added.begin(), added.end(), [](const auto& a) { return a.second == 0; });
}

void UndoHistory::push(UndoStep step)
{
    if (comesToNothing(step.changes))
        return;
    // The steps to redo expect the records as they were before this new change, so they go. A step
    // that comes to nothing has returned above and leaves them.
    m_redo.clear();
    m_undo.push_back(std::move(step));
    while (int(m_undo.size()) > m_limit)
        m_undo.pop_front();
    emit stepsChanged();
}

QString UndoHistory::describe(const std::vector<RecordChange>& changes)
{
    // Needs at least one change, which the callers ensure. When a category goes with its 3
    // locations, the category ranks first and counts once: "Delete of category News". Three
    // locations deleted alone give "Delete of 3 locations".
    const auto principal = std::min_element(changes.begin(), changes.end(), [](const auto& a, const auto& b) {
        return fileRank(a.file) < fileRank(b.file);
    });
    const qint64 alike = std::count_if(changes.begin(), changes.end(), [&](const RecordChange& c) {
        return c.file == principal->file && c.kind == principal->kind;
    });
    if (alike > 1)
        return verb(principal->kind) + QStringLiteral(" of ") + pluralName(principal->file, alike);
    const StoredRecord& named = principal->kind == Kind::Removed ? principal->before : principal->after;
    return verb(principal->kind) + QStringLiteral(" of ") + nameOf(principal->file, named.values);
}

Outcome UndoHistory::undo()
{
    if (m_undo.empty())
        return Outcome::NoRecord;
    // The step stays in its list while apply() works, since remapPositions() knows it by address.
    // It moves over only on Done, so a failure leaves both lists as they were.
    const Outcome o = apply(m_undo.back(), true);
    if (o == Outcome::Done) {
        m_redo.push_back(std::move(m_undo.back()));
        m_undo.pop_back();
        emit stepsChanged();
    }
    return o;
}

Outcome UndoHistory::redo()
{
    if (m_redo.empty())
        return Outcome::NoRecord;
    const Outcome o = apply(m_redo.back(), false);
    if (o == Outcome::Done) {
        m_undo.push_back(std::move(m_redo.back()));
        m_redo.pop_back();
        emit stepsChanged();
    }
    return o;
}

Outcome UndoHistory::apply(UndoStep& step, bool backwards)
{
    // Every file the step touches is open before the transaction begins, also when no window has it.
    std::vector<FileManager*> used;
    // Declared before the transaction, so it runs after the transaction has ended, on every
    // return. A file that fails to open is closed too, being listed before ensureOpen().
    const auto closeUsed = qScopeGuard([&used] {
        for (FileManager* file : used)
            file->close();
    });
    for (const RecordChange& c : step.changes) {
        FileManager* file = manager(c.file);
        if (std::find(used.begin(), used.end(), file) != used.end())
            continue;
        file->open();
        used.push_back(file);
        if (!file->ensureOpen())
            return Outcome::NotOpen;
    }
    // The undo is not itself a step to be undone: its writes go to the files directly.
    const BulkWork bulk(m_engine);
    EngineTransaction transaction(m_engine, kTransactionWaitMs);
    if (!transaction.status().ok()) {
        MessageArgs args = manager(step.changes.front().file)->messageArgs(transaction.status());
        m_reporter.report(Message::TransactionCancelled, args);
        return transaction.status().result == EngineResult::Busy ? Outcome::Busy : Outcome::Failed;
    }
    // A file marked damaged, or replaced, takes no undo either (the refusal is shown).
    for (FileManager* file : used) {
        if (file->writeRefused())
            return Outcome::Failed;
    }
    std::vector<Remap> remaps;
    const std::size_t n = step.changes.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Undo runs from the last change to the first: of 3 changes, index 2 comes first. A record
        // added and then changed is thus changed back before it is removed.
        RecordChange& c = step.changes[backwards ? n - 1 - i : i];
        QString conflict;
        // A conflict text means that someone else changed or stored the record; an empty one means
        // another failure, told from the engine's last error. Both return before commit().
        if (!applyOne(c, backwards, remaps, &conflict)) {
            const QString action = backwards ? QStringLiteral("undone") : QStringLiteral("redone");
            if (!conflict.isEmpty()) {
                m_reporter.messageService().show(
                    MessageLevel::Notice, backwards ? QStringLiteral("Undo") : QStringLiteral("Redo"),
                    QStringLiteral("%1 since, in another window or program, so \"%2\" cannot be %3. "
                                   "Nothing was %3.")
                        .arg(conflict, step.what, action));
                return Outcome::Changed;
            }
            MessageArgs args = manager(c.file)->messageArgs(m_engine.lastError());
            m_reporter.report(Message::RecordNotUpdated, args);
            return Outcome::Failed;
        }
    }
    const EngineStatus committed = transaction.commit();
    if (!committed.ok()) {
        m_reporter.report(Message::RecordNotUpdated,
                          manager(step.changes.front().file)->messageArgs(committed));
        return Outcome::Failed;
    }
    // The new positions count only once committed, so the steps follow them no earlier. The notice
    // is built from the step afterwards and so names the new positions.
    remapPositions(remaps, step);
    std::vector<RecordChange> made;
    made.reserve(n);
    for (const RecordChange& c : step.changes)
        made.push_back(backwards ? reversed(c) : c);
    if (backwards)
        std::reverse(made.begin(), made.end());
    m_notice.publish(CatalogueChange::of(made, made.size() > kNamedChanges));
    return Outcome::Done;
}

bool UndoHistory::applyOne(RecordChange& c, bool backwards, std::vector<Remap>& remaps, QString* conflict)
{
    KeyedFile& file = *manager(c.file)->file();
    // What the record must be now, and what it becomes.
    const RecordChange r = backwards ? reversed(c) : c;
    // A record is written back only whole: without its values it would be blanked.
    const std::size_t fields = file.layout().fields.size();
    // Refused before the file is touched. A run's addition has no values until its undo fills them
    // in; `conflict` stays empty, so apply() reports a plain failure.
    if (r.kind != Kind::Removed && r.after.values.size() != fields)
        return false;
    EngineStatus s;
    switch (r.kind) {
    case Kind::Removed: {
        StoredRecord removed;
        // An undone addition puts the removed record in c.after, a redone deletion in c.before:
        // the side that the opposite pass writes back.
        s = file.removeExpected(r.before, &removed);
        // The values of a run's addition, kept from now on for its redo.
        if (s.ok())
            (backwards ? c.after : c.before) = removed;
        break;
    }
    case Kind::Changed:
        s = file.rewrite(r.before, r.after);
        break;
    case Kind::Added: {
        // A copy, so that the old position stays known: a record of position 12 restored at 40 is
        // noted as a move from 12 to 40.
        StoredRecord restored = r.after;
        s = file.restore(restored);
        if (s.ok() && restored.position != r.after.position)
            remaps.push_back({c.file, r.after.position, restored.position});
        break;
    }
    }
    if (s.ok())
        return true;
    if (s.result == EngineResult::Changed)
        *conflict = recordName(c, backwards) + QStringLiteral(" was changed");
    else if (s.result == EngineResult::Duplicate)
        *conflict = recordName(c, backwards) + QStringLiteral(" was stored again");
    return false;
}

QString UndoHistory::recordName(const RecordChange& c, bool backwards) const
{
    const RecordChange r = backwards ? reversed(c) : c;
    // Takes the side that holds the name: the record to be put back, or the one expected in the
    // file. Without values, as for a run's addition, the name is read from the file at that
    // position.
    const StoredRecord& known = r.kind == Kind::Added ? r.after : r.before;
    QString name = nameOf(c.file, known.values);
    if (name.isEmpty()) {
        StoredRecord now;
        if (manager(c.file)->file()->get(known.position, &now).ok())
            name = nameOf(c.file, now.values);
    }
    return name.isEmpty() ? QStringLiteral("A record") : name;
}

void UndoHistory::remapPositions(const std::vector<Remap>& remaps, UndoStep& applied)
{
    const auto remap = [&remaps](UndoStep& step) {
        for (const Remap& r : remaps)
            for (RecordChange& c : step.changes)
                if (c.file == r.file) {
                    if (c.before.position == r.from)
                        c.before.position = r.to;
                    if (c.after.position == r.from)
                        c.after.position = r.to;
                }
    };
    // The step applied is followed once, wherever it stands.
    remap(applied);
    // Other steps in either list may name the same record. The applied step is skipped because a
    // second pass could move it again: with moves 9 to 12 and 5 to 9, position 5 becomes 9, then
    // 12.
    for (auto* steps : {&m_undo, &m_redo})
        for (UndoStep& step : *steps)
            if (&step != &applied)
                remap(step);
}

RunStep::RunStep(UndoHistory& history, QString what) : m_history(&history)
{
    m_step.what = std::move(what);
}

RunStep::RunStep(UndoHistory& history) : m_history(&history) {}

RunStep::~RunStep()
{
    // A step not yet ended enters the history here. Its entries then leave the list of runs even
    // while a scope lives, so committed() meets no pointer to a destroyed step.
    end();
    if (m_history)
        std::erase(m_history->m_runs, this);
}

void RunStep::end()
{
    if (m_ended || !m_history)
        return;
    m_ended = true;
    if (m_step.changes.empty())
        return;
    if (!isRun()) {
        m_step.what = UndoHistory::describe(m_step.changes);
        m_history->push(std::move(m_step));
        return;
    }
    // Only additions are counted, and files without any are left out: 4168 locations and 12
    // categories give "(4,168 locations, 12 categories)". A run that added nothing keeps its bare
    // name.
    QStringList added;
    for (const CatalogueFile file :
         {CatalogueFile::Locations, CatalogueFile::Categories, CatalogueFile::Fragments}) {
        const qint64 count =
            std::count_if(m_step.changes.begin(), m_step.changes.end(), [&](const RecordChange& c) {
                return c.file == file && c.kind == RecordChange::Kind::Added;
            });
        if (count > 0)
            added << pluralName(file, count);
    }
    if (!added.isEmpty())
        m_step.what += QStringLiteral(" (") + added.join(QStringLiteral(", ")) + QLatin1Char(')');
    m_history->push(std::move(m_step));
}

RunStep::Scope::Scope(RunStep& step) : m_history(step.m_history), m_step(&step)
{
    if (m_history)
        m_history->m_runs.push_back(m_step);
}

RunStep::Scope::~Scope()
{
    if (!m_history)
        return;
    auto& runs = m_history->m_runs;
    // The step may be gone by now, so its pointer is compared but not followed. Searching from the
    // back removes this scope's entry alone: of A, B, A the last A goes.
    if (const auto at = std::find(runs.rbegin(), runs.rend(), m_step); at != runs.rend())
        runs.erase(std::next(at).base());
}

} // namespace zendrel
