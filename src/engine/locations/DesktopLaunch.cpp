#include "engine/locations/DesktopLaunch.h"

#include "platform/TextField.h"

#include <QProcess>

namespace zendrel {

namespace {

// The widths of the texts handed to the shell and to the process start.
constexpr int kCommandWidth = 1023;
constexpr int kParametersWidth = 254;
// The whole text goes to the shell: a location of the full 255 characters must not lose its last one.
constexpr int kFileWidth = kCommandWidth;
constexpr int kProcessCommandWidth = 119;

const QChar kBlank = QLatin1Char(' ');
const QChar kQuote = QLatin1Char('"');

QString withoutBlanks(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == kBlank)
        ++start;
    return withoutTrailingBlanks(text.mid(start));
}

QString parametersFrom(const QString& rest)
{
    return cutToWidth(withoutBlanks(rest), kParametersWidth);
}

// The program and its arguments as the question shows them: each word that holds a blank or a
// quote in double quotes, so that the user sees where one argument ends.
QString shownCommand(const QString& program, const QStringList& arguments)
{
    QStringList words;
    for (const QString& word : QStringList{program} + arguments) {
        const bool plain = !word.isEmpty() && !word.contains(kBlank) && !word.contains(kQuote) &&
                           !word.contains(QLatin1Char('\t'));
        words << (plain ? word : kQuote + QString(word).replace(kQuote, QStringLiteral("\\\"")) + kQuote);
    }
    return words.join(kBlank);
}

// One launch: every way of opening the text that is tried, and the one question asked before a
// program runs. A location can hold any command line (an import takes whatever text a file holds),
// so a program never starts without the user having seen exactly what will run; No is the default.
// Once asked, the launch goes no further than that one program.
class Launch
{
public:
    Launch(const LaunchServices& services, const QString& folder) : m_services(services), m_folder(folder) {}

    enum class Decision
    {
        NotAsked,
        Run,
        Declined
    };
    Decision decision() const { return m_decision; }
    bool asked() const { return m_decision != Decision::NotAsked; }

    int open(const QString& file, const QString& parameters)
    {
        const QString program = m_services.shell.programFor(file, m_folder);
        if (!program.isEmpty() && !confirm(program, QProcess::splitCommand(parameters)))
            return Shell::kFileNotFound;
        return m_services.shell.open(file, parameters, m_folder);
    }

    // Starts the command as a process of its own. The command line is split into the program and
    // its arguments the way a command line is read (double quotes group), never by a command shell.
    bool startProcess(const QString& command)
    {
        QStringList words = QProcess::splitCommand(cutToWidth(command, kProcessCommandWidth));
        if (words.isEmpty())
            return false;
        const QString program = words.takeFirst();
        const QString path = m_services.shell.programFor(program, QString());
        if (!confirm(path.isEmpty() ? program : path, words))
            return false;
        m_services.cursor.show();
        const bool started = m_services.shell.startProcess(program, words);
        m_services.cursor.restore();
        return started;
    }

private:
    bool confirm(const QString& program, const QStringList& arguments)
    {
        const MessageAnswer answer =
            m_services.messages.show(MessageLevel::QuestionDefaultNo, QStringLiteral("Run a Program"),
                                     QStringLiteral("This location starts a program:\n\n") +
                                         shownCommand(program, arguments) + QStringLiteral("\n\nRun it?"));
        m_decision = answer == MessageAnswer::Yes ? Decision::Run : Decision::Declined;
        return m_decision == Decision::Run;
    }

    const LaunchServices& m_services;
    const QString m_folder;
    Decision m_decision = Decision::NotAsked;
};

} // namespace

void launchWithDesktop(const LaunchServices& services, const QString& text, const QString& directory)
{
    const QString saved = services.currentDirectory.current();
    const QString folder = withoutTrailingBlanks(directory);
    if (!folder.isEmpty())
        services.currentDirectory.setCurrent(folder);

    const QString whole = withoutTrailingBlanks(text);
    QString command = cutToWidth(whole, kCommandWidth);
    QString parameters;
    bool split = false;

    Launch launch(services, folder);
    int result = launch.open(cutToWidth(whole, kFileWidth), QString());
    bool started = Shell::succeeded(result);
    if (!started && !launch.asked()) {
        if (!command.startsWith(kQuote)) {
            const qsizetype blank = command.indexOf(kBlank);
            if (blank >= 0) {
                parameters = parametersFrom(command.mid(blank + 1));
                command = command.left(blank);
                split = true;
            }
        } else {
            // Without a closing quote the program keeps the rest of the text, opening quote dropped.
            command.remove(0, 1);
            const qsizetype quote = command.indexOf(kQuote);
            if (quote >= 0) {
                parameters = parametersFrom(command.mid(quote + 1));
                command = command.left(quote);
                split = true;
            }
        }
        result = launch.open(cutToWidth(command, kFileWidth), parameters);

        // A program name with blanks in it: split at each blank from the right, down to the third
        // character, until the shell takes one.
        if (!Shell::succeeded(result) && split) {
            for (qsizetype k = whole.size() - 2; k >= 2 && !Shell::succeeded(result) && !launch.asked();
                 --k) {
                if (whole.at(k) != kBlank)
                    continue;
                command = cutToWidth(whole.left(k), kCommandWidth);
                parameters = parametersFrom(whole.mid(k + 1));
                result = launch.open(cutToWidth(command, kFileWidth), parameters);
            }
        }
        started = Shell::succeeded(result) || (!launch.asked() && launch.startProcess(command));
    }
    // Declined, nothing ran and nothing went wrong.
    if (!started && launch.decision() != Launch::Decision::Declined)
        services.messages.show(MessageLevel::PlainNotice,
                               QStringLiteral("Error Code ") + QString::number(result),
                               QStringLiteral("Could not start ") + whole + QStringLiteral("."));
    services.currentDirectory.setCurrent(saved);
}

} // namespace zendrel
