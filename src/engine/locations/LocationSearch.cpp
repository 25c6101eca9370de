/*
 * Splits the typed search text into words, tags and link outcomes, and turns them into a condition
 * on the locations file. The constructor takes the markers out in one pass and leaves the
 * remaining text to the full-text index's word cutter. condition() then requires the full-text
 * match and every tag, together with at least one of the outcomes if some were given.
 */
#include "engine/locations/LocationSearch.h"

#include "database/FullTextIndex.h"
#include "database/Sqlite.h"
#include "database/StructureCheck.h"
#include "engine/links/LinkResults.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/LocationTags.h"

namespace zendrel {

namespace {

const QString kTagMarker = QStringLiteral("tag:");
const QString kStatusMarker = QStringLiteral("status:");

// The name after "tag:" at `from`: quoted, or up to the next blank. `from` moves past it.
QString tagNameAt(const QString& typed, qsizetype* from)
{
    qsizetype i = *from;
    if (i < typed.size() && typed.at(i) == QLatin1Char('"')) {
        // Without a closing quote the name runs to the end of the text.
        const qsizetype close = typed.indexOf(QLatin1Char('"'), i + 1);
        const qsizetype end = close < 0 ? typed.size() : close;
        *from = close < 0 ? typed.size() : close + 1;
        return typed.mid(i + 1, end - i - 1);
    }
    qsizetype end = i;
    while (end < typed.size() && !typed.at(end).isSpace())
        ++end;
    *from = end;
    return typed.mid(i, end - i);
}

} // namespace

LocationSearch::LocationSearch(const QString& typed)
{
    QString rest;
    qsizetype i = 0;
    while (i < typed.size()) {
        // A marker counts only at the start of a word, so "mytag:x" is searched for as ordinary
        // text.
        const bool startsWord = i == 0 || typed.at(i - 1).isSpace();
        if (startsWord &&
            QStringView(typed).mid(i, kTagMarker.size()).compare(kTagMarker, Qt::CaseInsensitive) == 0) {
            i += kTagMarker.size();
            // tagNameAt() moves `i` past the name. "tag:a,b,A" adds a and b once each, since
            // repeats are dropped whatever their letter case.
            for (const QString& tag : LocationTags::split(tagNameAt(typed, &i)))
                if (!m_tags.contains(tag, Qt::CaseInsensitive))
                    m_tags << tag;
            rest += QLatin1Char(' ');
            continue;
        }
        if (startsWord &&
            QStringView(typed).mid(i, kStatusMarker.size()).compare(kStatusMarker, Qt::CaseInsensitive) ==
                0) {
            // No quotes are recognised here: an outcome ends at the next blank. If it is unknown,
            // `i` has not moved and the text is copied on from the marker itself.
            qsizetype end = i + kStatusMarker.size();
            while (end < typed.size() && !typed.at(end).isSpace())
                ++end;
            // An outcome the check does not know is searched for as words.
            if (const auto o = LinkOutcomes::fromWord(
                    typed.mid(i + kStatusMarker.size(), end - i - kStatusMarker.size()))) {
                m_statuses.push_back(*o);
                i = end;
                rest += QLatin1Char(' ');
                continue;
            }
        }
        rest += typed.at(i);
        ++i;
    }
    m_words = FullTextIndex::wordsOf(rest);
}

QString LocationSearch::matchQuery() const
{
    // Words that the tags share with the typed text are asked for once: news with the tag "daily
    // news" gives news and daily.
    QStringList all = m_words;
    for (const QString& tag : m_tags)
        for (const QString& word : FullTextIndex::wordsOf(tag))
            if (!all.contains(word))
                all << word;
    return FullTextIndex::query(all);
}

ViewCondition LocationSearch::condition(const QString& schema) const
{
    if (isEmpty())
        return {};
    ViewCondition c;
    // The query is empty when neither words nor tags yield an indexable word; the tag and outcome
    // tests then decide alone.
    const QString query = matchQuery();
    if (!query.isEmpty())
        c = fullTextMatch(query);
    // The stored tags are in their one form, commas without blanks, so a whole tag is the name
    // between two commas of the folded field with a comma put at each end.
    const QString column =
        sqlIdentifier(StructureCheck::columnName(locationsLayout().fields[LocationField::Tags]));
    // The added commas stop partial hits: stored "a,bc" becomes ",a,bc,", which contains ",bc,"
    // but not ",b,". Each test adds one placeholder and one value, in the same order.
    QStringList held;
    for (const QString& tag : m_tags) {
        held << QStringLiteral("instr(',' || zfold(%1) || ',', ?) > 0").arg(column);
        c.values.push_back(QLatin1Char(',') + keyFold(tag) + QLatin1Char(','));
    }
    c.sql = held.join(QStringLiteral(" AND "));
    if (m_statuses.empty())
        return c;
    // The alternatives are bracketed because OR binds more loosely than the AND they are combined
    // with. Their values are appended in the order of their placeholders.
    ViewCondition anyStatus;
    for (LinkOutcome o : m_statuses) {
        const ViewCondition one = LinkResults::outcomeCondition(schema, o);
        anyStatus.sql += (anyStatus.sql.isEmpty() ? QStringLiteral("(") : QStringLiteral(" OR ")) + one.sql;
        anyStatus.values.insert(anyStatus.values.end(), one.values.begin(), one.values.end());
    }
    anyStatus.sql += QLatin1Char(')');
    return allOf(c, anyStatus);
}

} // namespace zendrel
