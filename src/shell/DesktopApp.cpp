/*
 * Builds the desktop program's objects, runs the event loop and tears down. The data folder is
 * made and set as current before the store is constructed on it, and the message service comes
 * before the store that is given it. The result is 0 whatever exec() returns.
 */
#include "DesktopApp.h"

#include "Startup.h"
#include "platform/widgets/MessageBoxService.h"
#include "store/Store.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

namespace zendrel::DesktopApp {

int run(int argc, char** argv, const QString& dataFolder)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zendrel"));
    QDir().mkpath(dataFolder);
    // Relative export and import names are taken from the data folder.
    QDir::setCurrent(dataFolder);

    MessageBoxService messages;
    Startup::announceFiles(Startup::maintenance());
    Store store(dataFolder, messages);
    store.reporter().setEndProgramHandler([] { QCoreApplication::exit(0); });

    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Zendrel"));
    messages.setParentWindow(&frame);
    frame.show();
    const int status = app.exec();
    // Emptied while the store and the frame still exist, since both are destroyed only on return.
    store.globals().threadQueue.clear();
    Q_UNUSED(status);
    return 0;
}

} // namespace zendrel::DesktopApp
