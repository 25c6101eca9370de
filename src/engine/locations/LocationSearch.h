#pragma once

#include "database/KeyedView.h"
#include "engine/links/LinkOutcome.h"

#include <QStringList>

namespace zendrel {

// What the user typed to find locations: the words it holds, each of which must begin a word of the
// location, description, keyword, category, site information or tags, and the tags it names. The
// words are cut the way the full-text index cuts the fields, so "github.com" asks for "github" and
// "com". "tag:NAME" (NAME up to the next blank, or "tag:\"two words\"") asks for a location whose tags
// hold NAME whole, letter case ignored; "tag:a,b" for both tags. "status:" followed by a link check's
// outcome (status:gone) keeps the locations whose last check found it (any of several).
class LocationSearch
{
public:
    explicit LocationSearch(const QString& typed);

    const QStringList& words() const { return m_words; }
    const QStringList& tags() const { return m_tags; }
    const std::vector<LinkOutcome>& statuses() const { return m_statuses; }
    bool isEmpty() const { return m_words.isEmpty() && m_tags.isEmpty() && m_statuses.empty(); }
    // The words, and the words of the tags, as an FTS5 query: every word a quoted prefix, all of them
    // required. The tags' words narrow the records through the index before their tags are compared.
    QString matchQuery() const;
    // The condition on the locations file open under `schema`; empty when nothing was typed.
    ViewCondition condition(const QString& schema) const;

private:
    QStringList m_words;
    QStringList m_tags;
    std::vector<LinkOutcome> m_statuses;
};

} // namespace zendrel
