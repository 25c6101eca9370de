#include "platform/ProcessShell.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zendrel;

// The shell of the command line: locations and documents go to the opener program as its one
// argument. A stand-in opener writes what it was given into a file.
class tst_ProcessShell : public QObject
{
    Q_OBJECT

private:
    QString opener() const { return m_dir.filePath(QStringLiteral("opener")); }
    QString received() const { return m_dir.filePath(QStringLiteral("received")); }
    // A missing record reads as empty bytes, so a poll made too early is a mismatch and is tried
    // again.
    QByteArray argumentsReceived()
    {
        QFile file(received());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;

private slots:
    void initTestCase();
    void init() { QFile::remove(received()); }
    void handlerGetsOneArgument_data();
    void handlerGetsOneArgument();
    void withoutAnOpenerNothingIsOpened();
};

void tst_ProcessShell::initTestCase()
{
    // The script gathers its output in a .part file and renames it at the end, so a poll finds no
    // record or a whole one.
    QFile script(opener());
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Each argument on a line of its own, then a line to say it is complete.
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.part\"\n"
                 "echo end >> \"$0.part\"\nmv \"$0.part\" \"$(dirname \"$0\")/received\"\n");
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

void tst_ProcessShell::handlerGetsOneArgument_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("argument");
    QTest::newRow("web address") << "https://example.com/a?b=c;d"
                                 << QByteArray("https://example.com/a?b=c;d");
    QTest::newRow("bare web address") << "www.example.com" << QByteArray("http://www.example.com");
    QTest::newRow("mail address") << "mailto:me@example.org" << QByteArray("mailto:me@example.org");
    // The backticks arrive percent-encoded as %60, while the dollar sign, parentheses and
    // semicolon arrive unchanged.
    QTest::newRow("shell words stay one argument")
        << "http://x/$(touch%20owned);`id`" << QByteArray("http://x/$(touch%20owned);%60id%60");
}

void tst_ProcessShell::handlerGetsOneArgument()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, argument);
    ProcessShell shell(opener());
    QCOMPARE(shell.open(file, QString(), QString()), Shell::kOpened);
    // The opener runs as its own process, so the record may appear after open() has returned. A
    // split argument would add a line before "end" and fail here.
    QTRY_COMPARE(argumentsReceived(), argument + "\nend\n");
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("owned"))));
}

void tst_ProcessShell::withoutAnOpenerNothingIsOpened()
{
    ProcessShell shell(m_dir.filePath(QStringLiteral("no-such-opener")));
    QCOMPARE(shell.open(QStringLiteral("https://example.com"), QString(), QString()), Shell::kNoAssociation);
    QCOMPARE(shell.open(QStringLiteral("zendrel-no-such-program"), QString(), QString()),
             Shell::kFileNotFound);
}

QTEST_GUILESS_MAIN(tst_ProcessShell)
#include "tst_ProcessShell.moc"
