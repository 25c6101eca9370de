#pragma once

#include <QString>

namespace zendrel {

// How a message is put to the user: a question with Yes and No (Yes the default, or No with
// QuestionDefaultNo), a notice with OK (with a warning sign, or plain: no icon at all), or a message
// after which the program ends.
enum class MessageLevel
{
    Question,
    QuestionDefaultNo,
    Notice,
    PlainNotice,
    EndProgram
};
enum class MessageAnswer
{
    Yes,
    No,
    Ok
};
// How the user answers: with the buttons of a message box, or not at all (the command line writes
// the message and goes on), so that a text asking for a button is left out.
enum class AnswerMedium
{
    Buttons,
    None
};

inline bool isQuestion(MessageLevel level)
{
    return level == MessageLevel::Question || level == MessageLevel::QuestionDefaultNo;
}

// Shows messages. The desktop program shows message boxes, the command line writes to standard error,
// tests answer from a script.
class MessageService
{
public:
    virtual ~MessageService() = default;
    virtual MessageAnswer show(MessageLevel level, const QString& caption, const QString& text) = 0;
    virtual AnswerMedium answerMedium() const { return AnswerMedium::Buttons; }
};

// Writes "caption: text" on standard error. Questions are answered by `questionAnswer` (No unless the
// command was told otherwise).
class StandardErrorMessages : public MessageService
{
public:
    explicit StandardErrorMessages(MessageAnswer questionAnswer = MessageAnswer::No);
    MessageAnswer show(MessageLevel level, const QString& caption, const QString& text) override;
    AnswerMedium answerMedium() const override { return AnswerMedium::None; }

private:
    MessageAnswer m_questionAnswer;
};

} // namespace zendrel
