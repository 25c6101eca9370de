#pragma once

#include "platform/CurrentDirectory.h"
#include "platform/MessageService.h"
#include "platform/Shell.h"
#include "platform/WaitCursor.h"

#include <QString>

namespace zendrel {

// What launchWithDesktop() reaches the desktop through.
struct LaunchServices
{
    Shell& shell;
    WaitCursor& cursor;
    CurrentDirectory& currentDirectory;
    MessageService& messages;
};

// Opens `text` (a file name, a location or a whole command line) with the program the desktop
// associates with it. `directory`, when not blank, is current while it runs; the current directory
// is put back afterwards in every case.
//
// The shell is tried with the whole text first; then, split once into program and arguments (at the
// first blank, or after a program name in double quotes); then, for a program name that holds
// blanks, split at each blank from the right. When every try fails the command is started as a
// process, and only when that fails too is the user told: "Could not start <text>." under the
// caption "Error Code <last shell result>".
//
// Before any try that would start a program (the shell's programFor(), or the process start), the
// user is asked once, shown the exact program and arguments, with No as the default; after that one
// question the launch goes no further. On No nothing runs and nothing more is said. Locations and
// documents that go to the desktop's handler are opened without a question.
void launchWithDesktop(const LaunchServices& services, const QString& text, const QString& directory);

} // namespace zendrel
