// Feeds arbitrary bytes to the XBEL reader: it must end, keep only addresses worth keeping, say why
// in its own words when it fails, and give the same reading for the same bytes.
#include "engine/import/DocumentReaders.h"
#include "support/ReadingInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zendrel;
    test::checkReader(&DocumentReaders::readXbel,
                      QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
