#pragma once

#include "store/FileManager.h"
#include "store/Records.h"

#include <vector>

namespace zendrel {

class Store;

enum class DuplicateResolution
{
    DeleteOthers,  // the kept location stays as it is
    MergeIntoKept, // the kept location takes what the others hold (merged())
};

// Keeps one location of a group of duplicates and deletes the others, in one transaction that is one
// step of the undo history.
class DuplicateMerge
{
public:
    explicit DuplicateMerge(Store& store);

    // The kept location with what the others add: the longest description, the highest rating, the
    // keyword where the kept one has none, the tags of all of them (the kept one's first, each once, as
    // many as the field holds whole), and the site information of each joined after the kept one's,
    // each text once (as much as the memo holds). The address and category are the kept one's.
    static LocationRecord merged(const LocationRecord& kept, const std::vector<LocationRecord>& others);

    // Done; NoRecord when a location of the group is gone or changed since it was listed (nothing is
    // done), or the write's outcome, said.
    Outcome resolve(const std::vector<qint64>& positions, qint64 kept, DuplicateResolution resolution);

private:
    Store& m_store;
};

} // namespace zendrel
