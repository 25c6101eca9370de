#pragma once

#include "engine/query/QueryNode.h"

namespace zendrel {

// Writes a query in the filter language, in the form that FilterParser reads back to the same query:
// words in lower case, AND and OR in capitals, parentheses only around an OR group inside an AND
// group, values quoted unless they are numbers, options in brackets after the value.
namespace FilterPrinter {

QString print(const QueryNode& query);
// A filter text in the printed form, so that two writings of one query compare equal; a text that
// cannot be read is returned as it is.
QString canonical(const QString& filter);
QString printCondition(const QueryCondition& condition);
// A constant as the language writes it: a number as it stands, any other text quoted.
QString printConstant(const QString& value);

} // namespace FilterPrinter

} // namespace zendrel
