/*
 * Runs the repair over the data folder and turns its list of results into output lines and an exit
 * status. Results are printed once the whole run is over, and one failed file is enough to make
 * the status Refused.
 */
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "store/DataFileRepair.h"

namespace zendrel::CommandLine {

const char* const kRepairHelp =
    "Usage: zendrel [--data DIR] repair\n"
    "Repairs every data file that is marked damaged (damage met by any command or window, or by check)\n"
    "or that the check finds damaged: each record that can still be read goes into a new file, whose\n"
    "keys and full-text index are built afresh and which is checked; the damaged file is kept beside\n"
    "it as NAME.damaged-DATE, and the new one takes its place. Until then no write to a damaged file is\n"
    "made. Prints one line per file repaired, with how many records came back. Close the desktop\n"
    "program first. Exits 1 when a file could not be repaired.\n";

int repairCommand(const QString& folder, const QStringList& args)
{
    const CommandOptions p(args, {}, {});
    // An error from the option parser is shown in preference to the complaint about extra
    // arguments.
    if (!p.error().isEmpty() || !p.positionals().isEmpty())
        return usage(kRepairHelp,
                     p.error().isEmpty() ? QStringLiteral("repair takes no arguments") : p.error());
    const std::vector<DataFileRepair::Repaired> repaired = DataFileRepair(folder).run();
    if (repaired.empty()) {
        write(stdout, DataFileRepair::nothingToRepair() + QLatin1Char('\n'));
        return Success;
    }
    // The status only moves from Success to Refused, so a later good file cannot hide an earlier
    // failure. With three results of which the second failed, two lines go to standard output, one
    // to standard error, and Refused is returned.
    int status = Success;
    for (const DataFileRepair::Repaired& r : repaired) {
        write(r.failure.isEmpty() ? stdout : stderr, DataFileRepair::describe(r) + QLatin1Char('\n'));
        if (!r.failure.isEmpty())
            status = Refused;
    }
    return status;
}

} // namespace zendrel::CommandLine
