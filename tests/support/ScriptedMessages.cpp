/*
 * Records each message before answering it, and takes scripted answers in the order they were
 * queued.
 */
#include "ScriptedMessages.h"

namespace zendrel::test {

MessageAnswer ScriptedMessages::show(MessageLevel level, const QString& caption, const QString& text)
{
    m_shown.push_back({level, caption, text});
    // Returns before the queue is touched, so a plain notice never uses up an answer meant for a
    // later question.
    if (!isQuestion(level))
        return MessageAnswer::Ok;
    if (m_answers.empty())
        return MessageAnswer::No;
    const MessageAnswer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

QStringList ScriptedMessages::captions() const
{
    QStringList out;
    for (const Shown& s : m_shown)
        out << s.caption;
    return out;
}

} // namespace zendrel::test
