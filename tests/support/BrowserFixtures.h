#pragma once

#include <QByteArray>
#include <QString>

namespace zendrel::test {

// A places.sqlite holding only the tables and columns the reader uses: the four roots and the tags
// root, nested folders, a keyword, non-ASCII titles, a separator, a query, a bookmarklet and a data
// address (four left out), and five bookmarks.
bool writePlacesFixture(const QString& path);

// A Bookmarks file by hand: the same shapes in bookmark_bar, other and synced; five bookmarks and
// three left out.
bool writeChromiumFixture(const QString& path);

// A home folder with one Firefox profile ("default-release") and one Google Chrome profile
// ("Person 1", folder Default) holding the fixtures above.
bool writeBrowserHome(const QString& home);
QString firefoxPlacesIn(const QString& home);
QString chromeBookmarksIn(const QString& home);

QByteArray fileBytes(const QString& path);

} // namespace zendrel::test
