#include "engine/app/CommandLine.h"

#include "engine/app/DataFolder.h"
#include "engine/app/Startup.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/CommandTable.h"
#include "engine/export/ExportRunRecord.h"
#include "platform/ProcessShell.h"
#include "store/DataDictionary.h"
#include "store/EmptyDataFolder.h"
#include "store/Store.h"

#include <QDir>
#include <QFileInfo>

namespace zendrel::CommandLine {

namespace {

QString commandOf(const QStringList& arguments)
{
    QStringList args = arguments;
    while (args.size() >= 2 && args.first() == QLatin1String("--data"))
        args = args.mid(2);
    return args.value(0);
}

bool asksForHelp(const QStringList& args)
{
    return args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"));
}

QStringList withoutDataOption(const QStringList& arguments)
{
    QStringList rest = arguments;
    const qsizetype at = rest.indexOf(QStringLiteral("--data"));
    if (at >= 0) {
        rest.removeAt(at);
        if (at < rest.size())
            rest.removeAt(at);
    }
    return rest;
}

// Runs a command that works through the store of `folder`.
int runWithStore(StoreCommand command, const QString& folder, const char* readsOnly, const QStringList& args,
                 ReportFileWriter* reports)
{
    StandardErrorMessages messages;
    Store store(folder, messages);
    if (readsOnly) {
        store.setMissingDataFiles(Store::MissingDataFiles::ReadAsEmpty);
        const QString name = QString::fromLatin1(readsOnly) + QLatin1String(kDataFileExtension);
        if (!QFileInfo::exists(QDir(folder).filePath(name)))
            write(stderr, QStringLiteral("zendrel: %1 holds no %2; read as empty\n")
                              .arg(QDir::toNativeSeparators(folder), name));
    }
    ProcessShell shell;
    const int status = command(CommandServices{store, messages, reports, &shell}, args);
    // A message that would end the desktop program ends the command as refused.
    return store.reporter().endRequested() && status != UsageError ? int(Refused) : status;
}

} // namespace

bool needsPainting(const QStringList& arguments)
{
    // Its help is only text.
    const Command* command = findCommand(commandOf(arguments));
    return command && command->painting == Painting::Reports && !asksForHelp(arguments);
}

std::optional<QString> desktopDataFolder(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--data"));
    const QString named = at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
    const DataFolderChoice choice = chooseDataFolder(named, systemDataFolderPlaces());
    const QString problem = dataFolderProblem(choice);
    if (!problem.isEmpty()) {
        write(stderr, QStringLiteral("zendrel: ") + problem + QLatin1Char('\n'));
        return std::nullopt;
    }
    return choice.path;
}

bool isCommand(const QStringList& arguments)
{
    // --data without a folder is a usage error, never the desktop program in the current directory.
    const qsizetype at = arguments.indexOf(QStringLiteral("--data"));
    if (at >= 0 && (at + 1 >= arguments.size() || arguments[at + 1].trimmed().isEmpty()))
        return true;
    // Arguments made up of global options alone leave nothing here, so the desktop program starts
    // with that folder.
    return !withoutDataOption(arguments).isEmpty();
}

int run(const QStringList& arguments)
{
    // Without a writer the report command is refused; the others do not need one.
    return run(arguments, nullptr);
}

int run(const QStringList& arguments, ReportFileWriter* reports)
{
    // --data is a global option: it stands before the command.
    QStringList args = arguments;
    QString folder;
    while (!args.isEmpty() && args.first() == QLatin1String("--data")) {
        if (args.size() < 2 || args[1].trimmed().isEmpty())
            return usage(generalUsage(), QStringLiteral("--data needs a folder"));
        if (!folder.isEmpty())
            return usage(generalUsage(), QStringLiteral("--data is given twice"));
        folder = args[1];
        args = args.mid(2);
    }
    if (args.isEmpty())
        return usage(generalUsage());
    const QString name = args.takeFirst();
    if (name == QLatin1String("--version")) {
        write(stdout, QStringLiteral("Zendrel %1\n").arg(QLatin1String(Startup::kProgramVersion)));
        return Success;
    }
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        write(stdout, generalUsage());
        return Success;
    }
    const Command* command = findCommand(name);
    if (!command)
        return usage(generalUsage(), QStringLiteral("unknown command ") + name);
    // Asking for help touches no data folder, so it answers wherever the folder is or is not.
    if (asksForHelp(args)) {
        write(stdout, QString::fromUtf8(command->help));
        return Success;
    }
    if (const auto* program = std::get_if<ProgramCommand>(&command->run))
        return (*program)(args);
    // What a killed process left half done is finished, undone or removed before anything else: an
    // export, and the folder of empty files that a reading command read.
    ExportRunRecord::recoverAbandoned();
    EmptyDataFolder::removeAbandoned();
    const DataFolderChoice choice = chooseDataFolder(folder, systemDataFolderPlaces());
    // A folder named by mistake is refused before anything is made there.
    if (const QString problem = dataFolderProblem(choice); !problem.isEmpty()) {
        write(stderr, QStringLiteral("zendrel: ") + problem + QLatin1Char('\n'));
        return Refused;
    }
    folder = choice.path;
    // A command that only reads makes no data file: one run in the wrong folder leaves nothing behind.
    const char* readsOnly = command->fileReadOnly ? command->fileReadOnly(args) : nullptr;
    if (!readsOnly && !QDir().mkpath(folder)) {
        write(stderr, QStringLiteral("zendrel: the data folder %1 cannot be made\n").arg(folder));
        return Refused;
    }
    // The check opens nothing through the managers, so that it changes nothing.
    if (const auto* folderCommand = std::get_if<FolderCommand>(&command->run))
        return (*folderCommand)(folder, args);
    return runWithStore(std::get<StoreCommand>(command->run), folder, readsOnly, args, reports);
}

} // namespace zendrel::CommandLine
