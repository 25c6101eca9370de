/*
 * Builds the one-sentence report of an import run from the counts in ImportSummary. text() strings
 * the parts together in a fixed order, with whatWasRead() supplying the opening and counted() the
 * wording for one or many. Parts that may have nothing to say, such as entries left out, the first
 * refusal or a failed write, appear only when they are filled.
 */
#include "engine/import/ImportSummary.h"

namespace zendrel {

namespace {

QString counted(qint64 n, const char* one, const char* many)
{
    // Only exactly 1 takes the singular, so 0 gives "0 locations added".
    return QString::number(n) + QLatin1Char(' ') + QString::fromLatin1(n == 1 ? one : many);
}

QString whatWasRead(ImportSummary::Unit unit, qint64 n)
{
    switch (unit) {
    case ImportSummary::Unit::Records:
        return counted(n, "record read: ", "records read: ");
    case ImportSummary::Unit::Bookmarks:
        return counted(n, "bookmark read: ", "bookmarks read: ");
    case ImportSummary::Unit::Lines:
        break;
    }
    return counted(n, "line read: ", "lines read: ");
}

} // namespace

QString ImportSummary::text() const
{
    QString out = whatWasRead(unit, lines) + counted(added, "location added", "locations added") +
                  QStringLiteral(", ") + QString::number(alreadyStored) +
                  QStringLiteral(" passed over as already stored, ");
    if (leftOut > 0)
        out += QString::number(leftOut) + QStringLiteral(" passed over as ") + leftOutReason +
               QStringLiteral(", ");
    out += QString::number(refused) + QStringLiteral(" refused");
    // Two refusals with the message "X" give "2 refused (first: X)".
    if (refused > 0 && !firstRefusal.isEmpty())
        out += QStringLiteral(" (first: ") + firstRefusal + QLatin1Char(')');
    out += QStringLiteral(", ") + counted(categoriesAdded, "category added.", "categories added.");
    if (!failure.isEmpty())
        out += QStringLiteral(" Stopped by a write that failed: ") + failure;
    return out;
}

} // namespace zendrel
