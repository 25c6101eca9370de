#pragma once

#include "engine/import/BrowserBookmarks.h"

#include <QStringList>

namespace zendrel::test {

// Each bookmark a reader gave as one line, every field it carries in order: the address, title,
// keyword, root, folders (joined by "/"), note and tags (joined by ","), separated by " | ".
inline QStringList bookmarkRows(const BrowserReading& reading)
{
    QStringList rows;
    for (const BrowserBookmark& b : reading.bookmarks)
        rows << QStringList{b.url,
                            b.title,
                            b.keyword,
                            b.root,
                            b.folders.join(QLatin1Char('/')),
                            b.note,
                            b.tags.join(QLatin1Char(','))}
                    .join(QStringLiteral(" | "));
    return rows;
}

} // namespace zendrel::test
