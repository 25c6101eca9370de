/*
 * Holds one query tree and edits it in place, with a path of child indexes naming the element
 * concerned. add() and change() both put the condition through accepts(), which checks it against
 * m_fields, and find its place with nodeAt(). remove() needs only a path and normalizes the tree
 * afterwards, so a path kept from before an edit may lead elsewhere or nowhere.
 */
#include "engine/query/QueryEditor.h"

#include "engine/query/FilterParser.h"
#include "engine/query/FilterPrinter.h"
#include "engine/query/QueryFilter.h"

namespace zendrel {

QueryEditor::QueryEditor(QueryFieldList fields) : m_fields(std::move(fields)) {}

QueryEditor::LoadResult QueryEditor::load(const QString& text)
{
    const FilterParseResult parsed = FilterParser::parse(text);
    if (!parsed.ok()) {
        m_query = QueryNode{};
        return LoadResult::Unreadable;
    }
    m_query = parsed.query;
    return isValid() ? LoadResult::Loaded : LoadResult::NotValidForFields;
}

bool QueryEditor::replaceWith(const QString& text)
{
    const QueryFilter filter = QueryFilter::fromText(text, m_fields);
    if (!filter.isValid())
        return false;
    m_query = filter.query();
    return true;
}

// An empty query passes, since checkQuery() finds no condition in it to fault.
bool QueryEditor::isValid() const
{
    return QueryFilter::checkQuery(m_query, m_fields) == FilterError::None;
}

QString QueryEditor::text() const
{
    return FilterPrinter::print(m_query);
}

const QueryNode* QueryEditor::elementAt(const ElementPath& path) const
{
    // The walk starts at the whole query, so an empty path returns that, and {1, 0} returns the
    // first child of the second child. An index out of range, or a step below a condition, gives
    // nullptr.
    const QueryNode* n = &m_query;
    for (const int i : path) {
        if (!n->isGroup() || i < 0 || i >= int(n->children.size()))
            return nullptr;
        n = &n->children[std::size_t(i)];
    }
    return n;
}

QueryNode* QueryEditor::nodeAt(const ElementPath& path)
{
    return const_cast<QueryNode*>(std::as_const(*this).elementAt(path));
}

bool QueryEditor::accepts(QueryCondition& condition) const
{
    // checkCondition() answers UnexpectedText to an operand left on a comparison that takes none,
    // so it is cleared first. This alters the caller's condition, and the altered one is what
    // add() and change() store.
    if (!QueryOperators::takesValue(condition.op))
        condition.operand = {};
    return QueryFilter::checkCondition(condition, m_fields) == FilterError::None;
}

std::optional<ElementPath> QueryEditor::add(Connector connector, const ElementPath& beside,
                                            QueryCondition condition)
{
    if (!accepts(condition))
        return std::nullopt;
    QueryNode added = QueryNode::makeCondition(condition);
    // The first condition becomes the whole query: beside is not looked at, and the path returned
    // is empty.
    if (m_query.isEmpty()) {
        m_query = std::move(added);
        return ElementPath{};
    }
    QueryNode* target = nodeAt(beside);
    if (!target)
        return std::nullopt;
    if (target->isGroup() && target->connector == connector) {
        target->children.push_back(std::move(added));
        ElementPath path = beside;
        path.push_back(int(target->children.size()) - 1);
        return path;
    }
    // The parent needs no null check, because target was reached through it. With A AND B, adding
    // C with AND beside {0} gives A AND C AND B and returns {1}; B moves from {1} to {2}.
    if (!beside.empty()) {
        ElementPath parentPath(beside.begin(), beside.end() - 1);
        QueryNode* parent = nodeAt(parentPath);
        if (parent->connector == connector) {
            const int at = beside.back() + 1;
            parent->children.insert(parent->children.begin() + at, std::move(added));
            parentPath.push_back(at);
            return parentPath;
        }
    }
    *target = QueryNode::makeGroup(connector, {std::move(*target), std::move(added)});
    // The old element is now child 0 of the group that took its place. With A AND B, adding C with
    // OR beside {1} gives A AND (B OR C) and returns {1, 1}.
    ElementPath path = beside;
    path.push_back(1);
    return path;
}

std::optional<ElementPath> QueryEditor::change(const ElementPath& path, QueryCondition condition)
{
    QueryNode* target = nodeAt(path);
    if (!target || target->isGroup() || !accepts(condition))
        return std::nullopt;
    target->condition = condition;
    return path;
}

bool QueryEditor::remove(const ElementPath& path)
{
    if (!nodeAt(path))
        return false;
    if (path.empty()) {
        m_query = QueryNode{};
        return true;
    }
    // A group left with one element gives way to that element in normalized(). Removing {1, 1}
    // from A AND (B OR C) leaves A AND B, and B moves from {1, 0} to {1}.
    QueryNode* parent = nodeAt(ElementPath(path.begin(), path.end() - 1));
    parent->children.erase(parent->children.begin() + path.back());
    m_query = normalized(std::move(m_query));
    return true;
}

QString QueryEditor::describe(const QueryCondition& condition, const QueryDisplayTexts& texts) const
{
    auto shownName = [this](const QString& name) {
        const QueryField* f = m_fields.find(name);
        return f ? f->displayName : name;
    };
    const QueryField* field = m_fields.find(condition.field);
    QString text = shownName(condition.field) + QLatin1Char(' ') + texts.text(qint32(condition.op));
    if (QueryOperators::takesValue(condition.op)) {
        text += QLatin1Char(' ');
        // A constant is quoted unless its field is a number. When the field is not in the list,
        // the constant itself decides: one that reads as a number stays bare.
        if (condition.operand.kind == OperandKind::Field)
            text += shownName(condition.operand.text);
        else if (field ? field->kind == FieldKind::Number : FilterParser::isNumber(condition.operand.text))
            text += condition.operand.text;
        else
            text += QLatin1Char('"') + condition.operand.text + QLatin1Char('"');
    }
    if (condition.caseMatching == CaseMatching::CaseSensitive)
        text += QStringLiteral(" (") + texts.text(QueryText::CaseSensitive) + QLatin1Char(')');
    if (condition.numberMatching == NumberMatching::AbsoluteValues)
        text += QStringLiteral(" (") + texts.text(QueryText::AbsoluteValues) + QLatin1Char(')');
    return text;
}

} // namespace zendrel
