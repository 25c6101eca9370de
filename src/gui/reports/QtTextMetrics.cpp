#include "gui/reports/QtTextMetrics.h"

#include <QFont>
#include <QFontMetricsF>

namespace zendrel {

namespace {

// The em at which the fonts are measured, in pixels.
constexpr int kMeasuringSize = 1000;

// Thousandths of an inch per measured pixel: the em is `points` / 72 of an inch.
double scale(const ReportFont& font)
{
    return font.points * kThousandthsPerInch / 72.0 / kMeasuringSize;
}

} // namespace

QFont QtTextMetrics::qtFont(const ReportFont& font)
{
    QFont qt;
    qt.setFamilies({font.family, QStringLiteral("Liberation Sans")});
    qt.setStyleHint(QFont::SansSerif);
    qt.setHintingPreference(QFont::PreferNoHinting);
    qt.setKerning(false);
    qt.setBold(font.weight == FontWeight::Bold);
    return qt;
}

QtTextMetrics::Measured& QtTextMetrics::measuring(const ReportFont& font) const
{
    for (Measured& measured : m_measured)
        if (measured.font == font)
            return measured;
    QFont qt = qtFont(font);
    qt.setPixelSize(kMeasuringSize);
    m_measured.push_back(Measured{font, QFontMetricsF(qt), {}});
    return m_measured.back();
}

double QtTextMetrics::width(const QString& text, const ReportFont& font) const
{
    return measuring(font).metrics.horizontalAdvance(text) * scale(font);
}

qsizetype QtTextMetrics::fittingLength(const QString& text, double width, const ReportFont& font) const
{
    // The characters' own advances first (no kerning is used), then the shaped text where the sum comes
    // close to the edge, so that a cut is made exactly where the painted text would cross it.
    Measured& measured = measuring(font);
    const QFontMetricsF& metrics = measured.metrics;
    const double room = width / scale(font);
    double sum = 0;
    qsizetype length = 0;
    while (length < text.size()) {
        const QChar c = text.at(length);
        const qsizetype step = c.isHighSurrogate() && length + 1 < text.size() ? 2 : 1;
        double advance = 0;
        if (step == 2) {
            advance = metrics.horizontalAdvance(text.mid(length, 2));
        } else {
            const auto known = measured.advances.constFind(c.unicode());
            advance = known != measured.advances.cend()
                          ? *known
                          : *measured.advances.insert(c.unicode(), metrics.horizontalAdvance(c));
        }
        if (sum + advance > room)
            break;
        sum += advance;
        length += step;
    }
    if (length == text.size() && sum <= room * 0.98)
        return length;
    while (length < text.size() && metrics.horizontalAdvance(text.left(length + 1)) <= room)
        ++length;
    while (length > 0 && metrics.horizontalAdvance(text.left(length)) > room)
        --length;
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate())
        --length;
    return length;
}

double QtTextMetrics::lineHeight(const ReportFont& font) const
{
    return measuring(font).metrics.height() * scale(font);
}

double QtTextMetrics::lineSpacing(const ReportFont& font) const
{
    return measuring(font).metrics.lineSpacing() * scale(font);
}

} // namespace zendrel
