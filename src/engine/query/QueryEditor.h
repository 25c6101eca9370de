#pragma once

#include "engine/query/QueryDisplayTexts.h"
#include "engine/query/QueryFieldList.h"
#include "engine/query/QueryNode.h"

#include <optional>
#include <vector>

namespace zendrel {

// Where an element sits in a query: the index of each group's child on the way down; empty for the
// whole query.
using ElementPath = std::vector<int>;

// The query that the wizard builds, one element at a time. A new element joins the element chosen
// (or the whole query) with AND or OR: joining a group of the same connector adds it to that group,
// joining a condition inside such a group adds it beside the condition, anything else makes a new
// group of the two. The query stays in normal form.
class QueryEditor
{
public:
    enum class LoadResult
    {
        Loaded,
        Unreadable,
        NotValidForFields
    };

    explicit QueryEditor(QueryFieldList fields);

    // Takes a filter text. Unreadable leaves the query empty; NotValidForFields keeps the query so
    // that the user can correct it.
    LoadResult load(const QString& text);
    // A filter typed by hand: only a text that is valid for the fields replaces the query.
    bool replaceWith(const QString& text);

    const QueryFieldList& fields() const { return m_fields; }
    const QueryNode& query() const { return m_query; }
    bool isEmpty() const { return m_query.isEmpty(); }
    bool isValid() const;
    QString text() const;
    const QueryNode* elementAt(const ElementPath& path) const;

    // Each returns the path of the condition added or changed, or nothing when the condition is not
    // valid for the fields or the path leads nowhere.
    std::optional<ElementPath> add(Connector connector, const ElementPath& beside, QueryCondition condition);
    std::optional<ElementPath> change(const ElementPath& path, QueryCondition condition);
    bool remove(const ElementPath& path);

    // A condition as the wizard lists it: display names and the operator's own text.
    QString describe(const QueryCondition& condition, const QueryDisplayTexts& texts) const;

private:
    QueryNode* nodeAt(const ElementPath& path);
    bool accepts(QueryCondition& condition) const;

    QueryFieldList m_fields;
    QueryNode m_query;
};

} // namespace zendrel
