#pragma once

#include "engine/query/QueryDisplayTexts.h"

#include <QStringView>

#include <span>

namespace zendrel {

struct QueryBuilderText
{
    qint32 index;
    QStringView text;
};

// The texts the query builder shows: operator names, message captions and texts (a vertical bar
// marks a line break), fonts, and the captions and buttons of the wizard and the saved queries
// windows. Kept here and nowhere else.
namespace QueryBuilderTexts {

// The 124 texts in the order in which they are handed over.
std::span<const QueryBuilderText> table();

// Hands every text to the query builder, once at start, in the order of the table.
void handTo(QueryDisplayTexts& queryBuilder);

} // namespace QueryBuilderTexts

} // namespace zendrel
