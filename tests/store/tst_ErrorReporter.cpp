/*
 * Checks the table of numbered messages and the reporter that turns an entry into a shown message.
 * report() looks up the number, fills the placeholders from the arguments, settles the level,
 * shows the text through the messages object and returns the answer. A scripted messages object
 * records what was shown and supplies the answers, so nothing waits for a user. For messages that
 * end the program, a handler set by the test counts the call.
 */
#include "store/ErrorReporter.h"
#include "store/ErrorTable.h"
#include "support/ScriptedMessages.h"

#include <QtTest>

using namespace zendrel;

class tst_ErrorReporter : public QObject
{
    Q_OBJECT

private slots:
    void tableHoldsEveryNumberOnce();
    void placeholdersAndLevels_data();
    void placeholdersAndLevels();
    void questionsReturnTheAnswer();
    void noButtonToPressWithoutButtons();
};

namespace {

// Messages that nobody answers with a button, as the command line writes them.
class UnattendedMessages : public test::ScriptedMessages
{
public:
    AnswerMedium answerMedium() const override { return AnswerMedium::None; }
};

} // namespace

void tst_ErrorReporter::tableHoldsEveryNumberOnce()
{
    // Comparing whole lists catches a missing number, a duplicate and a wrong order alike. The
    // expected numbers run from 1 to 40 without 29, which makes 39 entries.
    std::vector<int> numbers;
    for (const ErrorEntry& e : errorTable())
        numbers.push_back(int(e.message));
    std::vector<int> expected;
    for (int i = 1; i <= 40; ++i)
        if (i != 29)
            expected.push_back(i);
    QCOMPARE(numbers, expected);
}

void tst_ErrorReporter::placeholdersAndLevels_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ReportEnding>("ending");
    QTest::newRow("14 field and message")
        << 14 << int(MessageLevel::Notice)
        << "The value of URL:Category must be found in the Categories file." << ReportEnding::ByLevel;
    QTest::newRow("23 ends the program")
        << 23 << int(MessageLevel::EndProgram)
        << "File (URL_C) could not be opened.  Error: disk I/O error (10).  Press OK to end "
           "this application"
        << ReportEnding::ByLevel;
    // With ReportEnding::Never the same message drops to a notice and loses its closing sentence
    // about pressing OK, since the program goes on.
    QTest::newRow("23 as a notice") << 23 << int(MessageLevel::Notice)
                                    << "File (URL_C) could not be opened.  Error: disk I/O error (10)."
                                    << ReportEnding::Never;
    QTest::newRow("9 is a question") << 9 << int(MessageLevel::Question)
                                     << "Are you sure you want to delete the highlighted record?"
                                     << ReportEnding::ByLevel;
    // The inserted argument is itself "%File". It must stay as it is and not become "URL_C", so
    // text that has been filled in is not searched for placeholders again.
    QTest::newRow("24 procedure") << 24 << int(MessageLevel::Notice)
                                  << "The Procedure %File has not been defined." << ReportEnding::ByLevel;
}

void tst_ErrorReporter::placeholdersAndLevels()
{
    QFETCH(int, number);
    QFETCH(int, level);
    QFETCH(QString, text);
    QFETCH(ReportEnding, ending);
    test::ScriptedMessages messages;
    ErrorReporter reporter(messages);
    int ended = 0;
    // The handler only counts, so the test carries on after a message that ends the program.
    reporter.setEndProgramHandler([&ended] { ++ended; });
    MessageArgs args;
    args.file = QStringLiteral("URL_C");
    args.field = QStringLiteral("URL:Category");
    args.message = number == 24 ? QStringLiteral("%File") : QStringLiteral("Categories");
    args.errorCode = 10;
    args.errorText = QStringLiteral("disk I/O error (10)");
    reporter.report(Message(number), args, ending);
    QCOMPARE(int(messages.shown().front().level), level);
    QCOMPARE(messages.shown().front().text, text);
    QCOMPARE(messages.shown().front().caption, findError(Message(number))->caption);
    // The handler runs once for the level that ends the program and not at all for the others;
    // endRequested() must agree with it.
    QCOMPARE(ended, level == int(MessageLevel::EndProgram) ? 1 : 0);
    QCOMPARE(reporter.endRequested(), level == int(MessageLevel::EndProgram));
    QCOMPARE(reporter.history().size(), std::size_t(1));
}

void tst_ErrorReporter::questionsReturnTheAnswer()
{
    test::ScriptedMessages messages;
    ErrorReporter reporter(messages);
    // One answer is queued and the first question uses it up. The second question finds none and
    // comes back as No, so an unanswered delete is not taken as consent. The last message is no
    // question and returns Ok.
    messages.answerNext(MessageAnswer::Yes);
    QCOMPARE(reporter.report(Message::RecordDeleteError), MessageAnswer::Yes);
    QCOMPARE(reporter.report(Message::RecordDeleteError), MessageAnswer::No);
    QCOMPARE(reporter.report(Message::NoRecords), MessageAnswer::Ok);
}

void tst_ErrorReporter::noButtonToPressWithoutButtons()
{
    UnattendedMessages messages;
    ErrorReporter reporter(messages);
    MessageArgs args;
    args.file = QStringLiteral("URL_C");
    args.errorText = QStringLiteral("disk I/O error (10)");
    reporter.report(Message::FileAccessError, args);
    // Without a button to press, the sentence about pressing OK is left out, but the level still
    // ends the program. That is the difference from ReportEnding::Never, which changes both.
    QCOMPARE(messages.shown().back().text,
             QStringLiteral("File (URL_C) could not be opened.  Error: disk I/O error (10)."));
    QCOMPARE(messages.shown().back().level, MessageLevel::EndProgram);
}

QTEST_GUILESS_MAIN(tst_ErrorReporter)
#include "tst_ErrorReporter.moc"
