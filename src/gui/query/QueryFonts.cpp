#include "gui/query/QueryFonts.h"

namespace zendrel::QueryFonts {

QFont font(const QueryDisplayTexts& texts, QueryText nameIndex, const QFont& base)
{
    const QueryFont named = texts.font(nameIndex);
    QFont f = base;
    if (!named.family.isEmpty())
        f.setFamilies(
            {named.family, base.family()}); // the base family stands in where the named one is missing
    if (named.pointSize > 0)
        f.setPointSize(named.pointSize);
    return f;
}

} // namespace zendrel::QueryFonts
