#pragma once

#include "engine/query/CompiledFilter.h"

#include <QVariantList>

namespace zendrel {

// A WHERE fragment with its values. The fragment holds only the caller's column expressions, SQL
// words and "?" placeholders; every value of the filter is in `parameters`, in placeholder order.
struct SqlFilter
{
    QString where;
    QVariantList parameters;
};

// The SQL expression that reads a field, for instance a column name; given by the caller, never
// taken from the filter text.
using QueryColumnExpressions = std::function<QString(const QueryField& field)>;

// Writes a compiled filter as SQL that selects the records the evaluator accepts. Letter case is
// folded by the SQL function zfold(text), which the record engine registers on its connections.
namespace FilterSql {

SqlFilter write(const CompiledFilter& filter, const QueryColumnExpressions& columns);

} // namespace FilterSql

} // namespace zendrel
