/*
 * Sorts the arguments of a command in one pass from left to right, by the two lists of names that
 * the caller passes in. The first error ends the pass but leaves what was sorted before it, so
 * callers look at error() before they use the rest.
 */
#include "engine/commands/CommandOptions.h"

namespace zendrel::CommandLine {

CommandOptions::CommandOptions(const QStringList& arguments, const QStringList& valued,
                               const QStringList& flags)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (valued.contains(a)) {
            if (i + 1 >= arguments.size()) {
                m_error = a + QStringLiteral(" needs a value");
                return;
            }
            // Which of two values was meant is not for the program to guess.
            if (m_values.count(a) != 0) {
                m_error = a + QStringLiteral(" is given twice");
                return;
            }
            // The next argument is taken whatever it looks like and skipped by the loop:
            // `--category --all` makes "--all" the category and sets no flag.
            m_values[a] = arguments[++i];
        } else if (flags.contains(a)) {
            m_flags << a;
        } else if (a.startsWith(QLatin1String("--"))) {
            m_error = QStringLiteral("unknown option ") + a;
            return;
        } else {
            // Only two dashes mark an option, so a lone "-" lands here.
            m_positionals << a;
        }
    }
}

std::optional<QString> CommandOptions::value(const QString& valued) const
{
    const auto it = m_values.find(valued);
    return it == m_values.end() ? std::nullopt : std::optional<QString>(it->second);
}

QString CommandOptions::value(const QString& valued, const QString& otherwise) const
{
    return value(valued).value_or(otherwise);
}

} // namespace zendrel::CommandLine
