#pragma once

#include <QString>
#include <QStringList>

namespace zendrel {

// The program without a window: `zendrel [--data DIR] COMMAND ...` drives the same managers as the
// windows. Exit status 0 on success, 1 when something was refused (the message is on standard error),
// 2 on a usage error.
namespace CommandLine {

enum ExitStatus { Success = 0, Refused = 1, UsageError = 2 };

// The data folder named by --data, or an empty text.
QString dataFolder(const QStringList& arguments);
// Whether the arguments (without the program's name) ask for a command rather than the desktop.
bool isCommand(const QStringList& arguments);
int run(const QStringList& arguments);

} // namespace CommandLine

} // namespace zendrel
