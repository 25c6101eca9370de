/*
 * Joins the cells of a row into one delimited line; the tab form alters cells to keep the row on
 * one line, while the comma form quotes them and keeps their characters.
 */
#include "engine/lists/ListText.h"

namespace zendrel::ListText {

QString tabLine(const QStringList& cells)
{
    QStringList out;
    // Each cell is a copy, since the loop overwrites characters in it. A CR LF pair becomes two
    // blanks.
    for (QString cell : cells) {
        for (QChar& c : cell) {
            if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                c = QLatin1Char(' ');
        }
        out << cell;
    }
    return out.join(QLatin1Char('\t'));
}

QString commaLine(const QStringList& cells)
{
    QStringList out;
    for (const QString& cell : cells) {
        const bool quoted = cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) ||
                            cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r')) ||
                            cell.startsWith(QLatin1Char(' ')) || cell.endsWith(QLatin1Char(' '));
        if (!quoted) {
            out << cell;
            continue;
        }
        QString doubled = cell;
        // Doubling comes before the outer quotes are added, or those would be doubled too.
        doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        out << QLatin1Char('"') + doubled + QLatin1Char('"');
    }
    return out.join(QLatin1Char(','));
}

} // namespace zendrel::ListText
