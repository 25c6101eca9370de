#pragma once

#include "engine/export/ExportLayout.h"
#include "engine/export/ExportSinks.h"

namespace zendrel {

// "Bookmark File": the bookmark file that web browsers write and import. One folder (<H3>) per
// category, each location a link with the keyword the user gave it (never the one its address gives,
// see givenKeyword) as SHORTCUTURL, its tags (joined by commas) as TAGS and the export's time as
// ADD_DATE, its site information as the link's <DD>. Every text and attribute is escaped; the HTML
// fragments of the categories are not written, as a browser would not keep them.
class BookmarkFileLayout : public ExportLayout
{
public:
    explicit BookmarkFileLayout(LineSink& document);

    bool groupsIntoBlocks() const override { return true; }
    void head(const DocumentHead& head) override;
    void openBlock(const BlockOpening& block) override;
    void location(const LocationRecord& record) override;
    void closeBlock(const QString& afterCategory, BlockEnd end) override;
    void tail(const QStringList& afterAll) override;

private:
    LineSink& m_document;
    QString m_date; // ADD_DATE: seconds since 1970, when the export began
};

} // namespace zendrel
