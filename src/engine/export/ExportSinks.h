#pragma once

#include <QString>

namespace zendrel {

// Where a layout's lines go, one at a time, in order. The run puts them through the line files (and
// reports failed writes); a test can collect them.
class LineSink
{
public:
    virtual ~LineSink() = default;
    virtual void addLine(const QString& line) = 0;
};

// The frame set's pages beside the document: exactly one is open at a time, and lines go to the one
// that is open.
class PageSink : public LineSink
{
public:
    // Which page is opened; a failed opening is reported in words that depend on it.
    enum class Page
    {
        FirstCategory,
        FurtherCategory,
        Contents,
        Banner
    };

    virtual void openPage(const QString& name, Page page) = 0;
    virtual void closePage() = 0;
};

} // namespace zendrel
