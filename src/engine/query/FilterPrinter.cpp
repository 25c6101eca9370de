/*
 * Turns a query tree back into filter text by walking it recursively: a group joins its printed
 * children, and a condition is spelled out from its parts. Constants are quoted by the parser's
 * own number test and doubled-quote rule, so the two must change together. canonical runs the
 * parser and then the printer.
 */
#include "engine/query/FilterPrinter.h"

#include "engine/query/FilterParser.h"

#include <QStringList>

namespace zendrel::FilterPrinter {

namespace {

QString printNode(const QueryNode& node)
{
    if (!node.isGroup())
        return printCondition(node.condition);
    QStringList parts;
    for (const QueryNode& child : node.children) {
        // AND binds tighter in the parser, so (a = 1 OR b = 2) AND c = 3 without its parentheses
        // would be read as a = 1 OR (b = 2 AND c = 3).
        const bool bracketed =
            child.isGroup() && node.connector == Connector::And && child.connector == Connector::Or;
        parts << (bracketed ? QLatin1Char('(') + printNode(child) + QLatin1Char(')') : printNode(child));
    }
    return parts.join(node.connector == Connector::And ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
}

} // namespace

QString print(const QueryNode& query)
{
    return query.isEmpty() ? QString() : printNode(query);
}

QString canonical(const QString& filter)
{
    const FilterParseResult parsed = FilterParser::parse(filter);
    return parsed.ok() ? print(parsed.query) : filter;
}

QString printConstant(const QString& value)
{
    // -12.5 stays bare; 12a and the empty text are quoted.
    if (FilterParser::isNumber(value))
        return value;
    QString quoted = value;
    // Done before the outer quotes are added, or those would be doubled too: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString printCondition(const QueryCondition& condition)
{
    QString text = condition.field + QLatin1Char(' ') + QueryOperators::spelling(condition.op);
    if (QueryOperators::takesValue(condition.op)) {
        text += QLatin1Char(' ');
        text += condition.operand.kind == OperandKind::Field ? condition.operand.text
                                                             : printConstant(condition.operand.text);
    }
    QStringList options;
    if (condition.caseMatching == CaseMatching::CaseSensitive)
        options << QStringLiteral("case sensitive");
    if (condition.numberMatching == NumberMatching::AbsoluteValues)
        options << QStringLiteral("absolute values");
    if (!options.isEmpty())
        text += QStringLiteral(" [") + options.join(QStringLiteral(", ")) + QLatin1Char(']');
    return text;
}

} // namespace zendrel::FilterPrinter
