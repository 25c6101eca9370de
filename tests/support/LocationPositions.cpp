/*
 * Looks a location up by its address key and reads its position from the file manager's current
 * record, which is meaningful only after a successful fetch.
 */
#include "support/LocationPositions.h"

#include "store/DataDictionary.h"

namespace zendrel::test {

KeyedFile& locationsFile(StoreFixture& f)
{
    FileManager& fm = f.store->locations().fileManager();
    fm.ensureOpen();
    return *fm.file();
}

qint64 positionOf(StoreFixture& f, const QString& address)
{
    LocationRecord r;
    r.location = address;
    FileManager& fm = f.store->locations().fileManager();
    return fm.tryFetch(LocationKey::ByLocation, r) == Outcome::Done ? fm.current().position : -1;
}

} // namespace zendrel::test
