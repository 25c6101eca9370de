#pragma once

#include "engine/query/QueryDisplayTexts.h"
#include "engine/query/SavedQueryStore.h"

namespace zendrel {

// The query builder that the windows share: the texts it shows, handed in once at start, and the
// saved queries of every procedure. One object lives as long as the program; windows are handed it.
//
// How a window uses it:
//   QueryFieldList fields;               // per window
//   fields.add({...});                   // the fields a query may use: None, or what is wrong
//   fields.setProcedure("BROWSEZENDRL"); // whose saved queries the wizard offers
//   QueryWizardWindow (gui/query)        // the wizard: edits a filter text
//   QueryFilter::fromText(filter, fields) // evaluate per record or compile to SQL ("navigate" and the
//                                         // list's filter)
class QueryBuilder
{
public:
    // Saved queries in SavedQueries.json in the settings folder.
    QueryBuilder();
    explicit QueryBuilder(const QString& savedQueriesPath);

    QueryDisplayTexts& texts() { return m_texts; }
    const QueryDisplayTexts& texts() const { return m_texts; }
    SavedQueryStore& savedQueries() { return m_savedQueries; }

private:
    QueryDisplayTexts m_texts;
    SavedQueryStore m_savedQueries;
};

} // namespace zendrel
