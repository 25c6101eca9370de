#include "engine/import/ImportSummary.h"

namespace zendrel {

namespace {

QString counted(qint64 n, const char* one, const char* many)
{
    return QString::number(n) + QLatin1Char(' ') + QString::fromLatin1(n == 1 ? one : many);
}

} // namespace

QString ImportSummary::text() const
{
    QString out = counted(lines, "line read: ", "lines read: ") +
                  counted(added, "location added", "locations added") + QStringLiteral(", ") +
                  QString::number(alreadyStored) + QStringLiteral(" passed over as already stored, ") +
                  QString::number(refused) + QStringLiteral(" refused");
    if (refused > 0 && !firstRefusal.isEmpty())
        out += QStringLiteral(" (first: ") + firstRefusal + QLatin1Char(')');
    out += QStringLiteral(", ") + counted(categoriesAdded, "category added.", "categories added.");
    if (!failure.isEmpty())
        out += QStringLiteral(" Stopped by a write that failed: ") + failure;
    return out;
}

} // namespace zendrel
