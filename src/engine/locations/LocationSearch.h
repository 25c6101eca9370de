#pragma once

#include "database/KeyedView.h"

#include <QStringList>

namespace zendrel {

// What the user typed to find locations: the words it holds, each of which must begin a word of the
// location, description, keyword, category or site information. The words are cut the way the
// full-text index cuts the fields, so "github.com" asks for "github" and "com".
class LocationSearch
{
public:
    explicit LocationSearch(const QString& typed);

    const QStringList& words() const { return m_words; }
    bool isEmpty() const { return m_words.isEmpty(); }
    // The words as an FTS5 query: every word a quoted prefix, all of them required.
    QString matchQuery() const;
    // The condition on the locations file; empty when nothing was typed.
    ViewCondition condition() const;

private:
    QStringList m_words;
};

} // namespace zendrel
