#pragma once

#include "engine/export/HtmlLayout.h"

namespace zendrel {

// "HTML - Table": each category block is a table whose first row is the category's heading, with one
// row per location (link, then site information and rating in cells of their own when asked for).
class HtmlTableLayout : public HtmlLayout
{
public:
    HtmlTableLayout(LineSink& document, const ExportOptions& options);

    void openBlock(const BlockOpening& block) override;
    void location(const LocationRecord& record) override;
    void closeBlock(const QString& afterCategory, BlockEnd end) override;

protected:
    // A location's texts as the lines show them, escaped once for every line that shows them.
    struct ShownLocation
    {
        QString entry;    // entry()
        QString siteInfo; // as text(); empty when blank or not shown
    };
    ShownLocation shown(const LocationRecord& record) const;
    void addRow(const ShownLocation& shown, qint64 rating);
    // The block's opening lines; the fragments and the heading go to `mirror` as well when it is given
    // (the frame set's category page).
    void addBlockOpening(const BlockOpening& block, LineSink* mirror);
    // The closing lines; the "After Category" fragment goes to `mirror` as well when it is given.
    void addBlockClosing(const QString& afterCategory, LineSink* mirror);
};

} // namespace zendrel
