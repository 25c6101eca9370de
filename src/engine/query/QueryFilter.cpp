/*
 * Turns a filter text or a query tree into a checked and compiled filter. fromText() parses and
 * hands the tree to fromQuery(), which normalizes it, checks it and compiles it only when no error
 * was found. m_compiled is therefore null exactly when m_error is set, and matches() and toSql()
 * rely on that to let nothing through an invalid filter.
 */
#include "engine/query/QueryFilter.h"

#include "engine/query/FilterParser.h"

namespace zendrel {

// The default filter is valid and empty, so it needs a compiled form too; without one, matches()
// would refuse every record.
QueryFilter::QueryFilter() : m_compiled(std::make_shared<CompiledFilter>()) {}

QueryFilter QueryFilter::fromText(const QString& text, const QueryFieldList& fields)
{
    const FilterParseResult parsed = FilterParser::parse(text);
    if (!parsed.ok()) {
        QueryFilter f;
        f.m_error = parsed.error;
        f.m_errorPosition = parsed.position;
        f.m_compiled.reset();
        return f;
    }
    return fromQuery(parsed.query, fields);
}

QueryFilter QueryFilter::fromQuery(const QueryNode& query, const QueryFieldList& fields)
{
    QueryFilter f;
    f.m_query = normalized(query);
    f.m_error = checkQuery(f.m_query, fields);
    if (f.isValid())
        f.m_compiled = std::make_shared<CompiledFilter>(CompiledFilter::compile(f.m_query, fields));
    else
        f.m_compiled.reset();
    return f;
}

FilterError QueryFilter::checkCondition(const QueryCondition& condition, const QueryFieldList& fields)
{
    // The field comes first because the later checks depend on its kind. Their order decides which
    // error is reported when a condition has several faults.
    const QueryField* field = fields.find(condition.field);
    if (!field)
        return FilterError::UnknownField;
    if (!QueryOperators::appliesTo(condition.op, field->kind))
        return FilterError::OperatorNotForField;
    if (field->kind == FieldKind::Number && condition.caseMatching == CaseMatching::CaseSensitive)
        return FilterError::OptionNotForField;
    if (field->kind == FieldKind::Text && condition.numberMatching == NumberMatching::AbsoluteValues)
        return FilterError::OptionNotForField;
    if (!QueryOperators::takesValue(condition.op))
        return condition.operand.kind == OperandKind::None ? FilterError::None : FilterError::UnexpectedText;
    switch (condition.operand.kind) {
    case OperandKind::None:
        return FilterError::MissingValue;
    case OperandKind::Field: {
        const QueryField* other = fields.find(condition.operand.text);
        if (!other)
            return FilterError::UnknownField;
        // Two fields can be compared only when both are text or both are numbers.
        return other->kind == field->kind ? FilterError::None : FilterError::FieldKindMismatch;
    }
    case OperandKind::Constant:
        if (field->kind == FieldKind::Number && !FilterParser::isNumber(condition.operand.text))
            return FilterError::NotANumber;
        return FilterError::None;
    }
    return FilterError::None;
}

FilterError QueryFilter::checkQuery(const QueryNode& query, const QueryFieldList& fields)
{
    if (!query.isGroup())
        return checkCondition(query.condition, fields);
    // The first fault found, going depth first from left to right, is the one returned. A group
    // without children has none, which makes the empty query valid.
    for (const QueryNode& child : query.children) {
        if (const FilterError e = checkQuery(child, fields); e != FilterError::None)
            return e;
    }
    return FilterError::None;
}

bool QueryFilter::isEmpty() const
{
    // After a parse error m_query is still the default empty group, so isValid() is needed to tell
    // a broken filter from an empty one.
    return isValid() && m_query.isEmpty();
}

bool QueryFilter::matches(const QueryValueReader& values) const
{
    return m_compiled && m_compiled->matches(values);
}

SqlFilter QueryFilter::toSql(const QueryColumnExpressions& columns) const
{
    SqlFilter out;
    if (!m_compiled) {
        // A constant false condition selects no rows, in step with matches() returning false.
        out.where = QStringLiteral("0");
        return out;
    }
    return FilterSql::write(*m_compiled, columns);
}

} // namespace zendrel
