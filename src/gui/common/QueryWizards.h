#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zendrel {

class QueryFieldList;

enum class QueryWizardResult
{
    Confirmed,
    Cancelled
};

// The query wizard as a browse calls it: opened modal to `caller` on `filter` over `fields`; `finished`
// receives how it ended and the filter it hands back (the one it was given, when cancelled).
class QueryWizards
{
public:
    using Finished = std::function<void(QueryWizardResult result, const QString& filter)>;

    virtual ~QueryWizards() = default;
    virtual void openWizard(const QueryFieldList& fields, const QString& filter, QWidget* caller,
                            Finished finished) = 0;
};

} // namespace zendrel
