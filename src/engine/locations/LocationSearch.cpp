#include "engine/locations/LocationSearch.h"

#include "database/FullTextIndex.h"
#include "engine/links/LinkResults.h"

namespace zendrel {

namespace {

const QLatin1String kStatusPrefix("status:");

// The typed text without its "status:" words, which go to `statuses`.
QString withoutStatuses(const QString& typed, std::vector<LinkOutcome>* statuses)
{
    QStringList rest;
    for (const QString& part : typed.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (part.startsWith(kStatusPrefix, Qt::CaseInsensitive)) {
            if (const auto o = LinkOutcomes::fromWord(part.mid(kStatusPrefix.size()))) {
                statuses->push_back(*o);
                continue;
            }
        }
        rest << part;
    }
    return rest.join(QLatin1Char(' '));
}

} // namespace

LocationSearch::LocationSearch(const QString& typed)
{
    m_words = FullTextIndex::wordsOf(withoutStatuses(typed, &m_statuses));
}

QString LocationSearch::matchQuery() const
{
    return FullTextIndex::query(m_words);
}

ViewCondition LocationSearch::condition(const QString& schema) const
{
    ViewCondition out = m_words.isEmpty() ? ViewCondition{} : fullTextMatch(matchQuery());
    if (m_statuses.empty())
        return out;
    ViewCondition anyStatus;
    for (LinkOutcome o : m_statuses) {
        const ViewCondition one = LinkResults::outcomeCondition(schema, o);
        anyStatus.sql += (anyStatus.sql.isEmpty() ? QStringLiteral("(") : QStringLiteral(" OR ")) + one.sql;
        anyStatus.values.insert(anyStatus.values.end(), one.values.begin(), one.values.end());
    }
    anyStatus.sql += QLatin1Char(')');
    return allOf(out, anyStatus);
}

} // namespace zendrel
