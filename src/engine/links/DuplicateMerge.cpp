/*
 * Reduces a group of duplicate locations to one inside a single engine transaction. resolve()
 * reads the kept record first, then reads and removes the others one by one, and for MergeIntoKept
 * writes back what merged() builds from the copies it gathered on the way. A failure once the
 * transaction has begun rolls it back, so the group is never left half resolved.
 */
#include "engine/links/DuplicateMerge.h"

#include "store/DataDictionary.h"
#include "store/LocationTags.h"
#include "store/Store.h"

namespace zendrel {

DuplicateMerge::DuplicateMerge(Store& store) : m_store(store) {}

LocationRecord DuplicateMerge::merged(const LocationRecord& kept, const std::vector<LocationRecord>& others)
{
    LocationRecord out = kept;
    QStringList info;
    if (!kept.siteInfo.isEmpty())
        info << kept.siteInfo;
    QStringList tags = LocationTags::split(kept.tags);
    for (const LocationRecord& o : others) {
        // Only a strictly longer text wins, so a tie keeps the earlier one: lengths 10, 25 and 25
        // give the first of the two 25s.
        if (o.description.size() > out.description.size())
            out.description = o.description;
        out.rating = std::max(out.rating, o.rating);
        if (out.keyword.isEmpty())
            out.keyword = o.keyword;
        // Whole texts are compared, not their lines: a kept "A" with others "B" and "A" gives "A",
        // a line break, "B".
        if (!o.siteInfo.isEmpty() && !info.contains(o.siteInfo))
            info << o.siteInfo;
        tags << LocationTags::split(o.tags);
    }
    out.siteInfo = info.join(QLatin1Char('\n'));
    out.tags = LocationTags::joined(tags);
    return out;
}

Outcome DuplicateMerge::resolve(const std::vector<qint64>& positions, qint64 kept,
                                DuplicateResolution resolution)
{
    RelationManager& locations = m_store.locations();
    FileManager& fm = locations.fileManager();
    locations.open();
    // Declared before the step and its scope, so destroyed after them: the locations are closed
    // last, whichever return is taken.
    struct Closing
    {
        RelationManager& r;
        ~Closing() { r.close(); }
    } closing{locations};
    if (!fm.ensureOpen())
        return Outcome::NotOpen;
    KeyedFile& file = *fm.file();
    RecordEngine& engine = m_store.engine();

    // A merge counts the kept location and a delete does not: positions 4, 9 and 12 with 9 kept
    // give 3 and 2. The subtraction relies on kept being one of the positions.
    RunStep step(m_store.undo(), resolution == DuplicateResolution::MergeIntoKept
                                     ? QStringLiteral("Merge of %1 duplicates").arg(positions.size())
                                     : QStringLiteral("Delete of %1 duplicates").arg(positions.size() - 1));
    const RunStep::Scope recording(step);
    if (EngineStatus s = engine.beginTransaction(engine.wait()); !s.ok()) {
        m_store.reporter().report(s.result == EngineResult::Busy ? Message::RecordHeldElsewhere
                                                                 : Message::RecordUpdateError,
                                  fm.messageArgs(s));
        return s.result == EngineResult::Busy ? Outcome::Busy : Outcome::Failed;
    }
    // For the returns between the begun transaction and a successful commit, a failed commit
    // included.
    const auto fail = [&](Outcome o) {
        engine.rollback();
        return o;
    };
    StoredRecord keptStored;
    if (!file.get(kept, &keptStored).ok())
        return fail(Outcome::NoRecord);
    std::vector<LocationRecord> others;
    for (qint64 p : positions) {
        if (p == kept)
            continue;
        StoredRecord r;
        if (!file.get(p, &r).ok())
            return fail(Outcome::NoRecord);
        // Taken before the removal below, as merged() needs the values after the row is gone.
        LocationRecord record;
        record.fromValues(r.values);
        others.push_back(record);
        if (const Outcome o = fm.removeAt(p); o != Outcome::Done) {
            m_store.reporter().report(Message::RecordDeleteError, fm.messageArgs(file.failure()));
            return fail(o);
        }
    }
    if (resolution == DuplicateResolution::MergeIntoKept) {
        LocationRecord keptRecord;
        keptRecord.fromValues(keptStored.values);
        LocationRecord result = merged(keptRecord, others);
        // update() is handed only the new values, so the stored record they replace is set first,
        // from the copy read before the removals.
        fm.setCurrent(keptStored);
        if (const Outcome o = fm.update(result); o != Outcome::Done)
            return fail(o);
    }
    if (EngineStatus s = engine.commit(); !s.ok()) {
        m_store.reporter().report(Message::RecordUpdateError, fm.messageArgs(s));
        return fail(Outcome::Failed);
    }
    return Outcome::Done;
}

} // namespace zendrel
