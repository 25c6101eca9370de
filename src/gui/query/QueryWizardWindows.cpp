/*
 * Creates a QueryWizardWindow with the caller as parent, on the builder and message service given
 * to the constructor, and passes its result on to a callback.
 */
#include "gui/query/QueryWizardWindows.h"

#include "gui/query/QueryWizardWindow.h"

namespace zendrel {

QueryWizardWindows::QueryWizardWindows(QueryBuilder& builder, MessageService& messages)
    : m_builder(builder), m_messages(messages)
{
}

void QueryWizardWindows::openWizard(const QueryFieldList& fields, const QString& filter, QWidget* caller,
                                    Finished finished)
{
    auto* wizard = new QueryWizardWindow(m_builder, fields, m_messages, filter, caller);
    // Connected before start() so that no result can be missed; with the caller as context, Qt
    // drops the callback if the caller is destroyed first.
    QObject::connect(wizard, &QueryWizardWindow::queryFinished, caller,
                     [finished](QueryWizardResult result, const QString& text) { finished(result, text); });
    wizard->start();
}

} // namespace zendrel
