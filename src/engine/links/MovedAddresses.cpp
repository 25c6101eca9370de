/*
 * Finds locations whose address has moved for good and rewrites them to the address where the
 * redirects ended. The kept checks are filtered first, and the caller passes the moves it wants
 * back for replacing. Replacing takes two passes inside one transaction: the first tests each move
 * against the file as it stands now, the second updates the records and then their checks. An
 * error in the second pass rolls everything back, so addresses and checks change together or not
 * at all.
 */
#include "engine/links/MovedAddresses.h"

#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QLocale>

namespace zendrel {

namespace {

// Holds the files open for a scope, so that each early return closes them again. Copying is ruled
// out because a copy would close them a second time.
struct FilesInUse
{
    explicit FilesInUse(RelationManager& r) : manager(r) { manager.open(); }
    ~FilesInUse() { manager.close(); }
    FilesInUse(const FilesInUse&) = delete;
    FilesInUse& operator=(const FilesInUse&) = delete;
    RelationManager& manager;
};

} // namespace

MovedAddresses::MovedAddresses(Store& store) : m_store(store) {}

bool MovedAddresses::permanentMoves(std::vector<LinkResult>* out)
{
    const FilesInUse files(m_store.locations());
    FileManager& fm = m_store.locations().fileManager();
    if (!fm.ensureOpen())
        return false;
    std::vector<LinkResult> all;
    if (const EngineStatus s = LinkResults(*fm.file()).all(&all); !s.ok()) {
        m_store.reporter().report(Message::RecordRetrievalError, fm.messageArgs(s));
        return false;
    }
    // Moved is required besides the flag because a chain of permanent redirects may also end in an
    // answer such as 404, which gives no address worth taking over.
    for (LinkResult& r : all)
        if (r.outcome == LinkOutcome::Moved && r.permanent && !r.finalAddress.isEmpty())
            out->push_back(std::move(r));
    return true;
}

Outcome MovedAddresses::useNewAddresses(const std::vector<LinkResult>& moves, MovedAddressTally* tally)
{
    if (moves.empty())
        return Outcome::Done;
    // Declared before the undo step and its scope, so it is destroyed after them and the files
    // close last.
    const FilesInUse files(m_store.locations());
    FileManager& fm = m_store.locations().fileManager();
    if (!fm.ensureOpen())
        return Outcome::NotOpen;
    KeyedFile& file = *fm.file();
    RecordEngine& engine = m_store.engine();
    const int width = locationsLayout().fields[LocationField::Location].width;

    if (EngineStatus s = engine.beginTransaction(engine.wait()); !s.ok()) {
        m_store.reporter().report(s.result == EngineResult::Busy ? Message::RecordHeldElsewhere
                                                                 : Message::RecordUpdateError,
                                  fm.messageArgs(s));
        return s.result == EngineResult::Busy ? Outcome::Busy : Outcome::Failed;
    }
    MovedAddressTally counted;
    // Accepted moves are collected before anything is written, because the undo step's label needs
    // their number. Each pair keeps the record with its old values.
    std::vector<std::pair<StoredRecord, LinkResult>> replacing;
    for (const LinkResult& move : moves) {
        StoredRecord stored;
        // A location deleted since the check is skipped without being counted in the tally.
        if (!file.get(move.position, &stored).ok())
            continue;
        LocationRecord record;
        record.fromValues(stored.values);
        // Changed since it was checked: the move was found for another address.
        if (record.location != move.address)
            continue;
        // An address that cutting would alter does not fit the field; storing it shortened would
        // point somewhere else.
        if (cutToWidth(move.finalAddress, width) != move.finalAddress) {
            ++counted.tooLong;
            continue;
        }
        record.location = move.finalAddress;
        // The file does not yet show the moves accepted in this pass, so those are searched as
        // well. If two locations moved to the same address, the first gets it and the second
        // counts as already stored. Folded keys are compared, so a difference in letter case alone
        // does not make two addresses distinct.
        const bool taken = file.duplicatedKey(record.toValues(), move.position) >= 0 ||
                           std::any_of(replacing.begin(), replacing.end(), [&](const auto& r) {
                               return keyFold(r.second.finalAddress) == keyFold(move.finalAddress);
                           });
        if (taken) {
            ++counted.alreadyStored;
            continue;
        }
        replacing.emplace_back(stored, move);
    }
    RunStep step(m_store.undo(),
                 QStringLiteral("Use New Address (%1)")
                     .arg(replacing.size() == 1 ? QStringLiteral("1 location")
                                                : QLocale::c().toString(qint64(replacing.size())) +
                                                      QStringLiteral(" locations")));
    const RunStep::Scope recording(step);
    std::vector<LinkResult> checks;
    for (const auto& [stored, move] : replacing) {
        LocationRecord record;
        record.fromValues(stored.values);
        record.location = move.finalAddress;
        // The update applies to the file manager's current record, so the stored one has to be set
        // before each call.
        fm.setCurrent(stored);
        if (const Outcome o = fm.update(record); o != Outcome::Done) {
            engine.rollback();
            return o;
        }
        ++counted.replaced;
        // The check is carried over to the new address; under the old one it would no longer match
        // and the location would read as never checked. Ok and a cleared flag keep
        // permanentMoves() from offering it again, while the time and status code stay.
        LinkResult check = move;
        check.address = check.finalAddress;
        check.outcome = LinkOutcome::Ok;
        check.permanent = false;
        checks.push_back(check);
    }
    // Uses writeRows() rather than write(), since the transaction is already open.
    if (EngineStatus s = LinkResults(file).writeRows(checks); !s.ok()) {
        engine.rollback();
        m_store.reporter().report(Message::RecordUpdateError, fm.messageArgs(s));
        return Outcome::Failed;
    }
    if (EngineStatus s = engine.commit(); !s.ok()) {
        engine.rollback();
        m_store.reporter().report(Message::RecordUpdateError, fm.messageArgs(s));
        return Outcome::Failed;
    }
    // Filled only after the commit, so a failed run leaves the caller's tally as it was; a null
    // pointer is accepted.
    if (tally)
        *tally = counted;
    return Outcome::Done;
}

} // namespace zendrel
