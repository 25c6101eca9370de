/*
 * Puts the error text of an export to the user as a question and turns the answer into the run's
 * next step.
 */
#include "gui/export/ExportErrorQuestion.h"

#include "platform/MessageService.h"

namespace zendrel {

ExportErrorQuestion::ExportErrorQuestion(MessageService& messages) : m_messages(messages) {}

StopChoice ExportErrorQuestion::stop(const QString& text)
{
    const MessageAnswer answer = m_messages.show(
        MessageLevel::Question, QStringLiteral("Export Error"),
        text + QStringLiteral("\n\nDo you want to go on with the export? No ends the program."));
    // Only No ends the program; any other answer goes on.
    return answer == MessageAnswer::No ? StopChoice::EndProgram : StopChoice::GoOn;
}

} // namespace zendrel
