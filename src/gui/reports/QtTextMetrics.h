#pragma once

#include "engine/reports/TextMetrics.h"

#include <QFontMetricsF>
#include <QHash>

#include <vector>

namespace zendrel {

// The report fonts as Qt lays them out: "Arial" where it is installed, else the metric-compatible
// "Liberation Sans", so that texts are cut where they would be with Arial. Measured at a large size
// without hinting, so the widths do not depend on the screen.
class QtTextMetrics : public TextMetrics
{
public:
    double width(const QString& text, const ReportFont& font) const override;
    double lineHeight(const ReportFont& font) const override;
    double lineSpacing(const ReportFont& font) const override;
    qsizetype fittingLength(const QString& text, double width, const ReportFont& font) const override;

    // The font to paint with; its size is set by the caller (points on a device, or pixels).
    static QFont qtFont(const ReportFont& font);

private:
    struct Measured
    {
        ReportFont font;
        QFontMetricsF metrics;
        QHash<char16_t, double> advances; // of single characters, in measured pixels
    };
    Measured& measuring(const ReportFont& font) const;

    // A report uses two or three fonts: set up once each.
    mutable std::vector<Measured> m_measured;
};

} // namespace zendrel
