#pragma once

#include "engine/import/ImportText.h"

#include <optional>
#include <vector>

namespace zendrel {

// What one line of an HTML document holds, in the order met: headings, whose text is the category
// guess for the anchors after them, anchors with an absolute address, anchors passed over (a relative
// link, a place in the same document, a blank address) and, where asked for, the starts and ends of
// the lists ("<DL>", "</DL>") in which a bookmark file nests its folders.
struct HtmlFinding
{
    enum class Kind
    {
        Heading,
        Anchor,
        PassedOver,
        ListStart,
        ListEnd
    };
    Kind kind = Kind::Anchor;
    QString heading; // the guess a heading gives (any tag whose name begins with "h": also <hr>)
    FoundLocation anchor;

    bool operator==(const HtmlFinding&) const = default;
};

enum class BookmarkFile
{
    NotDeclared,
    Declared
};

// The findings of one line, one at a time, so that a line of any length is read in one pass and only
// what is in hand is held. A heading's text is looked for in 255 characters from its "<h"; a text
// taken into a field is made from no more of the line than the field can hold.
//
// An anchor is an "href" followed by "=" and its value: in double quotes, or unquoted up to a blank or
// ">". An "href" not followed by "=" ("hreflang") is passed over, and so is one whose double quote
// does not close. The anchor's tag ends at its first ">" outside a quoted value; its TAGS (split at
// ",") and SHORTCUTURL attributes, where a bookmark file gives them, are its tags and keyword. The text
// up to "</a>" is the description (markup inside it stays), the text after the "</a>" is the site
// information unless it begins with "<"; without a "</a>" the rest of the line is the description.
// Addresses, descriptions, headings, tags and site information have their character references
// decoded.
class HtmlLineScanner
{
public:
    enum class Headings
    {
        Taken,
        PassedOver
    };
    enum class Lists
    {
        Taken,
        PassedOver
    };

    HtmlLineScanner(QString line, Headings headings, Lists lists);
    HtmlLineScanner(const HtmlLineScanner&) = delete;
    HtmlLineScanner& operator=(const HtmlLineScanner&) = delete;

    // false when the line holds nothing more.
    bool next(HtmlFinding* finding);
    // How far into the line the scan has come.
    qsizetype position() const { return m_position; }
    qsizetype size() const { return m_line.size(); }

private:
    bool readAnchor(qsizetype at, HtmlFinding* finding);
    void readAttributes(qsizetype from, qsizetype to, FoundLocation* anchor) const;
    qsizetype tagEnd(qsizetype from);

    QString m_line;
    Headings m_headings;
    Lists m_lists;
    ImportText::ForwardSearch m_href;
    ImportText::ForwardSearch m_heading;
    ImportText::ForwardSearch m_listStart;
    ImportText::ForwardSearch m_listEnd;
    ImportText::ForwardSearch m_anchorEnd;
    ImportText::ForwardSearch m_tagClose;
    ImportText::ForwardSearch m_doubleQuote;
    ImportText::ForwardSearch m_singleQuote;
    qsizetype m_position = 0;
    qsizetype m_tagsFrom = 0; // where the tag of the next anchor may begin, at the earliest
};

struct HtmlLine
{
    // The line declares the bookmark doctype ("<!DOCTYPE" and "-BOOKMARK", letter case ignored).
    bool declaresBookmarkFile = false;
    // In a bookmark file, a line beginning "<DD>": the site information of the location added last,
    // up to its first "<BR>".
    std::optional<QString> bookmarkDescription;
    std::vector<HtmlFinding> findings;
};

// Whether a line declares the bookmark doctype, and, in a bookmark file, the description a "<DD>"
// line gives.
bool declaresBookmarkFile(const QString& line);
std::optional<QString> bookmarkDescription(const QString& line);

// Reads one line of an HTML document or bookmark file whole: its headings and absolute anchors (the
// anchors passed over left out) and, in a bookmark file (`known`, or the line declares it), its list
// starts and ends. The findings of HtmlLineScanner, gathered.
HtmlLine readHtmlLine(const QString& line, BookmarkFile known);

} // namespace zendrel
