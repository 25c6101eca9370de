#pragma once

#include "engine/query/QueryOperator.h"

#include <QString>

#include <vector>

namespace zendrel {

enum class CaseMatching
{
    IgnoreCase,
    CaseSensitive
};
enum class NumberMatching
{
    Signed,
    AbsoluteValues
};
enum class OperandKind
{
    None,
    Constant,
    Field
};
enum class Connector
{
    And,
    Or
};

// What a field is compared with: a constant as it was typed, or another field by name.
struct QueryOperand
{
    OperandKind kind = OperandKind::None;
    QString text;

    bool operator==(const QueryOperand&) const = default;
};

// One element of a query: a field, a comparison and (unless the comparison takes none) its operand.
struct QueryCondition
{
    QString field;
    QueryOperator op = QueryOperator::IsEqualTo;
    QueryOperand operand;
    CaseMatching caseMatching = CaseMatching::IgnoreCase;
    NumberMatching numberMatching = NumberMatching::Signed;

    bool operator==(const QueryCondition&) const = default;
};

// A query: a condition, or a group of elements joined by one connector. An empty group is the empty
// query, which every record satisfies. In normal form no group holds a group of its own connector and
// every group below the top holds at least two elements.
struct QueryNode
{
    enum class Kind
    {
        Condition,
        Group
    };

    Kind kind = Kind::Group;
    Connector connector = Connector::And;
    std::vector<QueryNode> children; // a group's elements
    QueryCondition condition;        // a condition's content

    static QueryNode makeCondition(const QueryCondition& condition);
    static QueryNode makeGroup(Connector connector, std::vector<QueryNode> children);

    bool isGroup() const { return kind == Kind::Group; }
    bool isEmpty() const { return isGroup() && children.empty(); }
    bool operator==(const QueryNode&) const = default;
};

// Brings a tree into normal form: nested groups of one connector merged, groups of one element replaced
// by that element, empty groups dropped.
QueryNode normalized(QueryNode node);

} // namespace zendrel
