// Feeds arbitrary bytes to the readers that tell a document's kind and read comma-separated records
// with a header: the kind must be told from any bytes, and every record read by any header must give
// texts that fit their fields.
#include "engine/import/CsvRecords.h"
#include "engine/import/DocumentKind.h"
#include "platform/LineFile.h"
#include "platform/TextField.h"

#include <QByteArray>

#include <cstdlib>

namespace {

using namespace zendrel;

void check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    documentKind(bytes);
    const QString text = decodeDocumentText(bytes);
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    if (lines.isEmpty())
        return 0;
    const QStringList names = CsvRecords::fields(lines.front());
    const std::optional<CsvRecords::Columns> columns = CsvRecords::header(names);
    bool open = false;
    for (const QStringView line : lines) {
        open = CsvRecords::quoteOpenAfter(line, open);
        const QStringList record = CsvRecords::fields(line);
        CsvRecords::tags(record.value(0));
        if (!columns)
            continue;
        const CsvRecords::Entry e = CsvRecords::entry(record, *columns);
        check(characterCount(e.folder) <= 30);
        check(characterCount(e.location.location) <= 255);
        check(characterCount(e.location.description) <= 100);
        check(characterCount(e.location.siteInfo) <= 1000);
    }
    return 0;
}
