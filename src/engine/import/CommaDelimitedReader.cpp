/*
 * Takes one line of text apart by searching for quotes and separators from left to right, each
 * search starting where the field before it ended. The text fields pass through
 * ImportText::fieldValue() with the width of their field. Once category and location have been
 * found, whatever is absent later in the line leaves its field at the default.
 */
#include "engine/import/CommaDelimitedReader.h"

namespace zendrel {

namespace {

const QString kSeparator = QStringLiteral("\",\"");
constexpr qint64 kHighestRating = 99;

// Two digits at most are accepted, so the conversion cannot overflow: "7" gives 7 and "05" gives
// 5, while "100" and "-1" give 0.
qint64 ratingOf(const QString& text)
{
    const QString number = text.trimmed();
    if (number.isEmpty() || number.size() > 2)
        return 0;
    for (const QChar c : number)
        if (c.unicode() < '0' || c.unicode() > '9')
            return 0;
    const qint64 rating = number.toLongLong();
    return rating <= kHighestRating ? rating : 0;
}

// The text up to the next double quote from `from`, and where the text after that quote begins
// (the end of the line when there is none).
QString quotedUpTo(const QString& line, qsizetype from, qsizetype* after)
{
    const qsizetype quote = line.indexOf(QLatin1Char('"'), from);
    if (quote < 0) {
        *after = line.size();
        return line.mid(from);
    }
    *after = quote + 1;
    return line.mid(from, quote - from);
}

} // namespace

std::optional<CommaDelimitedLine> readCommaDelimitedLine(const QString& line)
{
    const qsizetype first = line.indexOf(QLatin1Char('"'));
    if (first < 0)
        return std::nullopt;
    // In "News","abc","Site",7 the first quote is at 0 and the separators are at 5 and 11, so the
    // category is characters 1 to 4, the location 8 to 10, and the description starts at 14. Its
    // closing quote at 18 sets `at` to 19, where no quote follows the comma, so the rating is read
    // from 20.
    const qsizetype afterCategory = line.indexOf(kSeparator, first + 1);
    if (afterCategory < 0)
        return std::nullopt;
    CommaDelimitedLine out;
    out.category =
        ImportText::fieldValue(line.mid(first + 1, afterCategory - first - 1), ImportText::kCategoryWidth);
    FoundLocation& found = out.location;

    const qsizetype locationFrom = afterCategory + kSeparator.size();
    const qsizetype afterLocation = line.indexOf(kSeparator, locationFrom);
    if (afterLocation < 0) {
        qsizetype after = 0;
        found.location =
            ImportText::fieldValue(quotedUpTo(line, locationFrom, &after), ImportText::kLocationWidth);
        return out;
    }
    found.location = ImportText::fieldValue(line.mid(locationFrom, afterLocation - locationFrom),
                                            ImportText::kLocationWidth);

    qsizetype at = 0;
    found.description = ImportText::fieldValue(quotedUpTo(line, afterLocation + kSeparator.size(), &at),
                                               ImportText::kDescriptionWidth);
    // After the description: ,"site information" and then ,rating; or ,rating directly.
    if (line.mid(at, 2) == QLatin1StringView(",\"")) {
        found.siteInfo = ImportText::fieldValue(quotedUpTo(line, at + 2, &at), ImportText::kSiteInfoWidth);
    }
    // The search starts behind the last closing quote, so commas inside the quoted fields are not
    // taken for the one before the rating.
    const qsizetype comma = line.indexOf(QLatin1Char(','), at);
    if (comma >= 0)
        found.rating = ratingOf(line.mid(comma + 1));
    return out;
}

} // namespace zendrel
