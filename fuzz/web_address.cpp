// The address normalisation and the Find box's words: any text normalises without a crash, the
// normalised form of a web address normalises to itself, and the typed words split without a crash.

#include "engine/links/NormalisedAddress.h"
#include "engine/locations/LocationSearch.h"

#include <cstdlib>

using namespace zendrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString once = normalisedAddress(text);
    if (isWebAddress(once) && normalisedAddress(once) != once)
        std::abort();
    const LocationSearch search(text);
    if (search.isEmpty() != (search.words().isEmpty() && search.statuses().empty()))
        std::abort();
    return 0;
}
