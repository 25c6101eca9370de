/*
 * Prepares a query tree for repeated use and tests records against it. compile() walks the query
 * recursively, resolves its fields and readies its constants once; matches() then evaluates the
 * tree, fetching values through the caller's reader. Constants are folded or made absolute at
 * compile time, values at each test, and both sides must be treated alike for the comparison to
 * hold.
 */
#include "engine/query/CompiledFilter.h"

#include "platform/TextField.h"

#include <cmath>

namespace zendrel {

namespace {

// Goes by position in the enumeration: an operator declared after IsLessThanOrEqualTo is not an
// ordering and keeps the trailing blanks of its constant.
bool isOrdering(QueryOperator op)
{
    return int(op) <= int(QueryOperator::IsLessThanOrEqualTo);
}

// A missing value is an empty text: QString's tests tell a null text from an empty one ("begins
// with" an empty text is false for it), where SQL and the data files do not.
QString textOf(const QVariant& v, const CompiledFilter& c)
{
    const QString t = v.isNull() ? QString() : v.toString();
    const QString out = c.foldsCase() ? keyFold(t) : t;
    return out.isNull() ? QStringLiteral("") : out;
}

double numberOf(const QVariant& v, const CompiledFilter& c)
{
    // A missing or unreadable value counts as 0, so it equals 0 and is "not checked".
    bool ok = false;
    const double d = v.isNull() ? 0.0 : v.toDouble(&ok);
    const double n = ok ? d : 0.0;
    return c.absolute() ? std::fabs(n) : n;
}

// Texts are ordered as SQLite's BINARY collation orders them: by their UTF-8 bytes.
int compareTexts(const QString& a, const QString& b)
{
    // QString's own order goes by UTF-16 units and differs beyond the basic plane: U+1F600 starts
    // with the unit D83D and sorts before U+FF5E there, but its first byte F0 puts it after EF in
    // UTF-8.
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return x < y ? -1 : (x == y ? 0 : 1);
}

bool ordered(QueryOperator op, int cmp)
{
    switch (op) {
    case QueryOperator::IsEqualTo:
        return cmp == 0;
    case QueryOperator::IsNotEqualTo:
        return cmp != 0;
    case QueryOperator::IsGreaterThan:
        return cmp > 0;
    case QueryOperator::IsLessThan:
        return cmp < 0;
    case QueryOperator::IsGreaterThanOrEqualTo:
        return cmp >= 0;
    case QueryOperator::IsLessThanOrEqualTo:
        return cmp <= 0;
    default:
        return false;
    }
}

bool evaluate(const CompiledFilter& c, const QueryValueReader& values)
{
    // Children are tried in order and the first deciding one ends the loop, so later fields may
    // not be read at all.
    if (c.group) {
        if (c.connector == Connector::And) {
            for (const CompiledFilter& child : c.children) {
                if (!evaluate(child, values))
                    return false;
            }
            return true;
        }
        for (const CompiledFilter& child : c.children) {
            if (evaluate(child, values))
                return true;
        }
        // An Or group without children matches every record, as an empty And group does.
        return c.children.empty();
    }
    const QVariant value = values(c.field);
    if (c.field.kind == FieldKind::Number) {
        const double n = numberOf(value, c);
        if (c.op == QueryOperator::IsChecked || c.op == QueryOperator::IsNotChecked)
            return (n != 0) == (c.op == QueryOperator::IsChecked);
        // Only the other field is converted here; a constant was made absolute by compile(). With
        // absolute values, -5 against the constant 3 compares as 5 with 3 and is greater.
        const double other = c.otherField ? numberOf(values(*c.otherField), c) : c.number;
        return ordered(c.op, n < other ? -1 : (n > other ? 1 : 0));
    }
    // A text field counts as checked when it holds anything but blanks.
    if (c.op == QueryOperator::IsChecked || c.op == QueryOperator::IsNotChecked)
        return !isBlank(value.isNull() ? QString() : value.toString()) == (c.op == QueryOperator::IsChecked);
    const QString t = textOf(value, c);
    const QString other =
        c.otherField ? textOf(values(*c.otherField), c) : (c.text.isNull() ? QStringLiteral("") : c.text);
    switch (c.op) {
    case QueryOperator::BeginsWith:
        return t.startsWith(other);
    case QueryOperator::DoesNotBeginWith:
        return !t.startsWith(other);
    case QueryOperator::Contains:
        return t.contains(other);
    case QueryOperator::DoesNotContain:
        return !t.contains(other);
    default:
        return ordered(c.op, compareTexts(t, other));
    }
}

} // namespace

CompiledFilter CompiledFilter::compile(const QueryNode& node, const QueryFieldList& fields)
{
    CompiledFilter c;
    if (node.isGroup()) {
        c.connector = node.connector;
        for (const QueryNode& child : node.children)
            c.children.push_back(compile(child, fields));
        return c;
    }
    const QueryCondition& q = node.condition;
    c.group = false;
    // The result of find() is dereferenced untested, which is why the query has to be valid for
    // `fields` beforehand.
    c.field = *fields.find(q.field);
    c.op = q.op;
    c.caseMatching = q.caseMatching;
    c.numberMatching = q.numberMatching;
    if (q.operand.kind == OperandKind::Field) {
        c.otherField = *fields.find(q.operand.text);
    } else if (c.field.kind == FieldKind::Number) {
        c.number = q.operand.text.toDouble();
        if (c.absolute())
            c.number = std::fabs(c.number);
    } else {
        // Trailing blanks matter to the pattern operators: Contains "a " asks for the blank too,
        // whereas IsEqualTo "a " compares with "a".
        c.text = isOrdering(q.op) ? withoutTrailingBlanks(q.operand.text) : q.operand.text;
        if (c.foldsCase())
            c.text = keyFold(c.text);
    }
    return c;
}

bool CompiledFilter::matches(const QueryValueReader& values) const
{
    return evaluate(*this, values);
}

} // namespace zendrel
