#pragma once

namespace zendrel::CommandLine {

// What a command ends with, as the program's exit status.
enum ExitStatus
{
    Success = 0,
    Refused = 1,
    UsageError = 2
};

} // namespace zendrel::CommandLine
