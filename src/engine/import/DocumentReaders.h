#pragma once

#include "engine/import/BrowserBookmarks.h"

#include <QByteArray>

namespace zendrel {

// Bookmark documents that are read whole rather than line by line: each reader turns the document's
// bytes into the bookmarks it holds, in the document's order, with their folders (outermost first),
// keyword, note and tags. Entries that are no locations to keep (separators, aliases, "place:",
// "javascript:" and "data:" addresses, entries without an address) are counted in `leftOut`.
// `failure` says why a document could not be read, in the program's words, to follow the file's name
// ("is a Firefox JSON backup: the compressed data is damaged"); what was read before a fault in the
// document is kept. Pure functions: no file, no store.
namespace DocumentReaders {

// XBEL (KDE and Konqueror, floccus, the program's own export): <folder>s nest, a <bookmark>'s href,
// <title> and <desc> (the note). Neither KDE nor floccus keeps a keyword or tags; they are read where
// the program's export writes them: the keyword as a <keyword> item of any <info><metadata>, the
// tags as the desktop bookmarks' <bookmark:groups><bookmark:group>. The XML's own encoding is used;
// one that names none (or UTF-8) but is not UTF-8 is read as Windows-1252. An entity of a DTD that
// is not read ("&nbsp;") is taken as HTML's. There is no root: blank.
BrowserReading readXbel(const QByteArray& document);

// Firefox's bookmark backup (bookmarkbackups/*.json), plain or in the mozLz4 form ("mozLz40\0", then
// the decompressed size and an LZ4 block) that Firefox writes by itself; a stated size above 256 MB
// (MozLz4::kMaxDecodedSize) is refused before anything is allocated. The roots get the names the
// browser shows ("Bookmarks Menu", "Bookmarks Toolbar", "Other Bookmarks", "Mobile Bookmarks"); a
// bookmark's tags come from its "tags" text and from the tag folders, its note from an old
// backup's description annotation. A backup of a single folder has that folder as its root.
BrowserReading readFirefoxBackup(const QByteArray& document);

// The JSON exports of bookmarking services (Pinboard, Delicious and those that copy them): an array of
// posts (or an object holding it as "posts") with href, description (the title), extended (the note)
// and tags (blank-separated), or the short names of Delicious's feeds (u, d, n, and t as a list).
// There are no folders and no root; the time and the shared and to-read marks are not kept.
BrowserReading readServiceExport(const QByteArray& document);

} // namespace DocumentReaders

} // namespace zendrel
