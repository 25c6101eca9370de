#pragma once

#include "engine/export/ExportLayout.h"
#include "engine/export/ExportOptions.h"
#include "engine/export/ExportSinks.h"

#include <vector>

namespace zendrel {

// What the three HTML layouts share: the document's head and common tail, the category blocks'
// numbers and index entries, and the index section. Every value from the catalogue is written as HTML
// text (in an attribute too: "<", ">", "&" and '"' escaped), so that a description or an address
// taken from another page cannot add markup or script; an address of a scheme that could run code is
// shown as text, never linked, and a text with bidirectional controls is isolated. The categories' HTML
// fragments are HTML by design and are written as they stand.
class HtmlLayout : public ExportLayout
{
public:
    bool groupsIntoBlocks() const override { return true; }
    void head(const DocumentHead& head) override;
    void index() override;
    void tail(const QStringList& afterAll) override;

protected:
    HtmlLayout(LineSink& document, const ExportOptions& options);

    // The date as the head shows it: "March 14, 2001".
    static QString headDate(const QDate& date);
    // A value without its trailing blanks, escaped for HTML text and double-quoted attributes.
    static QString html(const QString& value);
    // A value shown as text: as html(), and held in an isolate when it holds bidirectional controls.
    static QString text(const QString& value);
    // The link text of a location: its description, or its location when the description is blank.
    static QString linkText(const LocationRecord& record);
    // A location as a list shows it: a link with its link text; or, for an address that a page must
    // not link to (isSafeLinkTarget), the link text, then the address in brackets when the two differ,
    // as text alone.
    static QString entry(const LocationRecord& record);

    // Writes a fragment as one line when it is not blank.
    static void addFragment(LineSink& sink, const QString& fragment);
    // The block's heading text: its "Replace Title" fragment, or its category.
    static QString title(const BlockOpening& block);
    // Counts the block and records its index entry; the block's number.
    int numberBlock(const QString& category);

    // The head's first line: the document title (or the program's), with or without <body>.
    enum class Body
    {
        With,
        Without
    };
    void addTitleLine(const DocumentHead& head, Body body);
    void addHeadFragments(const DocumentHead& head);
    void addHeadEnd(const DocumentHead& head); // the generated-on and jump-to-index lines
    void addTailStart(const QStringList& afterAll);
    void addDocumentEnd();

    LineSink& m_document;
    const ExportOptions m_options;

private:
    int m_anchorNumber = 0;
    std::vector<QString> m_index; // one entry per block, in the order the blocks opened
};

} // namespace zendrel
