/*
 * Runs LaunchFile against a recording desktop and compares the exact sequence of calls with a
 * table. The table sets which files the shell opens and which programs start as a process. The
 * rows follow the order of attempts: the whole text, then splits into program and arguments, then
 * a process, then a message. One double stands behind three of the services, so a single log holds
 * their calls in order.
 */
#include "engine/locations/LaunchFile.h"
#include "support/DesktopDouble.h"
#include "support/ScriptedMessages.h"

#include <QtTest>

using namespace zendrel;
using zendrel::test::DesktopDouble;
using zendrel::test::ScriptedMessages;

// Each case lists what the shell opens (FILE or FILE=CODE to refuse with CODE) and which programs
// start, then the calls LaunchFile makes, in order, and the message it shows.
class tst_LaunchFile : public QObject
{
    Q_OBJECT

private slots:
    void launch_data();
    void launch();
};

// Logged calls read "open FILE | ARGUMENTS | DIRECTORY" and "start PROGRAM | ARGUMENTS". An "open"
// with nothing between the bars was made without arguments or directory.
void tst_LaunchFile::launch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QStringList>("shell");
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("message");

    // Trailing blanks are gone before the first try. "cd /start" ends the log even though the row
    // names no directory.
    QTest::newRow("web address opens on the first try")
        << "http://example.com/   "
        << "" << QStringList{"http://example.com/"} << QStringList{}
        << QStringList{"open http://example.com/ |  | ", "cd /start"} << "";

    // The address part has 19 characters, and 19 + 236 = 255.
    const QString longest = QStringLiteral("http://example.com/") + QString(236, QLatin1Char('p'));
    QTest::newRow("a location of 255 characters opens whole")
        << longest << "" << QStringList{longest} << QStringList{}
        << QStringList{QStringLiteral("open ") + longest + QStringLiteral(" |  | "), "cd /start"} << "";

    // The whole text goes first, since it may itself be a name with blanks; only its refusal leads
    // to the split.
    QTest::newRow("split at the first blank")
        << "notepad.exe readme.txt"
        << "" << QStringList{"notepad.exe"} << QStringList{}
        << QStringList{"open notepad.exe readme.txt |  | ", "open notepad.exe | readme.txt | ", "cd /start"}
        << "";

    // Blanks inside the text survive the first try, and those around "a b" disappear once it is
    // split off.
    QTest::newRow("arguments lose their outer blanks")
        << "viewer    a b  "
        << "" << QStringList{"viewer"} << QStringList{}
        << QStringList{"open viewer    a b |  | ", "open viewer | a b | ", "cd /start"} << "";

    // The first try still has the quotes. The second drops them and splits after the closing one,
    // so the blank in "Program Files" does no harm.
    QTest::newRow("quoted program split at the closing quote")
        << R"("C:\Program Files\App\app.exe" -a)"
        << "" << QStringList{R"(C:\Program Files\App\app.exe)"} << QStringList{}
        << QStringList{R"(open "C:\Program Files\App\app.exe" -a |  | )",
                       R"(open C:\Program Files\App\app.exe | -a | )", "cd /start"}
        << "";

    // The first blank gives "/opt/my", which is refused. The search then moves left from the end,
    // one blank at a time: first "now" is the argument, then "--fast now", which leaves the real
    // program.
    QTest::newRow("program with blanks found from the right")
        << "/opt/my tool/run --fast now"
        << "" << QStringList{"/opt/my tool/run"} << QStringList{}
        << QStringList{"open /opt/my tool/run --fast now |  | ", "open /opt/my | tool/run --fast now | ",
                       "open /opt/my tool/run --fast | now | ", "open /opt/my tool/run | --fast now | ",
                       "cd /start"}
        << "";

    // The splitting from the right goes down to the third character only; the process then gets the
    // program part of the last split.
    QTest::newRow("every try fails") << "a b c"
                                     << "" << QStringList{} << QStringList{}
                                     << QStringList{"open a b c |  | ", "open a | b c | ",
                                                    "open a b | c | ",  "wait",
                                                    "start a | b",      "normal",
                                                    "cd /start"}
                                     << "Error Code 2: Could not start a b c.";

    // With no blank to split at, the second try repeats the first. The process start then
    // succeeds, so there is no message despite two refusals.
    QTest::newRow("process starts when the shell refuses")
        << "someprog"
        << "" << QStringList{} << QStringList{"someprog"} << QStringList{"open someprog |  | ",
                                                                         "open someprog |  | ",
                                                                         "wait",
                                                                         "start someprog",
                                                                         "normal",
                                                                         "cd /start"}
        << "";

    // The row sets no code, and the caption reports 2.
    QTest::newRow("no blank, nothing starts")
        << "missing.exe"
        << "" << QStringList{} << QStringList{} << QStringList{"open missing.exe |  | ",
                                                               "open missing.exe |  | ",
                                                               "wait",
                                                               "start missing.exe",
                                                               "normal",
                                                               "cd /start"}
        << "Error Code 2: Could not start missing.exe.";

    // The whole text is refused with 5 and "x" with 27; the caption shows the later code. The
    // failed process start does not change it.
    QTest::newRow("caption has the last result")
        << "x y"
        << "" << QStringList{"x y=5", "x=27"} << QStringList{}
        << QStringList{"open x y |  | ", "open x | y | ", "wait", "start x", "normal", "cd /start"}
        << "Error Code 27: Could not start x y.";

    // The second try only takes the quote away and keeps "abc def" together; the process then gets
    // it split at the blank. The message quotes the text as it was given, quote included.
    QTest::newRow("opening quote without a closing one")
        << R"("abc def)"
        << "" << QStringList{} << QStringList{} << QStringList{R"(open "abc def |  | )",
                                                               "open abc def |  | ",
                                                               "wait",
                                                               "start abc | def",
                                                               "normal",
                                                               "cd /start"}
        << R"(Error Code 2: Could not start "abc def.)";

    // The directory loses its trailing blanks, is made current before the first try, and is also
    // passed along with the open call.
    QTest::newRow("directory current while launching, then put back")
        << "notes.txt"
        << "/work/docs  " << QStringList{"notes.txt"} << QStringList{}
        << QStringList{"cd /work/docs", "open notes.txt |  | /work/docs", "cd /start"} << "";

    // Both shell tries carry the directory, while the process entry has none.
    QTest::newRow("directory put back after the failure message")
        << "nothing"
        << "/work/docs" << QStringList{} << QStringList{}
        << QStringList{"cd /work/docs",
                       "open nothing |  | /work/docs",
                       "open nothing |  | /work/docs",
                       "wait",
                       "start nothing",
                       "normal",
                       "cd /start"}
        << "Error Code 2: Could not start nothing.";

    // Nothing is left after trimming. The shell is still tried twice, but no process is started,
    // so "wait", "start" and "normal" are missing from the log.
    QTest::newRow("blank text") << "   "
                                << "" << QStringList{} << QStringList{}
                                << QStringList{"open  |  | ", "open  |  | ", "cd /start"}
                                << "Error Code 2: Could not start .";
}

void tst_LaunchFile::launch()
{
    QFETCH(QString, text);
    QFETCH(QString, directory);
    QFETCH(QStringList, shell);
    QFETCH(QStringList, programs);
    QFETCH(QStringList, calls);
    QFETCH(QString, message);

    DesktopDouble desktop;
    for (const QString& entry : shell) {
        // "x=27" has two parts and sets a refusal; an entry without the sign is accepted. A file
        // name with one equals sign of its own would be read as a refusal.
        const QStringList parts = entry.split(QLatin1Char('='));
        if (parts.size() == 2)
            desktop.refuseWith(parts[0], parts[1].toInt());
        else
            desktop.accept(entry);
    }
    for (const QString& program : programs)
        desktop.acceptProgram(program);
    ScriptedMessages messages;

    // A temporary, so both its constructor and its destructor have run before the log is read.
    LaunchFile(LaunchServices{desktop, desktop, desktop, messages}, text, directory);

    QCOMPARE(desktop.log(), calls);
    QStringList shown;
    for (const ScriptedMessages::Shown& m : messages.shown()) {
        QCOMPARE(m.level, MessageLevel::PlainNotice); // shown without an icon
        // Joins both parts as the table writes them, such as "Error Code 27: Could not start x y."
        shown << m.caption + QStringLiteral(": ") + m.text;
    }
    // An empty message column means that nothing at all may be shown; otherwise exactly one
    // message is expected.
    QCOMPARE(shown, message.isEmpty() ? QStringList{} : QStringList{message});
}

QTEST_GUILESS_MAIN(tst_LaunchFile)
#include "tst_LaunchFile.moc"
