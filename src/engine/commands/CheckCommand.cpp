#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "store/DataFileCheck.h"

namespace zendrel::CommandLine {

const char* const kCheckHelp =
    "Usage: zendrel [--data DIR] check\n"
    "Checks every data file of the data folder without changing it (SQLite's integrity check, then the\n"
    "stored layout) and prints one line per file: its name, a colon, and ok, damaged or not found,\n"
    "with what was found. Exits 1 when any file is damaged.\n";

int checkCommand(const QString& folder, const QStringList& args)
{
    const CommandOptions p(args, {}, {});
    if (!p.error().isEmpty() || !p.positionals().isEmpty())
        return usage(kCheckHelp,
                     p.error().isEmpty() ? QStringLiteral("check takes no arguments") : p.error());
    QByteArray out;
    bool damaged = false;
    for (const DataFileCheck::Finding& f : DataFileCheck(folder).run()) {
        const char* state = f.state == DataFileCheck::State::Sound     ? "ok"
                            : f.state == DataFileCheck::State::Missing ? "not found"
                                                                       : "damaged";
        damaged = damaged || f.state == DataFileCheck::State::Damaged;
        out += f.fileName.toUtf8() + ": " + state;
        if (!f.detail.isEmpty() && f.state != DataFileCheck::State::Missing) {
            out += " (";
            appendEscaped(out, f.detail.toUtf8());
            out += ')';
        }
        out += '\n';
    }
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    return damaged ? Refused : Success;
}

} // namespace zendrel::CommandLine
