/*
 * Derives a keyword from the form of a location, and tells a keyword the user chose from one that
 * was merely proposed.
 */
#include "engine/locations/ProposedKeyword.h"

#include "platform/TextField.h"

namespace zendrel {

QString proposedKeyword(const QString& location)
{
    const qsizetype scheme = location.indexOf(QLatin1String("://"));
    // A location that starts with "://" yields an empty keyword, not "?".
    if (scheme >= 0)
        return cutToWidth(location.left(scheme), 10);
    if (location.contains(QLatin1String("mailto:")))
        return QStringLiteral("mailto:");
    return QStringLiteral("?");
}

QString givenKeyword(const QString& keyword, const QString& location)
{
    const QString kept = withoutTrailingBlanks(keyword);
    return kept == proposedKeyword(withoutTrailingBlanks(location)) ? QString() : kept;
}

} // namespace zendrel
