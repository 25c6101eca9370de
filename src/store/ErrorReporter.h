#pragma once

#include "platform/MessageService.h"
#include "store/ErrorTable.h"

#include <QString>

#include <functional>
#include <vector>

namespace zendrel {

// What a caller puts into a message's placeholders.
struct MessageArgs
{
    QString file;      // %File: the data file's name as opened ("URL_C")
    QString field;     // %Field
    QString message;   // %Message
    int errorCode = 0; // %ErrorCode
    QString errorText; // %ErrorText: the error's description followed by its number in parentheses
};

struct ShownMessage
{
    Message message = Message::RecordRetrievalError;
    QString caption;
    QString text;
    MessageAnswer answer = MessageAnswer::Ok;
};

// Whether a message of the levels that end the program does so (its level), or is shown as a notice
// for a failure that the user can mend and try again.
enum class ReportEnding
{
    ByLevel,
    Never
};

// Shows the numbered messages of the error table through a message service and keeps a history of
// what it showed. A message of the levels that end the program calls the end-of-program handler once
// the user has read it; the desktop program quits there, the command line exits.
class ErrorReporter
{
public:
    explicit ErrorReporter(MessageService& messages);

    MessageAnswer report(Message message, const MessageArgs& args = {},
                         ReportEnding ending = ReportEnding::ByLevel);
    // The caption and the text with its placeholders filled, as report() would show them.
    QString caption(Message message) const;
    QString text(Message message, const MessageArgs& args, ReportEnding ending = ReportEnding::ByLevel) const;

    void setMessageService(MessageService& messages) { m_messages = &messages; }
    MessageService& messageService() const { return *m_messages; }
    void setEndProgramHandler(std::function<void()> handler) { m_endProgram = std::move(handler); }
    bool endRequested() const { return m_endRequested; }
    const std::vector<ShownMessage>& history() const { return m_history; }
    void clearHistory() { m_history.clear(); }

private:
    MessageService* m_messages;
    std::function<void()> m_endProgram;
    bool m_endRequested = false;
    std::vector<ShownMessage> m_history;
};

} // namespace zendrel
