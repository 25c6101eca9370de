#include "engine/locations/LocationSearch.h"

#include "database/FullTextIndex.h"

namespace zendrel {

LocationSearch::LocationSearch(const QString& typed) : m_words(FullTextIndex::wordsOf(typed)) {}

QString LocationSearch::matchQuery() const
{
    return FullTextIndex::query(m_words);
}

ViewCondition LocationSearch::condition() const
{
    if (isEmpty())
        return {};
    return fullTextMatch(matchQuery());
}

} // namespace zendrel
