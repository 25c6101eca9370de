#pragma once

#include "engine/reports/ReportKind.h"
#include "engine/reports/ReportLayout.h"

namespace zendrel {

// The pages of the five location reports: the bold centred title, the column headings in a light
// grey box, and two lines per location (location, category and rating above description and
// keyword; the report by description has the lines the other way round), each band closed by a
// rule. Fields print cut to their widths: 100 characters of location and description, 30 of
// category, 10 of keyword, the rating in two positions.
class LocationReportLayout : public ReportLayout
{
public:
    LocationReportLayout(ReportKind kind, const TextMetrics& metrics, ReportPageSink& sink);

private:
    void header() override;
    void detail(const FieldValues& record) override;

    ReportKind m_kind;
};

} // namespace zendrel
