#pragma once

#include <QString>
#include <QStringList>

namespace zendrel {

// The rows of a list written out as text, one line per row (without its line end).
namespace ListText {

// The cells separated by tabs, for pasting into a table; a tab or line break inside a cell becomes a
// blank, so every row stays on one line.
QString tabLine(const QStringList& cells);
// Comma-delimited: a cell that holds a comma, a double quote, a line break or a blank at either end
// stands in double quotes, with each of its double quotes written twice.
QString commaLine(const QStringList& cells);

} // namespace ListText

} // namespace zendrel
