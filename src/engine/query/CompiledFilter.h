#pragma once

#include "engine/query/QueryFieldList.h"
#include "engine/query/QueryNode.h"

#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace zendrel {

// A field's value in the record at hand (text for text fields, a number for the number field).
using QueryValueReader = std::function<QVariant(const QueryField& field)>;

// A query checked against its fields, with every field resolved and every constant made ready to
// compare (trailing blanks cut for the orderings, letter case folded unless it counts, numbers read).
// The evaluator below and FilterSql both work on this form, so that they apply the same rules.
struct CompiledFilter
{
    bool group = true;
    Connector connector = Connector::And;
    std::vector<CompiledFilter> children;

    QueryField field;
    std::optional<QueryField> otherField; // set when the operand is a field
    QueryOperator op = QueryOperator::IsEqualTo;
    CaseMatching caseMatching = CaseMatching::IgnoreCase;
    NumberMatching numberMatching = NumberMatching::Signed;
    QString text;      // a text constant, ready to compare
    double number = 0; // a number constant, ready to compare

    bool foldsCase() const { return caseMatching == CaseMatching::IgnoreCase; }
    bool absolute() const { return numberMatching == NumberMatching::AbsoluteValues; }

    // `query` must be valid for `fields` (QueryFilter::checkQuery).
    static CompiledFilter compile(const QueryNode& query, const QueryFieldList& fields);
    bool matches(const QueryValueReader& values) const;
};

} // namespace zendrel
