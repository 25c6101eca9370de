/*
 * Works out how much text fits a given space, relying only on the measurements of a TextMetrics.
 * Both free functions reach the virtual fittingLength(), so a faster override serves cut fields
 * and broken paragraphs alike. Cuts pass through safeCut(), which steps back one unit when a cut
 * would split a surrogate pair.
 */
#include "engine/reports/TextMetrics.h"

#include <QRegularExpression>

namespace zendrel {

namespace {

// Lengths at which a text may be cut: never between the two halves of a surrogate pair.
qsizetype safeCut(const QString& text, qsizetype length)
{
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate() &&
        text.at(length).isLowSurrogate())
        return length - 1;
    return length;
}

qsizetype fittingLength(const QString& text, double width, const TextMetrics& metrics, const ReportFont& font)
{
    return metrics.fittingLength(text, width, font);
}

} // namespace

// Width grows with length, so halving finds the longest beginning that fits.
qsizetype TextMetrics::fittingLength(const QString& text, double width, const ReportFont& font) const
{
    if (this->width(text, font) <= width)
        return text.size();
    // The beginning of length fits is taken to fit and the one of length tooLong does not. For ten
    // characters of 100 each in a width of 350, the pair goes 0/10, 0/5, 2/5, 3/5, 3/4 and the
    // answer is 3.
    qsizetype fits = 0;
    qsizetype tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        if (this->width(text.left(middle), font) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    return safeCut(text, fits);
}

QString fittingPrefix(const QString& text, double width, const TextMetrics& metrics, const ReportFont& font)
{
    return text.left(fittingLength(text, width, metrics, font));
}

QStringList fittingLines(const QString& text, double width, double height, const TextMetrics& metrics,
                         const ReportFont& font)
{
    const double spacing = metrics.lineSpacing(font);
    const double lineHeight = metrics.lineHeight(font);
    // The last line needs its height, not a full spacing: with height 500, spacing 160 and line
    // height 150 three lines fit, ending at 470. The spacing must be above zero for the loop to
    // end.
    int room = 0;
    while (room * spacing + lineHeight <= height)
        ++room;

    QStringList lines;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList paragraphs = text.split(lineEnd);
    for (const QString& paragraph : paragraphs) {
        QString rest = paragraph;
        // The body runs at least once, so an empty paragraph still gives an empty line.
        do {
            if (lines.size() >= room)
                return lines;
            qsizetype length = fittingLength(rest, width, metrics, font);
            if (length < rest.size()) {
                // Break after the last blank that fits, else between characters.
                const qsizetype blank = rest.lastIndexOf(QLatin1Char(' '), length);
                // The search starts at the first character that does not fit, so "one two" with
                // room for three keeps "one" whole. If not even one character fits, one is taken
                // anyway, or a whole surrogate pair, so that the loop moves on.
                if (blank > 0)
                    length = blank;
                else if (length == 0)
                    length = safeCut(rest, 1) == 0 ? 2 : 1;
            }
            QString line = rest.left(length);
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            lines << line;
            rest = rest.mid(length);
            while (rest.startsWith(QLatin1Char(' ')))
                rest.remove(0, 1);
        } while (!rest.isEmpty());
    }
    // Empty lines at the end are dropped, those between paragraphs stay. A return on a full
    // rectangle comes before this step.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace zendrel
