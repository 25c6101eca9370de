#include "gui/common/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE cannot be used inside a namespace.
static void initZendrelResources()
{
    Q_INIT_RESOURCE(zendrel);
}

namespace zendrel::Resources {

void load()
{
    static const bool loaded = (initZendrelResources(), true);
    Q_UNUSED(loaded);
}

} // namespace zendrel::Resources
