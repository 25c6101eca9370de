#pragma once

#include <cstdio>

namespace zendrel {

// Whether `stream` (standard output or standard error) goes to a terminal, where a person reads it,
// rather than to a file or a pipe.
bool isTerminal(std::FILE* stream);

} // namespace zendrel
