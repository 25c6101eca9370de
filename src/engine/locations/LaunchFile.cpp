#include "engine/locations/LaunchFile.h"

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

// Starts the command as a process of its own. The command line is split into the program and its
// arguments the way a command line is read (double quotes group), never by a command shell.
bool startProcess(const LaunchServices& services, const QString& command)
{
    QStringList words = QProcess::splitCommand(cutToWidth(command, kProcessCommandWidth));
    if (words.isEmpty())
        return false;
    const QString program = words.takeFirst();
    services.cursor.show();
    const bool started = services.shell.startProcess(program, words);
    services.cursor.restore();
    return started;
}

} // namespace

void LaunchFile(const LaunchServices& services, const QString& text, const QString& directory)
{
    const QString saved = services.currentDirectory.current();
    const QString folder = withoutTrailingBlanks(directory);
    if (!folder.isEmpty())
        services.currentDirectory.setCurrent(folder);

    const QString whole = withoutTrailingBlanks(text);
    QString command = cutToWidth(whole, kCommandWidth);
    QString parameters;
    bool split = false;

    int result = services.shell.open(cutToWidth(whole, kFileWidth), QString(), folder);
    if (!Shell::succeeded(result)) {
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
        result = services.shell.open(cutToWidth(command, kFileWidth), parameters, folder);

        // A program name with blanks in it: split at each blank from the right, down to the third
        // character, until the shell takes one.
        if (!Shell::succeeded(result) && split) {
            for (qsizetype k = whole.size() - 2; k >= 2 && !Shell::succeeded(result); --k) {
                if (whole.at(k) != kBlank)
                    continue;
                command = cutToWidth(whole.left(k), kCommandWidth);
                parameters = parametersFrom(whole.mid(k + 1));
                result = services.shell.open(cutToWidth(command, kFileWidth), parameters, folder);
            }
        }

        if (!Shell::succeeded(result) && !startProcess(services, command))
            services.messages.show(MessageLevel::PlainNotice,
                                   QStringLiteral("Error Code ") + QString::number(result),
                                   QStringLiteral("Could not start ") + whole + QStringLiteral("."));
    }

    services.currentDirectory.setCurrent(saved);
}

} // namespace zendrel
