/*
 * Runs the `check-links` command in one of two ways. With --update-moved it only rewrites stored
 * addresses from the outcomes of an earlier check and never starts a LinkCheckRun. Otherwise it
 * turns the options into LinkCheckChoices, starts a run that reports through signals, and waits
 * for it in a local event loop. Progress goes to standard error and the summary to standard
 * output, so the two can be redirected apart.
 */
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/links/LinkCheckRun.h"
#include "engine/links/MovedAddresses.h"
#include "platform/TerminationSignal.h"
#include "store/Store.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace zendrel::CommandLine {

const char* const kCheckLinksHelp =
    "Usage: zendrel [--data DIR] check-links [--category NAME] [--older-than DAYS] [--all]\n"
    "       zendrel [--data DIR] check-links --update-moved\n"
    "Checks that the http and https addresses of the locations still answer (HEAD, then GET where HEAD\n"
    "is refused; redirects followed up to 10; 15 seconds for an answer; at most two requests at a time\n"
    "to one host and 16 in all) and keeps each outcome with its location: ok, moved, gone (404, 410),\n"
    "failed (other answers), unreachable (no answer) or certificate (the TLS certificate failed the\n"
    "system's check). Locations never checked come first, then the oldest checks; without --all, only\n"
    "those never checked or checked more than DAYS days ago (7 unless --older-than). Other addresses are\n"
    "passed over and counted. Prints its progress on a terminal and one summary line.\n"
    "--update-moved checks nothing: it replaces the address of every location that the last check found\n"
    "moved for good (every redirect permanent) by the address the redirects ended at.\n";

namespace {

// Standard error is the stream tested because the progress line is written there: with standard
// output sent to a file, progress still shows. Where Q_OS_UNIX is not defined no progress is
// drawn.
bool onTerminal()
{
#ifdef Q_OS_UNIX
    return ::isatty(STDERR_FILENO) == 1;
#else
    return false;
#endif
}

// Works in two steps, first collecting the permanent moves, then storing the new addresses. If
// either fails the result is Refused and no summary line is written. Three replaced out of five
// found gives "Replaced 3 of 5 moved addresses", followed by a reason for those left, when its
// count is above zero.
int updateMoved(Store& store)
{
    MovedAddresses moved(store);
    std::vector<LinkResult> moves;
    if (!moved.permanentMoves(&moves))
        return Refused;
    MovedAddressTally tally;
    if (moved.useNewAddresses(moves, &tally) != Outcome::Done)
        return Refused;
    QString line =
        QStringLiteral("Replaced %1 of %2 moved addresses")
            .arg(QLocale::c().toString(tally.replaced), QLocale::c().toString(qint64(moves.size())));
    if (tally.alreadyStored > 0)
        line += QStringLiteral("; %1 left: the new address is stored already")
                    .arg(QLocale::c().toString(tally.alreadyStored));
    if (tally.tooLong > 0)
        line += QStringLiteral("; %1 left: the new address is too long")
                    .arg(QLocale::c().toString(tally.tooLong));
    write(stdout, line + QStringLiteral(".\n"));
    return Success;
}

} // namespace

int checkLinksCommand(const CommandServices& services, const QStringList& args)
{
    const CommandOptions p(args, {QStringLiteral("--category"), QStringLiteral("--older-than")},
                           {QStringLiteral("--all"), QStringLiteral("--update-moved")});
    if (!p.error().isEmpty())
        return usage(kCheckLinksHelp, p.error());
    if (!p.positionals().isEmpty())
        return usage(kCheckLinksHelp, QStringLiteral("check-links takes no arguments"));
    if (p.isSet(QStringLiteral("--update-moved"))) {
        // valueCount covers --category and --older-than together, so this one test refuses every
        // other option the command knows.
        if (p.valueCount() > 0 || p.isSet(QStringLiteral("--all")))
            return usage(kCheckLinksHelp, QStringLiteral("--update-moved takes no other option"));
        return updateMoved(services.store);
    }
    LinkCheckChoices choices;
    choices.category = p.value(QStringLiteral("--category"), QString());
    choices.all = p.isSet(QStringLiteral("--all"));
    // Without the option, olderThanDays keeps the default that LinkCheckChoices gives it. 0 is
    // accepted; "-1", "abc" and a number too large for an int end in the usage error, which quotes
    // the text as typed.
    if (const auto days = p.value(QStringLiteral("--older-than"))) {
        bool ok = false;
        choices.olderThanDays = days->toInt(&ok);
        if (!ok || choices.olderThanDays < 0)
            return usage(kCheckLinksHelp,
                         QStringLiteral("--older-than takes a number of days, not ") + *days);
    }

    LinkCheckRun run(services.store, choices);
    const bool terminal = onTerminal();
    QElapsedTimer shown;
    shown.start();
    bool progressShown = false;
    // Redraws at most once per 200 ms, however often the run signals. The timer starts before the
    // run, so a check that ends within the first 200 ms draws no progress at all. The locals are
    // captured by reference, which works because the run does not outlive this function.
    QObject::connect(&run, &LinkCheckRun::progressed, [&] {
        if (!terminal || shown.elapsed() < 200)
            return;
        shown.restart();
        const LinkCheckTally& t = run.tally();
        // The carriage return goes back to the start of the line and the escape sequence clears
        // it, so a shorter text leaves no remains of a longer one.
        write(stderr,
              QStringLiteral("\r\x1b[KChecked %1 of %2: %3")
                  .arg(QLocale::c().toString(t.checked), QLocale::c().toString(t.total), t.outcomes()));
        progressShown = true;
    });
    QEventLoop loop;
    // Connected before start() so that a finish signalled at any later moment is not missed.
    QObject::connect(&run, &LinkCheckRun::finished, &loop, &QEventLoop::quit);
    // Stopped by SIGTERM, the run keeps what it found, as a stop in the window does.
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::requested, &run, &LinkCheckRun::cancel);
    if (!run.start())
        return Refused;
    // The run may already be over when start() returns. Its quit would then have come before
    // exec(), where it has no effect, and the loop would wait for a signal that does not come
    // again.
    if (run.isRunning())
        loop.exec();
    // Clears the last progress line so that the summary starts on an empty one. The flag keeps the
    // escape sequence out of a standard error that is no terminal.
    if (progressShown)
        write(stderr, QStringLiteral("\r\x1b[K"));
    // A stopped run gets its summary too. The status says that the check ran, not that the links
    // answered: dead links still end in Success.
    write(stdout, run.tally().summary(run.wasStopped()) + QLatin1Char('\n'));
    return Success;
}

} // namespace zendrel::CommandLine
