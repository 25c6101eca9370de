/*
 * Ties procedure names to the functions that create their windows.
 */
#include "ProgramWindows.h"

#include "categories/BrowseCategories.h"
#include "export/ui/Export.h"
#include "locations/BrowseZENDRL.h"
#include "Procedures.h"
#include "WindowRegistry.h"

namespace zendrel {

void registerProgramWindows(WindowRegistry& windows, QueryBuilder& queryBuilder)
{
    // The lambda holds queryBuilder by reference, so that object must outlive every later call of
    // this factory. The other two windows need no query builder and are registered by address.
    windows.add(QString::fromLatin1(Procedure::BrowseZENDRL),
                [&queryBuilder](const WindowContext& c) { return BrowseZENDRL::create(c, queryBuilder); });
    windows.add(QString::fromLatin1(Procedure::Export), &Export::create, PositionMode::NotKept);
    windows.add(QString::fromLatin1(Procedure::BrowseCategories), &BrowseCategories::create);
}

} // namespace zendrel
