#pragma once

#include "support/StoreFixture.h"

#include <QString>

namespace zendrel::test {

// The fixture's locations data file, opened when it is not yet.
KeyedFile& locationsFile(StoreFixture& f);
// Where the location with this address is stored; -1 when it is not.
qint64 positionOf(StoreFixture& f, const QString& address);

} // namespace zendrel::test
