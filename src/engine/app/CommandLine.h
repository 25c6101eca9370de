#pragma once

#include "engine/commands/ExitStatus.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zendrel {

class ReportFileWriter;

// The program without a window: `zendrel [--data DIR] COMMAND ...` drives the same managers as
// the windows. Exit status 0 on success, 1 when something was refused (the message is on standard error), 2
// on a usage error (ExitStatus). The commands are those of engine/commands/CommandTable.h.
namespace CommandLine {

// The data folder that --data, ZENDREL_DATA or the user's data folder give the desktop program
// (DataFolder.h); none when it cannot be used, which has been said on standard error.
std::optional<QString> desktopDataFolder(const QStringList& arguments);
// Whether the arguments (without the program's name) ask for a command rather than the desktop.
bool isCommand(const QStringList& arguments);
// Whether the command paints (the reports): the program then runs it with a QGuiApplication and a
// report writer.
bool needsPainting(const QStringList& arguments);
int run(const QStringList& arguments);
// `reports` writes the report command's documents; without it the command is refused.
int run(const QStringList& arguments, ReportFileWriter* reports);

} // namespace CommandLine

} // namespace zendrel
