#include "gui/frame/DesktopApp.h"

#include "engine/app/QueryBuilderTexts.h"
#include "engine/app/Startup.h"
#include "engine/export/ExportRunRecord.h"
#include "engine/query/QueryBuilder.h"
#include "gui/common/Resources.h"
#include "gui/desktop/MessageBoxService.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/ProgramWindows.h"
#include "platform/IniFile.h"
#include "platform/SettingsLocation.h"
#include "platform/WindowPositionStore.h"
#include "store/EmptyDataFolder.h"
#include "store/Store.h"

#include <QApplication>
#include <QDir>

namespace zendrel::DesktopApp {

namespace {

// How many steps the undo history keeps: ZENDRL.INI [Undo] Steps, a whole number from 1; anything
// else keeps the default.
int undoSteps()
{
    const IniFile ini(settingsFile(QLatin1String(kProgramSettingsFile)));
    bool ok = false;
    const int steps = ini.value(QStringLiteral("Undo"), QStringLiteral("Steps")).trimmed().toInt(&ok);
    return ok && steps > 0 ? steps : UndoHistory::kDefaultSteps;
}

} // namespace

int run(int argc, char** argv, const QString& dataFolder)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zendrel"));
    QApplication::setApplicationVersion(QString::fromLatin1(Startup::kProgramVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("zendrel"));
    // The program ends when the frame has closed, whatever other windows are still about.
    QApplication::setQuitOnLastWindowClosed(false);
    Resources::load();
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(Resources::ProgramIcon)));
    // What a killed process left half done is finished, undone or removed before anything else: an
    // export, and the folder of empty files that a reading command read.
    ExportRunRecord::recoverAbandoned();
    EmptyDataFolder::removeAbandoned();
    QDir().mkpath(dataFolder);
    // Relative export and import names are taken from the data folder.
    QDir::setCurrent(dataFolder);

    MessageBoxService messages;
    IniFile::setWriteFailureHandler([&messages](const QString& path, const QString& error) {
        messages.show(MessageLevel::Notice, QStringLiteral("Settings Not Saved"),
                      QStringLiteral("%1 could not be written (%2). It keeps its earlier settings.")
                          .arg(QDir::toNativeSeparators(path), error));
    });
    {
        // Start: the shared values, the error reporter and the managers (the store), the window-position
        // store on zndl.INI. Each data file's stored layout is checked when it opens.
        Store store(dataFolder, messages);
        WindowPositionStore positions;
        store.reporter().setEndProgramHandler([] { QCoreApplication::exit(0); });
        // The desktop program keeps an undo history, and its windows follow every change.
        store.undo().setLimit(undoSteps());
        store.undo().setRecording(true);

        // The query builder receives its display texts.
        QueryBuilder queryBuilder;
        QueryBuilderTexts::handTo(queryBuilder.texts());

        ProgramWindows windows(store, positions, queryBuilder, messages);
        MainFrame frame(store, positions, windows.printer(), &windows.waitCursor());
        windows.registerWith(frame.windows());
        messages.setParentWindow(&frame);
        QObject::connect(&frame, &MainFrame::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
        frame.start();
        app.exec();
        messages.setParentWindow(nullptr);
        // Shutdown: the frame and its windows go first, then the store takes the managers down in order,
        // then the error reporter, and the list of open browses goes with the shared values.
    }
    IniFile::setWriteFailureHandler({});
    return 0;
}

} // namespace zendrel::DesktopApp
