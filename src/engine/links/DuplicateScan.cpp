/*
 * Finds locations that share an address, working in memory from two reads. The first lists each
 * location with its normalised address, the second lays the link check's final addresses over that
 * list, and two maps then group the entries by the one and by the other. Groups go to the caller
 * only when both reads succeeded; a failed run leaves the caller's list untouched.
 */
#include "engine/links/DuplicateScan.h"

#include "database/KeyedFile.h"
#include "database/Sqlite.h"
#include "engine/links/LinkResults.h"
#include "engine/links/NormalisedAddress.h"
#include "store/DataDictionary.h"

#include <QHash>

#include <algorithm>
#include <unordered_map>

namespace zendrel {

DuplicateScan::DuplicateScan(KeyedFile& file) : m_file(file) {}

QString DuplicateScan::kindName(DuplicateGroup::Kind kind)
{
    return kind == DuplicateGroup::Kind::SameAddress ? QStringLiteral("address")
                                                     : QStringLiteral("final address");
}

EngineStatus DuplicateScan::run(std::vector<DuplicateGroup>* groups)
{
    struct Entry
    {
        qint64 position;
        QString normalised;
        QString final; // normalised too
    };
    // Kept in rowid order, which the walk over the link results below depends on and which makes
    // the positions in each group ascend.
    std::vector<Entry> entries;
    {
        SqliteStatement stmt(m_file.engine().handle(),
                             QStringLiteral("SELECT rowid, ") +
                                 sqlIdentifier(m_file.layout().fields[LocationField::Location].name) +
                                 QStringLiteral(" FROM ") + m_file.table() +
                                 QStringLiteral(" ORDER BY rowid"));
        if (!stmt.isValid())
            return m_file.failure();
        int rc;
        while ((rc = stmt.step()) == sqlite::Row) {
            const QString address = stmt.columnText(1);
            if (address.isEmpty())
                continue;
            // The final address starts as the location's own, so one without a link result, or not
            // redirected, still groups with others that redirect to it.
            QString n = normalisedAddress(address);
            entries.push_back({stmt.columnInt(0), n, n});
        }
        // The loop also ends on an error, and a list cut short there would silently miss
        // duplicates.
        if (rc != sqlite::Done)
            return m_file.failure();
    }
    std::vector<LinkResult> results;
    if (EngineStatus s = LinkResults(m_file).all(&results); !s.ok())
        return s;
    {
        // Both lists are in position order.
        auto e = entries.begin();
        for (const LinkResult& r : results) {
            // The entries are walked once, never backwards: with entries 3, 5, 8 and results 5, 6,
            // the walk skips 3, matches 5, then stops at 8 and leaves result 6 without an entry.
            while (e != entries.end() && e->position < r.position)
                ++e;
            if (e != entries.end() && e->position == r.position && r.finalAddress != r.address &&
                !r.finalAddress.isEmpty())
                e->final = normalisedAddress(r.finalAddress);
        }
    }

    // Compared without letter case where the file's key compares so: two addresses that differ only in
    // the case of their path are stored as two locations only when the key allowed it, that is never.
    std::unordered_map<QString, std::vector<std::size_t>> byAddress, byFinal;
    byAddress.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The maps hold indexes into entries, which must not change from here on.
        byAddress[entries[i].normalised].push_back(i);
        byFinal[entries[i].final].push_back(i);
    }
    std::vector<DuplicateGroup> found;
    for (const auto& [address, members] : byAddress) {
        if (members.size() < 2)
            continue;
        DuplicateGroup g{DuplicateGroup::Kind::SameAddress, address, {}};
        for (std::size_t i : members)
            g.positions.push_back(entries[i].position);
        found.push_back(std::move(g));
    }
    for (const auto& [address, members] : byFinal) {
        if (members.size() < 2)
            continue;
        // Members that all share one normalised address are already a group of the first kind. If
        // 1 and 2 are both x and end at y, nothing is added; if 3 is z and also ends at y, then 1,
        // 2 and 3 are listed under y, besides 1 and 2 under x.
        const QString& first = entries[members.front()].normalised;
        if (std::all_of(members.begin(), members.end(),
                        [&](std::size_t i) { return entries[i].normalised == first; }))
            continue;
        DuplicateGroup g{DuplicateGroup::Kind::SameFinalAddress, address, {}};
        for (std::size_t i : members)
            g.positions.push_back(entries[i].position);
        found.push_back(std::move(g));
    }
    // The maps give their groups in no fixed order. Each holds an address once, so address and
    // then kind settle every tie, with SameAddress first.
    std::sort(found.begin(), found.end(), [](const DuplicateGroup& a, const DuplicateGroup& b) {
        return a.address != b.address ? a.address < b.address : a.kind < b.kind;
    });
    *groups = std::move(found);
    return EngineStatus::success();
}

} // namespace zendrel
