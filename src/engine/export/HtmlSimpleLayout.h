#pragma once

#include "engine/export/HtmlLayout.h"

namespace zendrel {

// "HTML - Simple": each category block is a heading over a bulleted list of links, with the site
// information and the rating on lines of their own when asked for.
class HtmlSimpleLayout : public HtmlLayout
{
public:
    HtmlSimpleLayout(LineSink& document, const ExportOptions& options);

    void openBlock(const BlockOpening& block) override;
    void location(const LocationRecord& record) override;
    void closeBlock(const QString& afterCategory, BlockEnd end) override;
};

} // namespace zendrel
