#include "engine/app/CommandLine.h"
#include "engine/app/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The desktop program lives beside this one. A command runs here, on Qt Core and the engines alone, so
// that the command line never loads the window libraries; a run without a command, or a command that
// paints, becomes the desktop program, with the same arguments.
int startDesktop(int argc, char** argv)
{
    const QString program =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(ZENDREL_DESKTOP_PROGRAM));
    if (!QFileInfo(program).isExecutable()) {
        std::fprintf(stderr, "Zendrel: the desktop program %s is missing\n", qPrintable(program));
        return 1;
    }
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(program);
    std::vector<char*> args(argv, argv + argc);
    args[0] = const_cast<char*>(path.constData());
    args.push_back(nullptr);
    ::execv(path.constData(), args.data());
    std::perror("Zendrel: the desktop program could not start");
    return 1;
#else
    QStringList arguments = QCoreApplication::arguments().mid(1);
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return QProcess::execute(program, arguments);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    using namespace zendrel;
    if (!Startup::runtimeAccepted())
        return 0;
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // A command that paints (a report) needs fonts and a painter: the desktop program runs it.
    if (CommandLine::isCommand(arguments) && !CommandLine::needsPainting(arguments))
        return CommandLine::run(arguments);
    return startDesktop(argc, argv);
}
