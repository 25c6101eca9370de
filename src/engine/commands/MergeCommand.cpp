/*
 * Runs a merge of another database into the open store and prints what came of it. The arguments
 * and the file name are checked before the merge object is made; the merge is then opened, stepped
 * to its end and summarised. The summary goes to standard output and failures to standard error,
 * and the exit status tells a usage error, a refusal and success apart.
 */
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/commands/TerminalProgress.h"
#include "engine/import/DatabaseMerge.h"
#include "store/Store.h"

namespace zendrel::CommandLine {

const char* const kMergeHelp =
    "Usage: zendrel [--data DIR] merge PATH [--add-categories]\n"
    "Adds the locations of another Zendrel database, PATH being its locations file (URL_L.TPS), with\n"
    "their descriptions, categories, ratings, keywords and site information. The other database is only\n"
    "read. A location already stored, or whose category this database lacks, is refused; each kind of\n"
    "refusal is shown once. --add-categories first adds the other database's missing categories with\n"
    "their HTML fragments (from URL_C.TPS and URL_H.TPS beside PATH). Prints a summary.\n";

int mergeCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(args, {}, {QStringLiteral("--add-categories")});
    // A fault found while reading the options takes precedence over the count of paths, so the
    // user sees the more exact message.
    if (!p.error().isEmpty() || p.positionals().size() != 1)
        return usage(kMergeHelp, p.error().isEmpty() ? QStringLiteral("merge needs one PATH") : p.error());
    const QString path = p.positionals().front();
    if (!DatabaseMerge::isMergeableName(path)) {
        write(stderr, QStringLiteral("Cannot Import: You can only import from databases created by Zendrel "
                                     "version 1.5 and above.\n"));
        return Refused;
    }
    DatabaseMerge run(store, services.messages, path,
                      p.isSet(QStringLiteral("--add-categories")) ? MergeCategories::AddMissing
                                                                  : MergeCategories::Leave,
                      RefusalQuestion::GoOn);
    // Nothing has been merged at this point, so only the reason is printed, without a summary.
    if (!run.open()) {
        write(stderr, QStringLiteral("zendrel: ") + run.failure() + QLatin1Char('\n'));
        return Refused;
    }
    {
        // The block ends the progress display's life before the summary is written, so that the
        // two do not mix on a terminal.
        TerminalProgress progress(QStringLiteral("merge"));
        // One step at a time, with the percentage shown in between. The loop also ends when the
        // merge fails, which is why failure() is asked again below.
        while (run.step())
            progress.show(run.percent());
    }
    // What was stored before a failure is said all the same; the failure once, on standard error.
    const MergeSummary& s = run.summary();
    // Gives a line such as: read 10, added 7, already stored 2, category missing 1, other refusals
    // 0.
    QString text =
        QStringLiteral("read %1, added %2, already stored %3, category missing %4, other refusals %5\n")
            .arg(s.read)
            .arg(s.added)
            .arg(s.alreadyStored)
            .arg(s.missingCategory)
            .arg(s.otherRefusals);
    // Joined with + and not through arg(), so a percent sign in the refusal's text is not taken
    // for a place marker.
    if (!s.firstOtherRefusal.isEmpty())
        text += QStringLiteral("first other refusal: ") + s.firstOtherRefusal + QLatin1Char('\n');
    // Printed whenever the option was given, even with both counts at zero.
    if (p.isSet(QStringLiteral("--add-categories")))
        text += QStringLiteral("categories added %1, HTML fragments added %2\n")
                    .arg(s.categoriesAdded)
                    .arg(s.fragmentsAdded);
    write(stdout, text);
    // Looked at after the summary is out. A merge that failed part of the way returns Refused,
    // even if locations were added.
    if (!run.failure().isEmpty()) {
        write(stderr, QStringLiteral("zendrel: ") + run.failure() + QLatin1Char('\n'));
        return Refused;
    }
    return Success;
}

} // namespace zendrel::CommandLine
