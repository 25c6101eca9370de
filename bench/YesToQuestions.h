#pragma once

#include "platform/MessageService.h"

#include <QString>

#include <cstdio>

namespace zendrel::bench {

// The message service of a benchmark's program side: a question is answered Yes and anything else OK,
// as a user who lets the run go on would. Each message shown is counted and, where asked, printed on
// standard error so that a failing side says why.
class YesToQuestions : public MessageService
{
public:
    enum class Shown
    {
        Counted,
        Printed
    };
    explicit YesToQuestions(Shown shown = Shown::Counted) : m_print(shown == Shown::Printed) {}

    MessageAnswer show(MessageLevel level, const QString& caption, const QString& text) override
    {
        ++shown;
        if (m_print)
            std::fprintf(stderr, "message: %s: %s\n", qPrintable(caption), qPrintable(text));
        return level == MessageLevel::Question ? MessageAnswer::Yes : MessageAnswer::Ok;
    }

    int shown = 0;

private:
    bool m_print;
};

} // namespace zendrel::bench
