/*
 * Reads the bookmarks of a places database into a BrowserReading without writing to the file
 * itself. readPlacesFile() opens it in place when no write-ahead log holds changes; otherwise, or
 * when that fails, readCopy() works on a temporary copy. Both end in readBookmarks(), which loads
 * the rows into one vector, links them into a tree, gathers keywords and tags by place, and lets
 * collect() walk the roots. When both ways fail, the reading holds no bookmarks and `failure`
 * gives the reason.
 */
#include "engine/import/BrowserBookmarks.h"

#include "database/Sqlite.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <unordered_map>

namespace zendrel {

namespace {

constexpr qint64 kBookmarkType = 1;
constexpr qint64 kFolderType = 2;
constexpr int kMaxDepth = 200;

// The roots in the order the browser's library shows them, with the names it shows.
struct PlacesRoot
{
    const char* guid;
    const char* name;
};
constexpr PlacesRoot kRoots[] = {{"toolbar_____", "Bookmarks Toolbar"},
                                 {"menu________", "Bookmarks Menu"},
                                 {"unfiled_____", "Other Bookmarks"},
                                 {"mobile______", "Mobile Bookmarks"}};
// The root whose folders are the tags: each tag a folder named by it, holding an entry for every
// place it tags.
constexpr const char* kTagsRoot = "tags________";

struct PlacesNode
{
    qint64 type = 0;
    QString title;
    QString guid;
    QString url;
    qint64 place = 0;
    // Indexes into the vector of nodes, not pointers, because that vector moves its elements as it
    // grows.
    std::vector<std::size_t> children;
};

// Full encoding turns a "?" or "#" in the path into an escape, so that SQLite does not take it for
// the start of the URI's parameters.
QString fileUri(const QString& path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

// What the file keeps of a place beside its bookmarks: its keyword and its tags.
struct PlaceNotes
{
    std::unordered_map<qint64, QString> keywords;
    std::unordered_map<qint64, QStringList> tags; // in the order of the tag folders
};

// Walks one folder depth first and adds its bookmarks in their stored order. `folders` is the
// single path shared by the whole recursion: a title is appended before going down and removed
// after, so each bookmark copies the path as it stands, without the root's name.
void collect(const std::vector<PlacesNode>& nodes, std::size_t folder, const QString& root,
             const PlaceNotes& notes, QStringList& folders, int depth, BrowserReading& out)
{
    for (const std::size_t c : nodes[folder].children) {
        const PlacesNode& node = nodes[c];
        if (node.type == kFolderType) {
            // The limit also ends the walk when folders of a damaged file contain each other. The
            // folder refused here counts as one entry left out, whatever it holds.
            if (depth >= kMaxDepth) {
                ++out.leftOut;
                continue;
            }
            folders.append(node.title);
            collect(nodes, c, root, notes, folders, depth + 1, out);
            folders.removeLast();
        } else if (node.type == kBookmarkType && !node.url.trimmed().isEmpty() &&
                   !isLeftOutAddress(node.url)) {
            const auto keyword = notes.keywords.find(node.place);
            const auto tags = notes.tags.find(node.place);
            out.bookmarks.push_back(
                {node.url, node.title, keyword == notes.keywords.end() ? QString() : keyword->second, root,
                 folders, QString(), tags == notes.tags.end() ? QStringList() : tags->second});
        } else {
            ++out.leftOut; // separators, queries, bookmarklets, data
        }
    }
}

// Reads the bookmarks through an open connection; false (with the reason) when the tables are not
// there or cannot be read.
bool readBookmarks(const SqliteConnection& db, BrowserReading& out)
{
    // The left join keeps folders and separators, which have no place; an inner join would drop
    // them and the tree with them.
    SqliteStatement rows(db.handle(),
                         QStringLiteral("SELECT b.id, b.type, b.parent, b.title, b.guid, b.fk, p.url "
                                        "FROM moz_bookmarks b LEFT JOIN moz_places p ON p.id = b.fk "
                                        "ORDER BY b.parent, b.position, b.id"));
    if (!rows.isValid()) {
        out.failure = db.lastErrorText();
        return false;
    }
    std::vector<PlacesNode> nodes;
    std::unordered_map<qint64, std::size_t> byId;
    // Links are noted here and made after the loop, since a child's row may be read before its
    // parent's.
    std::vector<std::pair<qint64, std::size_t>> parents;
    int rc;
    while ((rc = rows.step()) == sqlite::Row) {
        PlacesNode node;
        node.type = rows.columnInt(1);
        node.title = rows.columnText(3);
        node.guid = rows.columnText(4);
        node.place = rows.columnInt(5);
        node.url = rows.columnText(6);
        // The node is not in the vector yet, so the current size is the index it is about to get.
        byId.emplace(rows.columnInt(0), nodes.size());
        parents.emplace_back(rows.columnInt(2), nodes.size());
        nodes.push_back(std::move(node));
    }
    // Any other code means that the reading broke off, and a partial tree is not used.
    if (rc != sqlite::Done) {
        out.failure = db.lastErrorText();
        return false;
    }
    // In the order read, so each folder's children keep their positions.
    for (const auto& [parent, index] : parents) {
        const auto p = byId.find(parent);
        // A row whose parent is not in the table stays unlinked, and so does one that names itself
        // as parent.
        if (p != byId.end() && p->second != index)
            nodes[p->second].children.push_back(index);
    }
    PlaceNotes notes;
    // emplace() keeps the first keyword read for a place and ignores further ones.
    SqliteStatement keys(db.handle(), QStringLiteral("SELECT place_id, keyword FROM moz_keywords"));
    if (keys.isValid()) { // a file without keywords has none to give
        while (keys.step() == sqlite::Row)
            notes.keywords.emplace(keys.columnInt(0), keys.columnText(1));
    }
    for (const PlacesNode& root : nodes) {
        if (root.guid != QLatin1String(kTagsRoot))
            continue;
        // Tags hang on the place, not on the bookmark, so every bookmark of one address gets them.
        // If place 42 has entries in the tag folders "news" and "tech", in that order, its list
        // becomes news, tech.
        for (const std::size_t t : root.children) {
            if (nodes[t].type != kFolderType || nodes[t].title.trimmed().isEmpty())
                continue;
            for (const std::size_t entry : nodes[t].children)
                if (nodes[entry].type == kBookmarkType && nodes[entry].place != 0)
                    notes.tags[nodes[entry].place].append(nodes[t].title);
        }
        break;
    }
    // The outer loop runs over kRoots, so the result follows that order and not the table's. A
    // root that the file lacks adds nothing, and the tags root is not among them, so its entries
    // do not come out as bookmarks.
    for (const PlacesRoot& root : kRoots) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].guid == QLatin1String(root.guid)) {
                QStringList folders;
                collect(nodes, i, QString::fromLatin1(root.name), notes, folders, 0, out);
                break;
            }
        }
    }
    return true;
}

bool readCopy(const QString& path, BrowserReading& out)
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        out.failure = QStringLiteral("no temporary folder for a copy of %1").arg(path);
        return false;
    }
    const QString copy = folder.filePath(QStringLiteral("places.sqlite"));
    if (!QFile::copy(path, copy)) {
        out.failure = QStringLiteral("%1 could not be copied").arg(path);
        return false;
    }
    // SQLite finds a log by the database's name with "-wal" added, so the copy of the log must be
    // named after the copied database.
    if (QFileInfo::exists(path + QStringLiteral("-wal")))
        QFile::copy(path + QStringLiteral("-wal"), copy + QStringLiteral("-wal"));
    // Declared after `folder`, so it is destroyed first, before the temporary folder is deleted
    // with the copy in it.
    SqliteConnection db;
    // Read-write on the copy alone, so that its log can be taken in.
    if (db.open(fileUri(copy), SqliteConnection::OpenMode::ReadWrite) != sqlite::Ok) {
        out.failure = db.lastErrorText();
        return false;
    }
    return readBookmarks(db, out);
}

} // namespace

BrowserReading readPlacesFile(const QString& path)
{
    BrowserReading out;
    if (!QFileInfo(path).isFile()) {
        out.failure = QStringLiteral("%1 does not exist").arg(path);
        return out;
    }
    // An immutable opening takes no locks and ignores the log, so it would miss changes still
    // waiting there. It is used only when the log is absent or empty.
    const QFileInfo log(path + QStringLiteral("-wal"));
    if (!log.exists() || log.size() == 0) {
        SqliteConnection db;
        if (db.open(fileUri(path) + QStringLiteral("?mode=ro&immutable=1"),
                    SqliteConnection::OpenMode::ReadOnly) == sqlite::Ok &&
            readBookmarks(db, out))
            return out;
        // Clears what the failed attempt left, its failure text included, so that the copy starts
        // from an empty reading.
        out = BrowserReading{};
    }
    if (!readCopy(path, out)) {
        out.bookmarks.clear();
        if (out.failure.isEmpty())
            out.failure = QStringLiteral("%1 could not be read").arg(path);
        // Both texts go in through one arg() call, so a "%2" inside the path is not taken for a
        // marker.
        out.failure = QStringLiteral("%1 is not a readable places file: %2").arg(path, out.failure);
    }
    return out;
}

} // namespace zendrel
