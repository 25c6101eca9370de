#pragma once

#include "engine/links/LinkResults.h"
#include "store/FileManager.h"

#include <vector>

namespace zendrel {

class Store;

// What "Use New Address" did.
struct MovedAddressTally
{
    qint64 replaced = 0;
    qint64 alreadyStored = 0; // the new address is another location's already: left as it was
    qint64 tooLong = 0;       // the new address does not fit the location field: left as it was
};

// Replaces the address of locations that the link check found moved for good (every redirect
// permanent) by the address the redirects ended at, in one transaction that is one step of the undo
// history. Each replaced address keeps its check, as answered at the new address.
class MovedAddresses
{
public:
    explicit MovedAddresses(Store& store);

    // The permanent moves kept for the locations as they stand now; false when reading failed (said).
    bool permanentMoves(std::vector<LinkResult>* out);
    // Done (also when there was nothing to replace), or the write's outcome, said.
    Outcome useNewAddresses(const std::vector<LinkResult>& moves, MovedAddressTally* tally);

private:
    Store& m_store;
};

} // namespace zendrel
