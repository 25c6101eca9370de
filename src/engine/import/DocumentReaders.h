#pragma once

#include "engine/import/BrowserBookmarks.h"

#include <QByteArray>

namespace zendrel {

// Bookmark documents that are read whole rather than line by line: each reader turns the document's
// bytes into the bookmarks it holds, in the document's order, with their folders (outermost first),
// keyword, note and tags. `failure` says why a document could not be read, in words for the user
// (never a parser's own message alone); what was read before a fault in the document is kept.
namespace DocumentReaders {

// XBEL (KDE, Konqueror, floccus): <folder>s nest, a <bookmark>'s <title>, <desc> and its keyword
// and tags where the writer keeps them (as XBEL's <info><metadata> or attributes).
BrowserReading readXbel(const QByteArray& document);

// Firefox's bookmark backup (bookmarkbackups/*.json), plain or in the mozLz4 form ("mozLz40\0", then
// the decompressed size and an LZ4 block) that Firefox writes by itself. The roots get the names the
// browser shows; a bookmark's tags come from its "tags" text and from the tag folders.
BrowserReading readFirefoxBackup(const QByteArray& document);

// The JSON exports of bookmarking services (Pinboard, Delicious and those that copy them): an array of
// posts with href, description (the title), extended (the note), tags (blank-separated) and time.
BrowserReading readServiceExport(const QByteArray& document);

} // namespace DocumentReaders

} // namespace zendrel
