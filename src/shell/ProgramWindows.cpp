#include "ProgramWindows.h"

#include "Procedures.h"
#include "export/ui/Export.h"
#include "WindowRegistry.h"

namespace zendrel {

void registerProgramWindows(WindowRegistry& windows, QueryBuilder& queryBuilder)
{
    Q_UNUSED(queryBuilder);
    windows.add(QString::fromLatin1(Procedure::Export), &Export::create, PositionMode::NotKept);
}

} // namespace zendrel
