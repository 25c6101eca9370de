/*
 * Checks the report name and target file, creates a document through the report writer, runs the
 * report into it batch by batch and commits it at the end. Progress is shown between batches. The
 * order matters: the run draws on the document, finish() decides whether the result counts, and
 * only then is the document committed. Failures to create or commit are reported through the
 * store's reporter with the file name and error text.
 */
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/commands/TerminalProgress.h"
#include "engine/reports/ReportFileWriter.h"
#include "engine/reports/ReportRun.h"
#include "store/Store.h"

#include <memory>

namespace zendrel::CommandLine {

const char* const kReportHelp =
    "Usage: zendrel [--data DIR] report description|location|category|rating|keyword|categories --pdf FILE\n"
    "Writes the printed report as a PDF document: every location in the order named, or every\n"
    "category. FILE is replaced once the document is complete. When there is nothing to print, nothing\n"
    "is written and the exit status is 1.\n";

int reportCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    ReportFileWriter* writer = services.reports;
    const CommandOptions p(args, {QStringLiteral("--pdf")}, {});
    if (!p.error().isEmpty())
        return usage(kReportHelp, p.error());
    if (p.positionals().size() != 1)
        return usage(kReportHelp, QStringLiteral("report takes one report name: ") + reportCommandNames());
    const std::optional<ReportKind> kind = reportKindNamed(p.positionals()[0]);
    if (!kind)
        return usage(kReportHelp, QStringLiteral("unknown report ") + p.positionals()[0]);
    const std::optional<QString> pdf = p.value(QStringLiteral("--pdf"));
    if (!pdf || isBlank(*pdf))
        return usage(kReportHelp, QStringLiteral("report needs --pdf FILE"));
    if (!writer) {
        write(stderr, QStringLiteral("zendrel: this program cannot paint reports\n"));
        return Refused;
    }
    QString error;
    // create() gives no document on failure and leaves the reason in error, which commit() uses
    // again below.
    const std::unique_ptr<ReportDocument> document = writer->create(*pdf, error);
    MessageArgs failed;
    failed.file = *pdf;
    if (!document) {
        failed.errorText = error;
        store.reporter().report(Message::FileAccessError, failed);
        return Refused;
    }
    ReportRun run(store, *kind, writer->metrics(), *document);
    {
        // The block ends the progress display before finish() and commit(), so its line is erased
        // before a message can follow it on the terminal.
        TerminalProgress progress(QStringLiteral("report"));
        // When start() returns false no batch is run, but finish() is still called and its result
        // decides the exit status.
        if (run.start()) {
            while (run.processBatch() == ReportRun::Batch::More)
                progress.show(run.percentDone());
        }
    }
    // Returns before commit(), so the document of a run that did not complete is dropped
    // uncommitted.
    if (run.finish() != ReportResult::Completed)
        return Refused;
    if (!document->commit(error)) {
        failed.errorText = error;
        store.reporter().report(Message::FileAccessError, failed);
        return Refused;
    }
    return Success;
}

} // namespace zendrel::CommandLine
