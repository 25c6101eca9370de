#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zendrel {

// One bookmark as a browser or a bookmarking service keeps it: its address and title, the keyword it is
// reached by (blank when none), the name of the root it hangs from as the browser shows it ("Bookmarks
// Toolbar"; blank where the file has no roots), the names of the folders between that root and the
// bookmark, its note and its tags.
struct BrowserBookmark
{
    QString url;
    QString title;
    QString keyword;
    QString root;
    QStringList folders;
    QString note;     // what the file says about the bookmark (a description, an excerpt)
    QStringList tags; // as the file spells them
};

// What a browser's bookmarks file gave: the bookmarks in the order the browser shows them, how many
// entries were left out (separators, "place:" queries, "javascript:" bookmarklets, "data:"
// addresses) and, when the file could not be read, why.
struct BrowserReading
{
    std::vector<BrowserBookmark> bookmarks;
    qint64 leftOut = 0;
    QString failure;
};

// True for the addresses that are no locations to keep: "place:", "javascript:" and "data:", letter
// case ignored, leading blanks passed over.
bool isLeftOutAddress(const QString& url);

// The location's site information: the root and folder names joined by "/".
QString folderPath(const BrowserBookmark& bookmark);

// A Firefox-family places.sqlite, read without changing it: opened read-only and immutable, or, when
// the browser's write-ahead log beside it holds changes not yet in the file, or the file cannot be
// read in place, from a copy in a temporary folder.
BrowserReading readPlacesFile(const QString& path);

// A Chromium-family "Bookmarks" file (JSON): the roots bookmark_bar, other and synced.
BrowserReading readChromiumBookmarks(const QString& path);

} // namespace zendrel
