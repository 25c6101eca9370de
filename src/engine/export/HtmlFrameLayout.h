#pragma once

#include "engine/export/HtmlTableLayout.h"

#include <vector>

namespace zendrel {

// "HTML - Frame": the document is a frame set (contents on the left, a category page in the main
// frame, a banner below) whose no-frames part is the table layout. Beside it go one page per
// category block, a contents page listing them and a banner page, opened one at a time on `pages`.
class HtmlFrameLayout : public HtmlTableLayout
{
public:
    HtmlFrameLayout(LineSink& document, PageSink& pages, const ExportOptions& options);

    void head(const DocumentHead& head) override;
    void openBlock(const BlockOpening& block) override;
    void location(const LocationRecord& record) override;
    void closeBlock(const QString& afterCategory, BlockEnd end) override;
    void index() override;
    void tail(const QStringList& afterAll) override;

private:
    void openPage(const QString& name, PageSink::Page page);
    void closePage();

    PageSink& m_pages;
    QString m_base;
    QString m_documentTitle;
    QString m_pageName; // the page that is open
    bool m_pageOpen = false;
    int m_pageNumber = 0;
    std::vector<QString> m_contents; // one entry per category page, in the order the pages opened
};

} // namespace zendrel
