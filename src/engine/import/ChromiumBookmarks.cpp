/*
 * Reads a JSON bookmarks file whole and flattens its folder trees into one list. The roots are
 * walked depth first, one after another; a child is a folder to enter, an address to keep or an
 * entry to count as left out. The recursion shares one list of folder names, which must match the
 * folder being walked whenever a bookmark is stored.
 */
#include "engine/import/BrowserBookmarks.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zendrel {

namespace {

// Deeper than any real bookmark tree; a file nested further is not followed into (and not trusted).
constexpr int kMaxDepth = 200;

void collect(const QJsonObject& node, const QString& root, QStringList& folders, int depth,
             BrowserReading& out)
{
    const QJsonArray children = node.value(QLatin1String("children")).toArray();
    for (const QJsonValue& value : children) {
        const QJsonObject child = value.toObject();
        const QString type = child.value(QLatin1String("type")).toString();
        if (type == QLatin1String("folder")) {
            // Bounds the recursion. The roots are at depth 0, so 200 nested folders are entered
            // and the next one down is skipped, counting as one entry whatever it holds.
            if (depth >= kMaxDepth) {
                ++out.leftOut;
                continue;
            }
            folders.append(child.value(QLatin1String("name")).toString());
            collect(child, root, folders, depth + 1, out);
            // Takes the name off again, so that a bookmark following the folder "News" does not
            // get "News" in its own path.
            folders.removeLast();
        } else if (type == QLatin1String("url")) {
            const QString url = child.value(QLatin1String("url")).toString();
            if (url.trimmed().isEmpty() || isLeftOutAddress(url)) {
                ++out.leftOut;
                continue;
            }
            out.bookmarks.push_back({url,
                                     child.value(QLatin1String("name")).toString(),
                                     QString(),
                                     root,
                                     folders,
                                     QString(),
                                     {}});
        } else {
            ++out.leftOut;
        }
    }
}

} // namespace

BrowserReading readChromiumBookmarks(const QString& path)
{
    BrowserReading out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.failure = QStringLiteral("%1 could not be read: %2").arg(path, file.errorString());
        return out;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Valid JSON may also be an array, which parses without an error, hence the second test.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        out.failure = QStringLiteral("%1 is not a bookmarks file: %2").arg(path, error.errorString());
        return out;
    }
    const QJsonObject roots = document.object().value(QLatin1String("roots")).toObject();
    // A missing "roots", or one that is not an object, also arrives here as an empty object.
    if (roots.isEmpty()) {
        out.failure = QStringLiteral("%1 is not a bookmarks file: it has no roots").arg(path);
        return out;
    }
    // This order is the order of the result. An absent root gives an empty object without children
    // and so adds nothing.
    for (const char* name : {"bookmark_bar", "other", "synced"}) {
        const QJsonObject root = roots.value(QLatin1String(name)).toObject();
        QStringList folders;
        collect(root, root.value(QLatin1String("name")).toString(), folders, 0, out);
    }
    return out;
}

} // namespace zendrel
