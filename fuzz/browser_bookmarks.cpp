// Feeds arbitrary bytes to the browsers' bookmark readers as a file on disk (an SQLite database when
// the bytes start with its header, else a Bookmarks JSON): each read must end, give a reason or
// bookmarks, and leave the file as it was; every bookmark becomes a location that fits its fields.
#include "engine/import/BrowserLoad.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace zendrel;

void checkAt(bool holds, int line)
{
    if (!holds) {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}

#define check(holds) checkAt((holds), __LINE__)

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
    }
    const BrowserReading r = readBookmarksFile(path);
    check(r.failure.isEmpty() || r.bookmarks.empty());
    check(r.leftOut >= 0);
    for (const BrowserBookmark& b : r.bookmarks) {
        const LocationRecord l = browserLocation(b);
        check(!isLeftOutAddress(l.location));
        for (const int field : {LocationField::Location, LocationField::Description, LocationField::Category,
                                LocationField::Keyword, LocationField::SiteInfo})
            check(characterCount(l.toValues()[std::size_t(field)].toString()) <=
                  locationsLayout().fields[std::size_t(field)].width);
    }
    QFile file(path);
    check(file.open(QIODevice::ReadOnly) && file.readAll() == bytes);
    return 0;
}
