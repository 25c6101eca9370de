/*
 * Runs the program as a child process for a test, waits for it, and returns its exit code with
 * both outputs read as UTF-8.
 */
#pragma once

#include <QProcess>
#include <QtTest>

namespace zendrel::test {

struct CommandResult
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the zendrel program that the build made (its path is in ZENDREL_BINARY).
inline CommandResult
runZendrel(const QStringList& arguments, const QString& workingDirectory = QString(),
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    // Replaces the whole environment, so a caller's own must include whatever the program needs.
    p.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    p.start(qEnvironmentVariable("ZENDREL_BINARY"), arguments);
    p.waitForFinished(60000);
    // A crash gives -1 instead of an exit code.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace zendrel::test
