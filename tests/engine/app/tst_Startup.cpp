#include "engine/app/Startup.h"

#include <QProcess>
#include <QtTest>

using namespace zendrel;

class tst_Startup : public QObject
{
    Q_OBJECT

private slots:
    void runtimeVersionIsAccepted();
    void commandsLoadNoWindowLibraries();
};

void tst_Startup::runtimeVersionIsAccepted()
{
    QVERIFY(Startup::runtimeAccepted());
}

// The command line starts on Qt Core and the engines alone: the window libraries are the desktop
// program's. The dynamic loader lists what a program needs when asked to trace instead of running it.
void tst_Startup::commandsLoadNoWindowLibraries()
{
#ifndef Q_OS_LINUX
    QSKIP("the loader's trace is glibc's");
#endif
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("ZENDREL_BINARY"), {QStringLiteral("--version")});
    QVERIFY(p.waitForFinished(30000));
    const QString loaded = QString::fromLocal8Bit(p.readAllStandardOutput());
    QVERIFY2(loaded.contains(QLatin1String("libQt6Core")), qPrintable(loaded));
    for (const char* library : {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport"})
        QVERIFY2(!loaded.contains(QLatin1String(library)), library);
}

QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_Startup.moc"
