#pragma once

#include "engine/import/BrowserLoad.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "support/BookmarkRows.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

namespace zendrel::test {

// What every reading of a bookmark document holds, whatever the bytes were (the fuzz targets' checks):
// a count of entries left out that is not negative, no failure in a parser's words alone, every
// bookmark an address to keep, and each one a location that fits its fields. Aborts when one fails.
inline void checkReading(const BrowserReading& reading)
{
    const auto check = [](bool holds, const char* what) {
        if (!holds) {
            std::fprintf(stderr, "reading check failed: %s\n", what);
            std::abort();
        }
    };
    check(reading.leftOut >= 0, "left out is negative");
    check(!reading.failure.contains(QLatin1String("no error occurred")), "a parser's words as the failure");
    for (const BrowserBookmark& b : reading.bookmarks) {
        check(!b.url.trimmed().isEmpty(), "a blank address");
        check(!isLeftOutAddress(b.url), "an address that is left out");
        const LocationRecord l = browserLocation(b);
        for (const int field : {LocationField::Location, LocationField::Description, LocationField::Category,
                                LocationField::Keyword, LocationField::SiteInfo})
            check(characterCount(l.toValues()[std::size_t(field)].toString()) <=
                      locationsLayout().fields[std::size_t(field)].width,
                  "a field wider than its width");
    }
}

// Reads the bytes with a whole-document reader twice: the first reading holds what every reading
// holds (above) and the second is the same, bookmark for bookmark. Aborts when either fails.
inline void checkReader(BrowserReading (*read)(const QByteArray&), const QByteArray& bytes)
{
    const BrowserReading reading = read(bytes);
    checkReading(reading);
    const BrowserReading again = read(bytes);
    if (bookmarkRows(again) != bookmarkRows(reading) || again.failure != reading.failure ||
        again.leftOut != reading.leftOut) {
        std::fprintf(stderr, "reading check failed: a second reading differs\n");
        std::abort();
    }
}

} // namespace zendrel::test
