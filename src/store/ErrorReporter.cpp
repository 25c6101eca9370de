/*
 * Turns a message number and the caller's values into a caption and a text, shows them, and
 * records the answer. The level in the error table decides whether the user is asked, told, or
 * told that the program ends, and in the last case the handler runs after the answer is in the
 * history.
 */
#include "store/ErrorReporter.h"

#include "store/ErrorTable.h"

namespace zendrel {

ErrorReporter::ErrorReporter(MessageService& messages) : m_messages(&messages) {}

QString ErrorReporter::caption(Message message) const
{
    const ErrorEntry* e = findError(message);
    return e ? e->caption : QStringLiteral("Error");
}

QString ErrorReporter::text(Message message, const MessageArgs& args, ReportEnding ending) const
{
    const ErrorEntry* e = findError(message);
    if (!e)
        return QStringLiteral("Unknown error %1.").arg(int(message));
    QString t = e->text;
    // One pass over the text, so that a placeholder inside a caller's value is left as it is.
    QString out;
    out.reserve(t.size() + 64);
    for (qsizetype i = 0; i < t.size();) {
        struct Placeholder
        {
            QLatin1String name;
            QString value;
        };
        // No name here is the beginning of another, so their order does not matter. "creating
        // %File." with the file URL_C becomes "creating URL_C."
        const Placeholder placeholders[] = {
            {QLatin1String("%File"), args.file},
            {QLatin1String("%Field"), args.field},
            {QLatin1String("%Message"), args.message},
            {QLatin1String("%ErrorCode"), QString::number(args.errorCode)},
            {QLatin1String("%ErrorText"), args.errorText},
        };
        bool replaced = false;
        if (t.at(i) == QLatin1Char('%')) {
            for (const Placeholder& p : placeholders) {
                if (QStringView(t).mid(i).startsWith(p.name)) {
                    out += p.value;
                    i += p.name.size();
                    replaced = true;
                    break;
                }
            }
        }
        // A percent sign that starts no known name is copied like any other character.
        if (!replaced)
            out += t.at(i++);
    }
    if ((e->level == 2 || e->level == 3) && ending == ReportEnding::ByLevel &&
        m_messages->answerMedium() == AnswerMedium::Buttons)
        out += QStringLiteral("  Press OK to end this application");
    return out;
}

MessageAnswer ErrorReporter::report(Message message, const MessageArgs& args, ReportEnding ending)
{
    const ErrorEntry* e = findError(message);
    // A number that is not in the table is shown as a plain notice and never ends the program.
    const int level = e ? e->level : 5;
    const bool ends = (level == 2 || level == 3) && ending == ReportEnding::ByLevel;
    const MessageLevel shown = level == 1 ? MessageLevel::Question
                               : ends     ? MessageLevel::EndProgram
                                          : MessageLevel::Notice;
    const QString c = caption(message);
    const QString t = text(message, args, ending);
    const MessageAnswer answer = m_messages->show(shown, c, t);
    m_history.push_back({message, c, t, answer});
    if (shown == MessageLevel::EndProgram) {
        // Set before the handler is called, since that may not return, and set even when there is
        // no handler.
        m_endRequested = true;
        if (m_endProgram)
            m_endProgram();
    }
    return answer;
}

} // namespace zendrel
