// Feeds arbitrary text to what the user types to find locations and to the tags' one form: a search
// must end with words and whole tags only, each word one word to the index's own tokenizer, and a
// query that the full-text engine takes; the stored form of any tags must fit its field, be its own
// stored form, and hold each of its tags once.
#include "database/FullTextIndex.h"
#include "database/Sqlite.h"
#include "engine/locations/LocationSearch.h"
#include "platform/LineFile.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/LocationTags.h"

#include <QByteArray>

#include <cstdlib>
#include <sqlite3.h>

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
    for (const QString& word : search.words()) {
        check(!word.isEmpty());
        check(FullTextIndex::wordsOf(word) == QStringList{word});
    }
    // The query is one the index answers, never an error of its language.
    static SqliteConnection* db = [] {
        auto* c = new SqliteConnection;
        check(c->open(QStringLiteral("file::memory:")) == SQLITE_OK);
        check(c->exec("CREATE VIRTUAL TABLE t USING fts5(x, tokenize='unicode61 remove_diacritics 2', "
                      "detail=none, columnsize=0, prefix='1 2')") == SQLITE_OK);
        check(c->exec("INSERT INTO t VALUES ('a word')") == SQLITE_OK);
        return c;
    }();
    if (!search.matchQuery().isEmpty()) {
        SqliteStatement match(db->handle(), QStringLiteral("SELECT count(*) FROM t WHERE t MATCH ?"));
        check(match.isValid());
        match.bindText(1, search.matchQuery());
        check(match.step() == SQLITE_ROW);
    }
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
