#pragma once

#include "database/KeyedView.h"
#include "engine/links/LinkOutcome.h"

#include <QStringList>

#include <vector>

namespace zendrel {

// What the user typed to find locations: the words it holds, each of which must begin a word of the
// location, description, keyword, category or site information, and "status:" followed by a link
// check's outcome (status:gone), which keeps the locations whose last check found it (any of several).
// A word is a run of letters, digits and marks, the way the full-text index cuts the fields, so
// "github.com" asks for "github" and "com".
class LocationSearch
{
public:
    explicit LocationSearch(const QString& typed);

    const QStringList& words() const { return m_words; }
    const std::vector<LinkOutcome>& statuses() const { return m_statuses; }
    bool isEmpty() const { return m_words.isEmpty() && m_statuses.empty(); }
    // The words as an FTS5 query: every word a quoted prefix, all of them required.
    QString matchQuery() const;
    // The condition on the locations file open under `schema`; empty when nothing was typed.
    ViewCondition condition(const QString& schema) const;

private:
    QStringList m_words;
    std::vector<LinkOutcome> m_statuses;
};

} // namespace zendrel
