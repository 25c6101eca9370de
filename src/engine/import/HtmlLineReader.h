#pragma once

#include "engine/import/ImportText.h"

#include <optional>
#include <vector>

namespace zendrel {

// What one line of an HTML document holds, in the order met: headings, whose text is the category
// guess for the anchors after them, and anchors with an absolute address.
struct HtmlFinding
{
    enum class Kind
    {
        Heading,
        Anchor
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

struct HtmlLine
{
    // The line declares the bookmark doctype ("<!DOCTYPE" and "-BOOKMARK", letter case ignored).
    bool declaresBookmarkFile = false;
    // In a bookmark file, a line beginning "<DD>": the site information of the location added last,
    // up to its first "<BR>".
    std::optional<QString> bookmarkDescription;
    std::vector<HtmlFinding> findings;
};

// Reads one line of an HTML document or bookmark file. `known` says whether an earlier line declared
// the bookmark doctype. Addresses, descriptions, headings and site information have their character
// references decoded; markup inside a description stays as written.
//
// An anchor is an "href" followed by "=" and a value in double quotes; an "href" not followed so is
// passed over (an unquoted value, "hreflang"). An address that is blank, has no ":" (a relative link)
// or begins with "#" (a place in the same document) is passed over too, and the line goes on: a
// document written on one line keeps the anchors after it.
HtmlLine readHtmlLine(const QString& line, BookmarkFile known);

// The anchors of a text by the same rules, headings passed over: a plain-text line that begins its
// locations with "a href" is read so.
std::vector<FoundLocation> readHtmlAnchors(const QString& text);

} // namespace zendrel
