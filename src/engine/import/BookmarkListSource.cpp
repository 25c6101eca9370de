/*
 * Hands out bookmarks that were already read, for a caller that pulls them one at a time. Each
 * nextPiece() moves on to a bookmark, and nextItem() then gives its category guess, its location
 * and finally false.
 */
#include "engine/import/BookmarkListSource.h"

namespace zendrel {

namespace {

constexpr int kKeywordWidth = 10;

} // namespace

BookmarkListSource::BookmarkListSource(BrowserReading reading)
    : m_bookmarks(std::move(reading.bookmarks)), m_leftOut(reading.leftOut)
{
}

FoundLocation BookmarkListSource::foundLocation(const BrowserBookmark& bookmark)
{
    FoundLocation found;
    found.location = ImportText::fieldValue(bookmark.url.trimmed(), ImportText::kLocationWidth);
    const QString title = bookmark.title.simplified();
    // The address stands in for a missing title as already cut above, so the location must be set
    // first.
    found.description =
        ImportText::fieldValue(title.isEmpty() ? found.location : title, ImportText::kDescriptionWidth);
    found.siteInfo = ImportText::fieldValue(bookmark.note.trimmed(), ImportText::kSiteInfoWidth);
    found.keyword = ImportText::fieldValue(bookmark.keyword.trimmed(), kKeywordWidth);
    found.tags = bookmark.tags;
    return found;
}

QString BookmarkListSource::guess(const BrowserBookmark& bookmark)
{
    const QString folder = bookmark.folders.isEmpty() ? bookmark.root : bookmark.folders.back();
    return ImportText::fieldValue(folder.simplified(), ImportText::kCategoryWidth);
}

bool BookmarkListSource::nextPiece()
{
    if (m_next >= m_bookmarks.size()) {
        m_itemsLeft = 0;
        return false;
    }
    ++m_next;
    m_itemsLeft = 2;
    return true;
}

bool BookmarkListSource::nextItem(ImportItem* item)
{
    if (m_itemsLeft == 0)
        return false;
    // nextPiece() has already moved m_next on, hence the minus one; items are left only after it
    // succeeded, so the index cannot fall below zero.
    const BrowserBookmark& bookmark = m_bookmarks[m_next - 1];
    if (m_itemsLeft-- == 2) {
        item->kind = ImportItem::Kind::Guess;
        item->text = guess(bookmark);
        return true;
    }
    item->kind = ImportItem::Kind::Location;
    item->found = foundLocation(bookmark);
    return true;
}

int BookmarkListSource::percentDone() const
{
    // An empty list counts as done, which also avoids a division by zero. With one of three
    // bookmarks taken the result is 33.
    return m_bookmarks.empty() ? 100 : int(m_next * 100 / m_bookmarks.size());
}

} // namespace zendrel
