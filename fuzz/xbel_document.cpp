// Feeds arbitrary bytes to the XBEL reader: it must end, keep only addresses worth keeping, say why
// in its own words when it fails, and give the same reading for the same bytes.
#include "engine/import/DocumentReaders.h"
#include "support/BookmarkRows.h"
#include "support/ReadingInvariants.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zendrel;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const BrowserReading reading = DocumentReaders::readXbel(bytes);
    test::checkReading(reading);
    const BrowserReading again = DocumentReaders::readXbel(bytes);
    if (test::bookmarkRows(again) != test::bookmarkRows(reading) || again.failure != reading.failure ||
        again.leftOut != reading.leftOut)
        std::abort();
    return 0;
}
