// The shown form of a file name's bytes: any bytes give a name without a crash, and a name that is
// not empty stays not empty.

#include "platform/FolderFiles.h"

#include <cstdlib>

using namespace zendrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray name(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QByteArray encoding : {QByteArray(), QByteArray("ISO-8859-1"), QByteArray("@locale")})
        if (!name.isEmpty() && displayedFileName(name, encoding).isEmpty())
            std::abort();
    return 0;
}
