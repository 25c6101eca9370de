#include "engine/locations/DesktopLaunch.h"
#include "support/DesktopDouble.h"
#include "support/ScriptedMessages.h"

#include <QtTest>

using namespace zendrel;
using zendrel::test::DesktopDouble;
using zendrel::test::ScriptedMessages;

// Each case lists what the shell opens (FILE or FILE=CODE to refuse with CODE) and which programs
// start, then the calls launchWithDesktop() makes, in order, and the message it shows.
class tst_DesktopLaunch : public QObject
{
    Q_OBJECT

private slots:
    void launch_data();
    void launch();
    void programsAskFirst_data();
    void programsAskFirst();
};

Q_DECLARE_METATYPE(zendrel::MessageAnswer)

namespace {

// The command line that a question before a program shows, on a line of its own.
QString commandAsked(const QString& question)
{
    const QStringList lines = question.split(QLatin1Char('\n'));
    return lines.size() > 2 ? lines[2] : question;
}

} // namespace

void tst_DesktopLaunch::launch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QStringList>("shell");
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("asked"); // the command that the question before a program showed; Yes answered

    QTest::newRow("web address opens on the first try")
        << "http://example.com/   "
        << "" << QStringList{"http://example.com/"} << QStringList{}
        << QStringList{"open http://example.com/ |  | ", "cd /start"} << ""
        << "";

    const QString longest = QStringLiteral("http://example.com/") + QString(236, QLatin1Char('p'));
    QTest::newRow("a location of 255 characters opens whole")
        << longest << "" << QStringList{longest} << QStringList{}
        << QStringList{QStringLiteral("open ") + longest + QStringLiteral(" |  | "), "cd /start"} << ""
        << "";

    QTest::newRow("split at the first blank")
        << "notepad.exe readme.txt"
        << "" << QStringList{"notepad.exe"} << QStringList{}
        << QStringList{"open notepad.exe readme.txt |  | ", "open notepad.exe | readme.txt | ", "cd /start"}
        << ""
        << "";

    QTest::newRow("arguments lose their outer blanks")
        << "viewer    a b  "
        << "" << QStringList{"viewer"} << QStringList{}
        << QStringList{"open viewer    a b |  | ", "open viewer | a b | ", "cd /start"} << ""
        << "";

    QTest::newRow("quoted program split at the closing quote")
        << R"("C:\Program Files\App\app.exe" -a)"
        << "" << QStringList{R"(C:\Program Files\App\app.exe)"} << QStringList{}
        << QStringList{R"(open "C:\Program Files\App\app.exe" -a |  | )",
                       R"(open C:\Program Files\App\app.exe | -a | )", "cd /start"}
        << ""
        << "";

    QTest::newRow("program with blanks found from the right")
        << "/opt/my tool/run --fast now"
        << "" << QStringList{"/opt/my tool/run"} << QStringList{}
        << QStringList{"open /opt/my tool/run --fast now |  | ", "open /opt/my | tool/run --fast now | ",
                       "open /opt/my tool/run --fast | now | ", "open /opt/my tool/run | --fast now | ",
                       "cd /start"}
        << ""
        << "";

    // The splitting from the right goes down to the third character only; the process then gets the
    // program part of the last split.
    QTest::newRow("every try fails") << "a b c"
                                     << "" << QStringList{} << QStringList{}
                                     << QStringList{"open a b c |  | ", "open a | b c | ",
                                                    "open a b | c | ",  "wait",
                                                    "start a | b",      "normal",
                                                    "cd /start"}
                                     << "Error Code 2: Could not start a b c."
                                     << "a b";

    QTest::newRow("process starts when the shell refuses")
        << "someprog"
        << "" << QStringList{} << QStringList{"someprog"} << QStringList{"open someprog |  | ",
                                                                         "open someprog |  | ",
                                                                         "wait",
                                                                         "start someprog",
                                                                         "normal",
                                                                         "cd /start"}
        << ""
        << "someprog";

    QTest::newRow("no blank, nothing starts")
        << "missing.exe"
        << "" << QStringList{} << QStringList{} << QStringList{"open missing.exe |  | ",
                                                               "open missing.exe |  | ",
                                                               "wait",
                                                               "start missing.exe",
                                                               "normal",
                                                               "cd /start"}
        << "Error Code 2: Could not start missing.exe."
        << "missing.exe";

    QTest::newRow("caption has the last result")
        << "x y"
        << "" << QStringList{"x y=5", "x=27"} << QStringList{}
        << QStringList{"open x y |  | ", "open x | y | ", "wait", "start x", "normal", "cd /start"}
        << "Error Code 27: Could not start x y."
        << "x";

    QTest::newRow("opening quote without a closing one")
        << R"("abc def)"
        << "" << QStringList{} << QStringList{} << QStringList{R"(open "abc def |  | )",
                                                               "open abc def |  | ",
                                                               "wait",
                                                               "start abc | def",
                                                               "normal",
                                                               "cd /start"}
        << R"(Error Code 2: Could not start "abc def.)"
        << "abc def";

    QTest::newRow("directory current while launching, then put back")
        << "notes.txt"
        << "/work/docs  " << QStringList{"notes.txt"} << QStringList{}
        << QStringList{"cd /work/docs", "open notes.txt |  | /work/docs", "cd /start"} << ""
        << "";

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
        << "Error Code 2: Could not start nothing."
        << "nothing";

    QTest::newRow("blank text") << "   "
                                << "" << QStringList{} << QStringList{}
                                << QStringList{"open  |  | ", "open  |  | ", "cd /start"}
                                << "Error Code 2: Could not start ."
                                << "";
}

void tst_DesktopLaunch::launch()
{
    QFETCH(QString, text);
    QFETCH(QString, directory);
    QFETCH(QStringList, shell);
    QFETCH(QStringList, programs);
    QFETCH(QStringList, calls);
    QFETCH(QString, message);
    QFETCH(QString, asked);

    DesktopDouble desktop;
    for (const QString& entry : shell) {
        const QStringList parts = entry.split(QLatin1Char('='));
        if (parts.size() == 2)
            desktop.refuseWith(parts[0], parts[1].toInt());
        else
            desktop.accept(entry);
    }
    for (const QString& program : programs)
        desktop.acceptProgram(program);
    ScriptedMessages messages;
    messages.answerNext(MessageAnswer::Yes);

    launchWithDesktop(LaunchServices{desktop, desktop, desktop, messages}, text, directory);

    QCOMPARE(desktop.log(), calls);
    QStringList shown;
    QStringList questions;
    for (const ScriptedMessages::Shown& m : messages.shown()) {
        if (isQuestion(m.level)) {
            questions << commandAsked(m.text);
        } else {
            QCOMPARE(m.level, MessageLevel::PlainNotice); // shown without an icon
            shown << m.caption + QStringLiteral(": ") + m.text;
        }
    }
    QCOMPARE(questions, asked.isEmpty() ? QStringList{} : QStringList{asked});
    QCOMPARE(shown, message.isEmpty() ? QStringList{} : QStringList{message});
}

// A location that would start a program asks first, once, showing exactly what would run; No (also
// the default) runs nothing. Addresses for the desktop's handler never ask.
void tst_DesktopLaunch::programsAskFirst_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shell");    // files the shell opens
    QTest::addColumn<QStringList>("programs"); // FILE>PATH: open() would start FILE as the program PATH
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("message");

    const QString touch = QStringLiteral(R"(sh -c "touch X")");
    QTest::newRow("command line from an import, No")
        << touch << QStringList{"sh"} << QStringList{"sh>/usr/bin/sh"} << MessageAnswer::No
        << QStringList{R"(open sh -c "touch X" |  | )", "cd /start"} << R"(/usr/bin/sh -c "touch X")"
        << "";
    QTest::newRow("command line from an import, Yes")
        << touch << QStringList{"sh"} << QStringList{"sh>/usr/bin/sh"} << MessageAnswer::Yes
        << QStringList{R"(open sh -c "touch X" |  | )", R"(open sh | -c "touch X" | )", "cd /start"}
        << R"(/usr/bin/sh -c "touch X")"
        << "";
    QTest::newRow("the whole text is a program")
        << "/usr/bin/xterm" << QStringList{"/usr/bin/xterm"} << QStringList{"/usr/bin/xterm>/usr/bin/xterm"}
        << MessageAnswer::No << QStringList{"cd /start"} << "/usr/bin/xterm"
        << "";
    QTest::newRow("arguments shown one by one")
        << R"(run "a b" 'c')" << QStringList{} << QStringList{"run>/opt/run"} << MessageAnswer::No
        << QStringList{R"(open run "a b" 'c' |  | )", "cd /start"} << R"(/opt/run "a b" 'c')"
        << "";
    QTest::newRow("Yes, but the program does not start: no other try")
        << "tool --x" << QStringList{"tool=5"} << QStringList{"tool>/opt/tool"} << MessageAnswer::Yes
        << QStringList{"open tool --x |  | ", "open tool | --x | ", "cd /start"} << "/opt/tool --x"
        << "Error Code 5: Could not start tool --x.";
    QTest::newRow("process start, No")
        << "someprog" << QStringList{} << QStringList{} << MessageAnswer::No
        << QStringList{"open someprog |  | ", "open someprog |  | ", "cd /start"} << "someprog"
        << "";
    QTest::newRow("web address, no question")
        << "http://example.com/sh?-c" << QStringList{"http://example.com/sh?-c"} << QStringList{}
        << MessageAnswer::No << QStringList{"open http://example.com/sh?-c |  | ", "cd /start"} << ""
        << "";
    QTest::newRow("document, no question")
        << "notes.txt" << QStringList{"notes.txt"} << QStringList{} << MessageAnswer::No
        << QStringList{"open notes.txt |  | ", "cd /start"} << ""
        << "";
}

void tst_DesktopLaunch::programsAskFirst()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shell);
    QFETCH(QStringList, programs);
    QFETCH(MessageAnswer, answer);
    QFETCH(QStringList, calls);
    QFETCH(QString, asked);
    QFETCH(QString, message);

    DesktopDouble desktop;
    for (const QString& entry : shell) {
        const QStringList parts = entry.split(QLatin1Char('='));
        if (parts.size() == 2)
            desktop.refuseWith(parts[0], parts[1].toInt());
        else
            desktop.accept(entry);
    }
    for (const QString& entry : programs) {
        const QStringList parts = entry.split(QLatin1Char('>'));
        desktop.treatAsProgram(parts[0], parts[1]);
    }
    desktop.acceptProgram(QStringLiteral("someprog"));
    ScriptedMessages messages;
    messages.answerNext(answer);

    launchWithDesktop(LaunchServices{desktop, desktop, desktop, messages}, text, QString());

    QCOMPARE(desktop.log(), calls);
    QStringList questions;
    QStringList shown;
    for (const ScriptedMessages::Shown& m : messages.shown()) {
        if (m.level == MessageLevel::QuestionDefaultNo)
            questions << commandAsked(m.text);
        else
            shown << m.caption + QStringLiteral(": ") + m.text;
    }
    QCOMPARE(questions, asked.isEmpty() ? QStringList{} : QStringList{asked});
    QCOMPARE(shown, message.isEmpty() ? QStringList{} : QStringList{message});
}

QTEST_GUILESS_MAIN(tst_DesktopLaunch)
#include "tst_DesktopLaunch.moc"
