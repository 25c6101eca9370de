#pragma once

#include "engine/reports/ReportLayout.h"

namespace zendrel {

// The pages of the categories report: the title, a heading box divided between "Category" and
// "Description", and one band per category with its name (30 characters) and as much of its
// description as fits in the band's text box.
class CategoriesReportLayout : public ReportLayout
{
public:
    CategoriesReportLayout(const TextMetrics& metrics, ReportPageSink& sink);

private:
    void header() override;
    void detail(const FieldValues& record) override;
};

} // namespace zendrel
