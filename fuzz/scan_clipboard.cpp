// Feeds arbitrary text to the clipboard scan: it must end, without a crash or undefined behaviour, and
// give no more than the text can hold.
#include "engine/clipboard/ClipboardScan.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    static const QDateTime now(QDate(2001, 3, 14), QTime(23, 45));
    int asked = 0;
    const zendrel::ClipboardFind find =
        zendrel::scanClipboardText(text, now, [&asked](const QString& location) {
            ++asked;
            // Every other location counts as stored, so both branches are taken.
            return location.size() % 2 == 0;
        });
    // Each location or category needs at least a few characters of its own in the text ("www." is the
    // shortest marker, and a heading or link at least "<h1>x").
    const std::size_t bound = std::size_t(text.size()) / 4 + 1;
    if (find.locations.size() > bound || std::size_t(find.categories.size()) > bound ||
        std::size_t(asked) > bound)
        std::abort();
    for (const zendrel::LocationRecord& r : find.locations) {
        if (r.location.isEmpty() || !r.location.contains(QLatin1Char(':')) ||
            r.location.startsWith(QLatin1Char('#')) || r.location.size() > 2 * 255 ||
            r.description.isEmpty() || r.description.size() > 2 * 100 || r.category.isEmpty() ||
            r.category.size() > 2 * 30 || r.siteInfo.size() > 2 * 1000)
            std::abort();
    }
    return 0;
}
