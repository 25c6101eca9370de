/*
 * Answers what each comparison needs and how it is written in a filter. The condition check uses
 * takesValue() and appliesTo() to accept or refuse a condition, so a new comparison has to be
 * considered in both as well as in spelling().
 */
#include "engine/query/QueryOperator.h"

namespace zendrel::QueryOperators {

bool takesValue(QueryOperator op)
{
    return op != QueryOperator::IsChecked && op != QueryOperator::IsNotChecked;
}

bool appliesTo(QueryOperator op, FieldKind kind)
{
    // Only the four comparisons that look inside a text are limited to text fields. The default
    // lets the rest through for either kind, including "is checked" and any comparison added
    // later.
    switch (op) {
    case QueryOperator::BeginsWith:
    case QueryOperator::Contains:
    case QueryOperator::DoesNotBeginWith:
    case QueryOperator::DoesNotContain:
        return kind == FieldKind::Text;
    default:
        return true;
    }
}

QString spelling(QueryOperator op)
{
    switch (op) {
    case QueryOperator::IsEqualTo:
        return QStringLiteral("=");
    case QueryOperator::IsNotEqualTo:
        return QStringLiteral("<>");
    case QueryOperator::IsGreaterThan:
        return QStringLiteral(">");
    case QueryOperator::IsLessThan:
        return QStringLiteral("<");
    case QueryOperator::IsGreaterThanOrEqualTo:
        return QStringLiteral(">=");
    case QueryOperator::IsLessThanOrEqualTo:
        return QStringLiteral("<=");
    case QueryOperator::BeginsWith:
        return QStringLiteral("begins with");
    case QueryOperator::Contains:
        return QStringLiteral("contains");
    case QueryOperator::DoesNotBeginWith:
        return QStringLiteral("not begins with");
    case QueryOperator::DoesNotContain:
        return QStringLiteral("not contains");
    case QueryOperator::IsChecked:
        return QStringLiteral("is checked");
    case QueryOperator::IsNotChecked:
        return QStringLiteral("is not checked");
    }
    // Reached only by a value outside the enumeration, which gets an empty spelling.
    return {};
}

} // namespace zendrel::QueryOperators
