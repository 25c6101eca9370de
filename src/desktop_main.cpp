#include "engine/app/CommandLine.h"
#include "engine/app/Startup.h"
#include "gui/frame/DesktopApp.h"

#include <QDir>

int main(int argc, char** argv)
{
    using namespace zendrel;
    if (!Startup::runtimeAccepted())
        return 0;
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString folder = CommandLine::dataFolder(arguments);
    if (folder.isEmpty())
        folder = QDir::currentPath();
    return DesktopApp::run(argc, argv, QDir(folder).absolutePath());
}
