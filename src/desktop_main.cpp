/*
 * Starts the desktop program, or, for a command that paints, runs that command under a
 * QGuiApplication and returns its exit status.
 */
#include "engine/app/CommandLine.h"
#include "engine/app/Startup.h"
#include "gui/frame/DesktopApp.h"
#include "gui/reports/PdfReportWriter.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    using namespace zendrel;
    if (!Startup::runtimeAccepted())
        return 0;
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (CommandLine::needsPainting(arguments)) {
        // Fonts and painting without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        PdfReportWriter reports;
        return CommandLine::run(arguments, &reports);
    }
    // An empty result has already been explained on standard error, so the process just ends with
    // 1 before the desktop starts.
    const std::optional<QString> dataFolder = CommandLine::desktopDataFolder(arguments);
    if (!dataFolder)
        return 1;
    return DesktopApp::run(argc, argv, *dataFolder);
}
