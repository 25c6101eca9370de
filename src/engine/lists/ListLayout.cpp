/*
 * Builds a column layout from a design and converts it to text and back. The reader takes spaces
 * around the numbers but refuses the whole text at the first fault instead of repairing it.
 */
#include "engine/lists/ListLayout.h"

#include <QStringList>

#include <algorithm>

namespace zendrel {

ColumnLayout ColumnLayout::designed(const std::vector<DesignedColumn>& columns)
{
    ColumnLayout layout;
    int number = 0;
    for (const DesignedColumn& c : columns)
        layout.columns.push_back({++number, c.width});
    return layout;
}

QString ColumnLayout::toText() const
{
    QStringList parts;
    for (const Column& c : columns)
        parts << QStringLiteral("%1:%2").arg(c.number).arg(c.width);
    return parts.join(QLatin1Char(','));
}

std::optional<ColumnLayout> ColumnLayout::fromText(const QString& text, int columnCount)
{
    ColumnLayout layout;
    // With three columns, "2:89,1:107,3:40" is taken; "2:89,2:107,3:40" stops at the second 2, and
    // "2:89,1:107" gets as far as the last check, where column 3 is unseen.
    std::vector<bool> seen(std::size_t(columnCount), false);
    for (const QString& part : text.trimmed().split(QLatin1Char(','))) {
        const QStringList values = part.split(QLatin1Char(':'));
        if (values.size() != 2)
            return std::nullopt;
        bool numberOk = false;
        bool widthOk = false;
        const int number = values[0].trimmed().toInt(&numberOk);
        const int width = values[1].trimmed().toInt(&widthOk);
        // The range test has to come before the look into seen, which number - 1 could otherwise
        // index out of bounds.
        if (!numberOk || !widthOk || number < 1 || number > columnCount || width <= 0 ||
            seen[std::size_t(number - 1)])
            return std::nullopt;
        seen[std::size_t(number - 1)] = true;
        layout.columns.push_back({number, width});
    }
    if (!std::all_of(seen.begin(), seen.end(), [](bool s) { return s; }))
        return std::nullopt;
    return layout;
}

} // namespace zendrel
