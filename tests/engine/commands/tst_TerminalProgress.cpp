/*
 * Lets TerminalProgress draw into a temporary file and compares each byte, so that redraws and
 * erasing can be seen. The progress lives in an inner block, because its last output comes when it
 * is destroyed, and the file must be read after that.
 */
#include "engine/commands/TerminalProgress.h"

#include <QtTest>

#include <cstdio>

using namespace zendrel::CommandLine;
using namespace std::chrono_literals;

namespace {

// The stream must stand at its end, as it does after writing, because ftell() then gives the size.
QByteArray written(std::FILE* stream)
{
    std::fflush(stream);
    const long size = std::ftell(stream);
    std::rewind(stream);
    QByteArray bytes(size, '\0');
    bytes.resize(qsizetype(std::fread(bytes.data(), 1, std::size_t(size), stream)));
    return bytes;
}

} // namespace

class tst_TerminalProgress : public QObject
{
    Q_OBJECT

private slots:
    void drawnOverItselfAndErased();
    void nothingWhereNobodyWatches_data();
    void nothingWhereNobodyWatches();
};

void tst_TerminalProgress::drawnOverItselfAndErased()
{
    std::FILE* stream = std::tmpfile();
    QVERIFY(stream);
    {
        // A temporary file is no terminal, so drawing has to be forced with Always; 0ms lets it
        // begin at once.
        TerminalProgress progress(QStringLiteral("import"), stream, TerminalProgress::Shown::Always, 0ms);
        progress.show(100);
        progress.show(100); // unchanged: not drawn again
        QTest::qWait(120);
        progress.show(7); // shorter: blanks over the rest
    }
    // "zendrel: import 100%" is 20 characters long and the text with 7% only 18, so two blanks
    // follow it. The last line wipes all 20.
    QCOMPARE(written(stream), QByteArray("\rzendrel: import 100%\r"
                                         "\rzendrel: import 7%  \r"
                                         "\r                    \r"));
    std::fclose(stream);
}

void tst_TerminalProgress::nothingWhereNobodyWatches_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("delayMs");
    QTest::newRow("not a terminal") << int(TerminalProgress::Shown::WhenTerminal) << 0;
    QTest::newRow("never") << int(TerminalProgress::Shown::Never) << 0;
    // The delay is an hour, so the loop of the test ends long before anything may be drawn.
    QTest::newRow("a short run") << int(TerminalProgress::Shown::Always) << 3600000;
}

void tst_TerminalProgress::nothingWhereNobodyWatches()
{
    QFETCH(int, shown);
    QFETCH(int, delayMs);
    std::FILE* stream = std::tmpfile(); // a file, never a terminal
    QVERIFY(stream);
    {
        TerminalProgress progress(QStringLiteral("merge"), stream, TerminalProgress::Shown(shown),
                                  std::chrono::milliseconds(delayMs));
        for (int percent = 0; percent <= 100; percent += 10)
            progress.show(percent);
    }
    QCOMPARE(written(stream), QByteArray());
    std::fclose(stream);
}

QTEST_GUILESS_MAIN(tst_TerminalProgress)
#include "tst_TerminalProgress.moc"
