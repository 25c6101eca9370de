#pragma once

#include "engine/query/CompiledFilter.h"
#include "engine/query/FilterError.h"
#include "engine/query/FilterSql.h"

#include <memory>

namespace zendrel {

// A filter checked against a field list, ready to be evaluated record by record or compiled to SQL;
// both give the same answer for the same record. Text fields compare without regard to letter case
// unless the condition says "case sensitive"; the number field compares as a number, by magnitude
// when the condition says "absolute values". Trailing blanks of a value compared by =, <>, <, >, <=
// or >= are ignored, as the data files keep none. An empty filter lets every record through; an
// invalid one none.
class QueryFilter
{
public:
    QueryFilter();
    static QueryFilter fromText(const QString& text, const QueryFieldList& fields);
    static QueryFilter fromQuery(const QueryNode& query, const QueryFieldList& fields);

    // Whether one condition can be used with these fields.
    static FilterError checkCondition(const QueryCondition& condition, const QueryFieldList& fields);
    static FilterError checkQuery(const QueryNode& query, const QueryFieldList& fields);

    bool isValid() const { return m_error == FilterError::None; }
    FilterError error() const { return m_error; }
    int errorPosition() const { return m_errorPosition; } // in the text; -1 for faults against the fields
    bool isEmpty() const;
    const QueryNode& query() const { return m_query; }

    bool matches(const QueryValueReader& values) const;
    SqlFilter toSql(const QueryColumnExpressions& columns) const;

private:
    QueryNode m_query;
    FilterError m_error = FilterError::None;
    int m_errorPosition = -1;
    std::shared_ptr<const CompiledFilter> m_compiled;
};

} // namespace zendrel
