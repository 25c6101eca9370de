#include "platform/Shell.h"

namespace zendrel {

Shell::~Shell() = default;

} // namespace zendrel
