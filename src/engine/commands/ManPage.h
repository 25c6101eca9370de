#pragma once

#include <QString>

namespace zendrel::CommandLine {

// The manual page zendrel(1) in roff, made from the command table: the general usage, then each
// command with its forms and the help that `zendrel COMMAND --help` prints, so that the two say the same.
QString manPage(const QString& version);

} // namespace zendrel::CommandLine
