/*
 * Helpers for browser bookmarks: one tests for addresses that are not kept, the other turns a
 * bookmark's folders into a path.
 */
#include "engine/import/BrowserBookmarks.h"

namespace zendrel {

bool isLeftOutAddress(const QString& url)
{
    const QStringView u = QStringView(url).trimmed();
    for (const QLatin1String scheme :
         {QLatin1String("place:"), QLatin1String("javascript:"), QLatin1String("data:")}) {
        if (u.startsWith(scheme, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString folderPath(const BrowserBookmark& bookmark)
{
    // Root "Bookmarks Toolbar" with folders "News" and "Daily" gives "Bookmarks
    // Toolbar/News/Daily".
    QStringList parts{bookmark.root};
    parts += bookmark.folders;
    return parts.join(QLatin1Char('/'));
}

} // namespace zendrel
