#pragma once

#include "engine/reports/ReportPage.h"

#include <QString>
#include <QStringList>

namespace zendrel {

// How much room a text takes in a report font, in thousandths of an inch. The desktop measures with
// the fonts it paints with; tests use a fixed width per character.
class TextMetrics
{
public:
    virtual ~TextMetrics() = default;
    // The advance width of a single line of text.
    virtual double width(const QString& text, const ReportFont& font) const = 0;
    // The height of one line, from its top to the bottom of its lowest glyphs.
    virtual double lineHeight(const ReportFont& font) const = 0;
    // From the top of one line to the top of the next.
    virtual double lineSpacing(const ReportFont& font) const = 0;
    // The length of the longest beginning of a line of text that fits in `width` (never inside a
    // surrogate pair). By halving on width(); a metrics that can do it faster says so.
    virtual qsizetype fittingLength(const QString& text, double width, const ReportFont& font) const;
};

// The longest beginning of a line of text that fits in `width` (never cut inside a surrogate pair).
QString fittingPrefix(const QString& text, double width, const TextMetrics& metrics, const ReportFont& font);

// The lines of a text broken at its line ends and between words to fit `width` (a word longer than
// the width is broken between characters), as many as fit one under the other in `height`.
QStringList fittingLines(const QString& text, double width, double height, const TextMetrics& metrics,
                         const ReportFont& font);

} // namespace zendrel
