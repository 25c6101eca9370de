#pragma once

#include <QByteArray>

namespace zendrel {

// What a document is, by its content rather than its name.
enum class DocumentKind
{
    BookmarkFile,         // an HTML bookmark file: the Netscape doctype
    Html,                 // another HTML document
    Xbel,                 // XBEL's <xbel> root (or its doctype)
    FirefoxBackup,        // a JSON object with "root" and "children": Firefox's bookmark backup
    FirefoxBackupLz4,     // the same in Firefox's mozLz4 form: "mozLz40\0" first
    ChromiumBookmarks,    // a JSON object with "roots": a Chromium-family Bookmarks file
    ServiceExport,        // a JSON array of posts, or an object of "posts" (Pinboard, Delicious)
    OtherJson,            // JSON, but none of the above
    CommaSeparatedHeader, // a header row that names a url column
    CommaDelimited,       // the layout the comma-delimited export writes
    Text                  // anything else
};

// How many bytes of a document its kind is told from.
inline constexpr qsizetype kKindSample = 64 * 1024;

// The kind of a document from its first bytes (kKindSample of them, or all of a shorter one).
DocumentKind documentKind(const QByteArray& head);

} // namespace zendrel
