/*
 * Starts real programs through DesktopShell and judges the result by the files they leave in a
 * temporary directory or by the code that comes back. open() takes a file with its arguments as
 * one string, startProcess() takes a ready list, and programFor() only names the program that
 * would run. The data rows separate programs from documents, addresses and names that lead
 * nowhere.
 */
#include "gui/desktop/DesktopShell.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace zendrel;

// The real shell, with harmless programs only: nothing here may reach the desktop's handlers.
class tst_DesktopShell : public QObject
{
    Q_OBJECT

private slots:
    void programGetsItsArgumentsAsAList();
    void processStartsInTheCurrentDirectory();
    void refused_data();
    void refused();
    void programFor_data();
    void programFor();
};

void tst_DesktopShell::programGetsItsArgumentsAsAList()
{
    QTemporaryDir dir;
    DesktopShell shell;
    // Through a command shell "$HOME" would be expanded and ";" would start a second command.
    const int result = shell.open(QStringLiteral("touch"), QStringLiteral(R"("a b" $HOME;x)"), dir.path());
    QVERIFY(Shell::succeeded(result));
    // touch may still be running when open() returns, so its files are waited for. The quoted part
    // arrives as one argument without its quotes, the rest as a second one, unchanged.
    QTRY_VERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("a b"))));
    QTRY_VERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("$HOME;x"))));
}

void tst_DesktopShell::processStartsInTheCurrentDirectory()
{
    QTemporaryDir dir;
    const QString saved = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    DesktopShell shell;
    const bool started = shell.startProcess(QStringLiteral("touch"), {QStringLiteral("made here")});
    // The current directory belongs to the whole process. It is put back before the result is
    // checked, because a failing QVERIFY returns at once and would leave later tests in a removed
    // directory.
    QVERIFY(QDir::setCurrent(saved));
    QVERIFY(started);
    QTRY_VERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("made here"))));
    QVERIFY(!shell.startProcess(QStringLiteral("zendrel-no-such-program"), {}));
}

void tst_DesktopShell::refused_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("unknown program") << "zendrel-no-such-program";
    QTest::newRow("missing file") << "/nonexistent/zendrel/notes.txt";
    // The blanks must keep this from passing as a web address, although it begins like one.
    QTest::newRow("address with blanks") << "www.example.com and more";
    QTest::newRow("blank") << "   ";
}

void tst_DesktopShell::refused()
{
    QFETCH(QString, file);
    DesktopShell shell;
    QCOMPARE(shell.open(file, QString(), QString()), Shell::kFileNotFound);
}

// What open() would start as a program, so that the launch can ask first; locations and documents go
// to the desktop's handler and name none.
void tst_DesktopShell::programFor_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("program"); // the file name of the program named; empty for none
    QTest::newRow("program on the search path") << "sh"
                                                << "sh";
    // Resolved against the directory handed to programFor(), where the test has put the script.
    QTest::newRow("path to a program") << "./run.sh"
                                       << "run.sh";
    // This file exists beside the script but has no execute permission, so it names no program.
    QTest::newRow("document") << "notes.txt"
                              << "";
    // The last part of the address is also the name of a real program, which must not be picked
    // up.
    QTest::newRow("web address") << "http://example.com/sh"
                                 << "";
    QTest::newRow("bare web address") << "www.example.com"
                                      << "";
    QTest::newRow("mail address") << "mailto:me@example.org"
                                  << "";
    QTest::newRow("nothing there") << "zendrel-no-such-program"
                                   << "";
}

void tst_DesktopShell::programFor()
{
    QFETCH(QString, file);
    QFETCH(QString, program);
    QTemporaryDir dir;
    QFile script(dir.filePath(QStringLiteral("run.sh")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n");
    script.close();
    // The execute permission is what makes run.sh count as a program.
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    QFile notes(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();
    const QString found = DesktopShell().programFor(file, dir.path());
    // The directory differs from run to run, so only the file name is compared. An empty result
    // has an empty file name, which lets the same line cover the rows without a program.
    QCOMPARE(QFileInfo(found).fileName(), program);
    if (!program.isEmpty())
        QVERIFY(QFileInfo(found).isAbsolute());
}

QTEST_MAIN(tst_DesktopShell)
#include "tst_DesktopShell.moc"
