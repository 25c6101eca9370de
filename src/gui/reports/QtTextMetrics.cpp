#include "gui/reports/QtTextMetrics.h"

#include <QFont>
#include <QFontMetricsF>

namespace zendrel {

namespace {

// The em at which the fonts are measured, in pixels.
constexpr int kMeasuringSize = 1000;

QFontMetricsF measuring(const ReportFont& font)
{
    QFont qt = QtTextMetrics::qtFont(font);
    qt.setPixelSize(kMeasuringSize);
    return QFontMetricsF(qt);
}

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

double QtTextMetrics::width(const QString& text, const ReportFont& font) const
{
    return measuring(font).horizontalAdvance(text) * scale(font);
}

double QtTextMetrics::lineHeight(const ReportFont& font) const
{
    return measuring(font).height() * scale(font);
}

double QtTextMetrics::lineSpacing(const ReportFont& font) const
{
    return measuring(font).lineSpacing() * scale(font);
}

} // namespace zendrel
