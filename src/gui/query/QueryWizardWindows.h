#pragma once

#include "gui/common/QueryWizards.h"

namespace zendrel {

class MessageService;
class QueryBuilder;

// The query wizard as the program opens it: a QueryWizardWindow on the program's query builder,
// freeing itself when it has closed.
class QueryWizardWindows : public QueryWizards
{
public:
    QueryWizardWindows(QueryBuilder& builder, MessageService& messages);

    void openWizard(const QueryFieldList& fields, const QString& filter, QWidget* caller,
                    Finished finished) override;

private:
    QueryBuilder& m_builder;
    MessageService& m_messages;
};

} // namespace zendrel
