#pragma once

#include <QRect>
#include <QString>

#include <vector>

namespace zendrel {

// Units of every report rectangle: thousandths of an inch, measured from the paper's top left corner.
inline constexpr int kThousandthsPerInch = 1000;

enum class FontWeight
{
    Normal,
    Bold
};

struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double points = 10;
    FontWeight weight = FontWeight::Normal;

    friend bool operator==(const ReportFont&, const ReportFont&) = default;
};

enum class TextAlign
{
    Left,
    Centre,
    Right
};

enum class FillMode
{
    None,
    LightGrey // red, green and blue 192
};

// One thing placed on a page. A text is one line, already cut to what fits its rectangle, drawn at
// the rectangle's top. A box is an outlined rectangle, filled as it says. A line runs from the
// rectangle's top left corner to its bottom right one: a width of 0 makes it vertical, a height of 0
// horizontal.
struct ReportItem
{
    enum class Kind
    {
        Text,
        Box,
        Line
    };

    Kind kind = Kind::Text;
    QRect rect;
    QString text;
    ReportFont font;
    TextAlign align = TextAlign::Left;
    FillMode fill = FillMode::None;
};

struct ReportPage
{
    int number = 0; // from 1
    std::vector<ReportItem> items;
};

// Takes the pages of a report one at a time, each once it is complete.
class ReportPageSink
{
public:
    virtual ~ReportPageSink() = default;
    virtual void page(ReportPage page) = 0;
};

// Keeps every page, for a preview that paints them again on each print.
class CollectedPages : public ReportPageSink
{
public:
    void page(ReportPage page) override { m_pages.push_back(std::move(page)); }
    const std::vector<ReportPage>& pages() const { return m_pages; }
    std::vector<ReportPage> take() { return std::move(m_pages); }

private:
    std::vector<ReportPage> m_pages;
};

} // namespace zendrel
