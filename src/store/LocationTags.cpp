/*
 * Turns a comma-separated tag text into a clean list and back. split() does the cleaning, and the
 * other functions build on it, so they agree on what counts as one tag. normalised() also enforces
 * the field's width, while fits() and shown() leave the list whole.
 */
#include "store/LocationTags.h"

#include "platform/TextField.h"
#include "store/DataDictionary.h"

#include <algorithm>

namespace zendrel::LocationTags {

QStringList split(const QString& tags)
{
    QStringList out;
    for (const QString& piece : tags.split(QLatin1Char(','))) {
        // For example, " News ,news,,Big  Sites" gives "News" and "Big Sites".
        const QString tag = piece.simplified();
        if (tag.isEmpty())
            continue;
        const QString folded = keyFold(tag);
        const bool seen =
            std::any_of(out.begin(), out.end(), [&folded](const QString& t) { return keyFold(t) == folded; });
        if (!seen)
            out << tag;
    }
    return out;
}

QString normalised(const QString& tags)
{
    QString out;
    for (const QString& tag : split(tags)) {
        // A tag that would be cut is left out: half a tag would be another tag.
        const int length = characterCount(out) + (out.isEmpty() ? 0 : 1) + characterCount(tag);
        // The loop goes on after a tag that is too long, since a shorter one further on may still
        // fit.
        if (length > kTagsWidth)
            continue;
        if (!out.isEmpty())
            out += QLatin1Char(',');
        out += tag;
    }
    return out;
}

QString joined(const QStringList& tags)
{
    return normalised(tags.join(QLatin1Char(',')));
}

bool fits(const QString& typed)
{
    // Measured after cleaning, so repeated tags and spare blanks do not count against the width,
    // but the joining commas do.
    return characterCount(split(typed).join(QLatin1Char(','))) <= kTagsWidth;
}

QString shown(const QString& tags)
{
    return split(tags).join(QStringLiteral(", "));
}

bool holds(const QString& tags, const QString& name)
{
    const QString wanted = keyFold(name.simplified());
    if (wanted.isEmpty())
        return false;
    const QStringList all = split(tags);
    return std::any_of(all.begin(), all.end(), [&wanted](const QString& t) { return keyFold(t) == wanted; });
}

} // namespace zendrel::LocationTags
