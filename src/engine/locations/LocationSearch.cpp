#include "engine/locations/LocationSearch.h"

namespace zendrel {

LocationSearch::LocationSearch(const QString& typed)
{
    QString word;
    for (const QChar c : typed) {
        if (c.isLetterOrNumber() || c.isMark()) {
            word += c;
        } else if (!word.isEmpty()) {
            m_words << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        m_words << word;
}

QString LocationSearch::matchQuery() const
{
    // The words hold no quote, being letters, digits and marks only, so each quoted word is one
    // string to FTS5 and never an operator.
    QStringList terms;
    for (const QString& w : m_words)
        terms << QLatin1Char('"') + w + QStringLiteral("\"*");
    return terms.join(QLatin1Char(' '));
}

ViewCondition LocationSearch::condition() const
{
    if (isEmpty())
        return {};
    return fullTextMatch(matchQuery());
}

} // namespace zendrel
