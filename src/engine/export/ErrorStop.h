#pragma once

#include <QString>

namespace zendrel {

enum class StopChoice
{
    GoOn,
    EndProgram
};

// The stop that a failed write of an export shows: the text, and the choice to end the program or
// to go on with the next line. The desktop asks the user; the command line prints it and ends.
class ErrorStop
{
public:
    virtual ~ErrorStop() = default;
    virtual StopChoice stop(const QString& text) = 0;
};

// Writes "zendrel: " and the text on standard error and ends.
class StandardErrorStop : public ErrorStop
{
public:
    StopChoice stop(const QString& text) override;
};

} // namespace zendrel
