/*
 * Puts messages out on standard error as UTF-8 and returns without waiting for input: a question
 * gets the preset answer, any other level gets Ok.
 */
#include "platform/MessageService.h"

#include <cstdio>

namespace zendrel {

StandardErrorMessages::StandardErrorMessages(MessageAnswer questionAnswer) : m_questionAnswer(questionAnswer)
{
}

MessageAnswer StandardErrorMessages::show(MessageLevel level, const QString& caption, const QString& text)
{
    const QByteArray line = (caption + QStringLiteral(": ") + text + QLatin1Char('\n')).toUtf8();
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    std::fflush(stderr);
    return isQuestion(level) ? m_questionAnswer : MessageAnswer::Ok;
}

} // namespace zendrel
