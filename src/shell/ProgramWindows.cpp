#include "ProgramWindows.h"

#include "Procedures.h"
#include "WindowRegistry.h"

namespace zendrel {

void registerProgramWindows(WindowRegistry& windows, QueryBuilder& queryBuilder)
{
    Q_UNUSED(windows);
    Q_UNUSED(queryBuilder);
}

} // namespace zendrel
