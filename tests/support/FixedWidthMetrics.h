#pragma once

#include "engine/reports/TextMetrics.h"

namespace zendrel::test {

// Every character the same width, whatever the font, so that tests know what fits where.
class FixedWidthMetrics : public TextMetrics
{
public:
    explicit FixedWidthMetrics(double characterWidth = 20, double lineHeight = 160, double lineSpacing = 180)
        : m_characterWidth(characterWidth), m_lineHeight(lineHeight), m_lineSpacing(lineSpacing)
    {
    }
    double width(const QString& text, const ReportFont&) const override
    {
        return double(text.size()) * m_characterWidth;
    }
    double lineHeight(const ReportFont&) const override { return m_lineHeight; }
    double lineSpacing(const ReportFont&) const override { return m_lineSpacing; }

private:
    double m_characterWidth;
    double m_lineHeight;
    double m_lineSpacing;
};

} // namespace zendrel::test
