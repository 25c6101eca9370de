#pragma once

#include "engine/query/QueryFieldList.h"

#include <array>

namespace zendrel {

// The twelve comparisons. Each one's value is also the index of its display text.
enum class QueryOperator : qint32
{
    IsEqualTo = 1,
    IsNotEqualTo = 2,
    IsGreaterThan = 3,
    IsLessThan = 4,
    IsGreaterThanOrEqualTo = 5,
    IsLessThanOrEqualTo = 6,
    BeginsWith = 7,
    Contains = 8,
    DoesNotBeginWith = 9,
    DoesNotContain = 10,
    IsChecked = 11,
    IsNotChecked = 12,
};

namespace QueryOperators {

// In the order in which the wizard offers them.
inline constexpr std::array<QueryOperator, 12> kAll{
    QueryOperator::IsEqualTo,
    QueryOperator::IsNotEqualTo,
    QueryOperator::IsGreaterThan,
    QueryOperator::IsLessThan,
    QueryOperator::IsGreaterThanOrEqualTo,
    QueryOperator::IsLessThanOrEqualTo,
    QueryOperator::BeginsWith,
    QueryOperator::DoesNotBeginWith,
    QueryOperator::Contains,
    QueryOperator::DoesNotContain,
    QueryOperator::IsChecked,
    QueryOperator::IsNotChecked,
};

// Whether the comparison takes a value (all but "is checked" and "is not checked").
bool takesValue(QueryOperator op);
// Whether a field of that kind can be compared so: a number neither begins with nor contains.
bool appliesTo(QueryOperator op, FieldKind kind);
// How the filter language writes it: "=", "begins with", "is not checked", ...
QString spelling(QueryOperator op);

} // namespace QueryOperators

} // namespace zendrel
