#pragma once

#include "engine/import/BrowserBookmarks.h"
#include "engine/import/ImportSource.h"

namespace zendrel {

// The bookmarks of a document read whole (XBEL, a Firefox backup, a service's JSON export, a
// browser's file), one bookmark a piece. A bookmark's guess is its innermost folder (the root's name
// when it hangs from the root, blank where the document has neither); its title is the description
// (the address when it has none), its note the site information, and its keyword and tags are the
// document's. What the reading left out is counted as passed over.
class BookmarkListSource : public ImportSource
{
public:
    explicit BookmarkListSource(BrowserReading reading);

    bool nextPiece() override;
    bool nextItem(ImportItem* item) override;
    Piece piece() const override { return Piece::Bookmark; }
    int percentDone() const override;
    qint64 leftOut() const override { return m_leftOut; }
    QString leftOutReason() const override
    {
        return QStringLiteral("separators, queries, bookmarklets or data addresses");
    }

    // The location a bookmark becomes, and the guess for it.
    static FoundLocation foundLocation(const BrowserBookmark& bookmark);
    static QString guess(const BrowserBookmark& bookmark);

private:
    std::vector<BrowserBookmark> m_bookmarks;
    std::size_t m_next = 0; // the bookmark after the one in hand
    int m_itemsLeft = 0;    // of the bookmark in hand: its guess, then its location
    qint64 m_leftOut = 0;
};

} // namespace zendrel
