// The readers of what a drag holds: any bytes read without a crash in every form; each link read has
// an address without blanks or line breaks.

#include "engine/locations/DropContents.h"

#include <cstdlib>

using namespace zendrel;

namespace {

void check(const QList<DroppedLink>& links)
{
    for (const DroppedLink& link : links)
        for (const QChar c : link.address)
            if (c.isSpace())
                std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    check(DropContents::readMozUrl(bytes));
    check(DropContents::readNetscapeUrl(bytes));
    check(DropContents::readUriList(bytes).links);
    check(DropContents::readPlainText(QString::fromUtf8(bytes)));
    return 0;
}
