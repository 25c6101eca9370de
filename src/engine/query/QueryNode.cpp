/*
 * Builds query nodes and reduces a tree to normal form, working from the leaves upwards.
 */
#include "engine/query/QueryNode.h"

namespace zendrel {

QueryNode QueryNode::makeCondition(const QueryCondition& condition)
{
    QueryNode n;
    n.kind = Kind::Condition;
    n.condition = condition;
    return n;
}

QueryNode QueryNode::makeGroup(Connector connector, std::vector<QueryNode> children)
{
    QueryNode n;
    n.kind = Kind::Group;
    n.connector = connector;
    n.children = std::move(children);
    return n;
}

QueryNode normalized(QueryNode node)
{
    if (!node.isGroup())
        return node;
    std::vector<QueryNode> flat;
    for (QueryNode& child : node.children) {
        // The child is normalized first, so merging one level is enough, even when the child has
        // collapsed into something else. In A OR (a one-element AND group holding B OR C), the AND
        // group becomes B OR C and merges to give A OR B OR C.
        QueryNode c = normalized(std::move(child));
        if (c.isEmpty())
            continue;
        if (c.isGroup() && c.connector == node.connector) {
            for (QueryNode& grandchild : c.children)
                flat.push_back(std::move(grandchild));
        } else {
            flat.push_back(std::move(c));
        }
    }
    if (flat.empty())
        return QueryNode{};
    if (flat.size() == 1)
        return std::move(flat.front());
    node.children = std::move(flat);
    return node;
}

} // namespace zendrel
