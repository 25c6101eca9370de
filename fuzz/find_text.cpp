// Feeds arbitrary text to what the user types to find locations and to the tags' one form: a search
// must end with words and whole tags only, and the stored form of any tags must fit its field, be
// its own stored form, and hold each of its tags once.
#include "engine/locations/LocationSearch.h"
#include "platform/LineFile.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/LocationTags.h"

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
    const QString text =
        decodeDocumentText(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));

    const LocationSearch search(text);
    for (const QString& word : search.words())
        check(!word.isEmpty());
    for (const QString& tag : search.tags())
        check(!tag.isEmpty() && !tag.contains(QLatin1Char(',')) && tag == tag.simplified());
    const ViewCondition condition = search.condition(QStringLiteral("main"));
    check(condition.values.size() == std::size_t(search.tags().size()) + search.statuses().size());
    check(search.isEmpty() == condition.isEmpty());

    const QString stored = LocationTags::normalised(text);
    check(characterCount(stored) <= kTagsWidth);
    check(LocationTags::normalised(stored) == stored);
    const QStringList tags = LocationTags::split(stored);
    check(tags.join(QLatin1Char(',')) == stored);
    for (const QString& tag : tags) {
        check(!tag.isEmpty());
        check(LocationTags::holds(stored, tag));
        check(LocationTags::holds(stored, tag.toUpper()) ||
              tag.toUpper().toCaseFolded() != tag.toCaseFolded());
    }
    return 0;
}
