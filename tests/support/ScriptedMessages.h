#pragma once

#include "platform/MessageService.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace zendrel::test {

// Answers messages from a script and records what was shown. Questions without a scripted answer
// are answered No.
class ScriptedMessages : public MessageService
{
public:
    struct Shown
    {
        MessageLevel level;
        QString caption;
        QString text;
    };

    void answerNext(MessageAnswer answer) { m_answers.push_back(answer); }
    MessageAnswer show(MessageLevel level, const QString& caption, const QString& text) override;

    const std::vector<Shown>& shown() const { return m_shown; }
    QStringList captions() const;
    void clear()
    {
        m_shown.clear();
        m_answers.clear();
    }

private:
    std::deque<MessageAnswer> m_answers;
    std::vector<Shown> m_shown;
};

} // namespace zendrel::test
