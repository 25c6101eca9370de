#pragma once

namespace zendrel {

// What runs between the start of the process and the frame (or a command), and after it.
namespace Startup {

// The program's version as the user sees it.
inline constexpr const char* kProgramVersion = "1.6c";

// Qt checks its own version: the library found at run time must be at least the one the program was
// built with. A refusal ends the process at once with exit status 0.
bool runtimeAccepted();

} // namespace Startup

} // namespace zendrel
