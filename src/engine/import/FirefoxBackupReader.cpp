/*
 * Decodes a backup if it is compressed, parses it as JSON and walks its tree of folders into a
 * flat list of bookmarks. Each bookmark carries its root's name and the folders above it. The tag
 * folders are gathered into a table by address before any other root is walked, because bookmarks
 * look their tags up there. A document that cannot be decoded or parsed, or that has no tree,
 * returns a failure and no bookmarks; single entries that are not taken only raise the count of
 * those left out.
 */
#include "engine/import/DocumentReaders.h"

#include "engine/import/JsonDocumentText.h"
#include "engine/import/MozLz4.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

namespace zendrel::DocumentReaders {

namespace {

// Deeper than any real bookmark tree; a folder nested further is not followed into.
constexpr int kMaxDepth = 200;

// The roots by the names the backup gives them (old backups: "root"; every backup: "guid"), with
// the names the browser's library shows.
struct BackupRoot
{
    const char* root;
    const char* guid;
    const char* name;
};
constexpr BackupRoot kRoots[] = {
    {"bookmarksMenuFolder", "menu________", "Bookmarks Menu"},
    {"toolbarFolder", "toolbar_____", "Bookmarks Toolbar"},
    {"unfiledBookmarksFolder", "unfiled_____", "Other Bookmarks"},
    {"mobileFolder", "mobile______", "Mobile Bookmarks"},
};

enum class NodeKind
{
    Bookmark,
    Folder,
    Separator,
    Other
};

// A missing key or a value that is not a string gives an empty text, so callers need no check of
// their own.
QString textOf(const QJsonObject& node, const char* key)
{
    return node.value(QLatin1String(key)).toString();
}

// The type text decides when there is one, even if it is unknown; the number is consulted only
// without it. A node with neither reads as code 0 and so is Other.
NodeKind kindOf(const QJsonObject& node)
{
    const QString type = textOf(node, "type");
    if (type == QLatin1String("text/x-moz-place"))
        return NodeKind::Bookmark;
    if (type == QLatin1String("text/x-moz-place-container"))
        return NodeKind::Folder;
    if (type == QLatin1String("text/x-moz-place-separator"))
        return NodeKind::Separator;
    if (!type.isEmpty())
        return NodeKind::Other;
    switch (node.value(QLatin1String("typeCode")).toInt()) {
    case 1:
        return NodeKind::Bookmark;
    case 2:
        return NodeKind::Folder;
    case 3:
        return NodeKind::Separator;
    default:
        return NodeKind::Other;
    }
}

// Either name is enough, since a backup may carry just one of them.
bool isNamed(const QJsonObject& node, const char* root, const char* guid)
{
    return textOf(node, "root") == QLatin1String(root) || textOf(node, "guid") == QLatin1String(guid);
}

// A folder that is none of the known roots, such as the single folder of a partial backup, goes by
// its own title.
QString rootName(const QJsonObject& node)
{
    for (const BackupRoot& r : kRoots) {
        if (isNamed(node, r.root, r.guid))
            return QString::fromLatin1(r.name);
    }
    return textOf(node, "title");
}

QJsonArray childrenOf(const QJsonObject& node)
{
    return node.value(QLatin1String("children")).toArray();
}

// Blanks around a tag are dropped, empty tags are ignored and a repeated tag is kept once, at its
// first place. Letter case counts: "News" and "news" are two tags.
void addTag(QStringList& tags, const QString& tag)
{
    const QString t = tag.trimmed();
    if (!t.isEmpty() && !tags.contains(t))
        tags.append(t);
}

// Older backups keep a bookmark's description as an annotation.
QString descriptionOf(const QJsonObject& node)
{
    const QJsonArray annotations = node.value(QLatin1String("annos")).toArray();
    for (const QJsonValue& a : annotations) {
        const QJsonObject annotation = a.toObject();
        if (textOf(annotation, "name") == QLatin1String("bookmarkProperties/description"))
            return textOf(annotation, "value");
    }
    return QString();
}

// Holds what one walk shares: the result, the tags by address and the path of open folders.
// takeTags() has to be finished before collect() or bookmark() runs, or tags from the tag folders
// are missed.
class BackupWalk
{
public:
    explicit BackupWalk(BrowserReading& out) : m_out(out) {}

    // The tag folders: each is named after a tag and holds an entry for every address that has it.
    void takeTags(const QJsonObject& tagsRoot);
    void collect(const QJsonObject& folder, const QString& root, int depth);
    void bookmark(const QJsonObject& node, const QString& root);

private:
    BrowserReading& m_out;
    // The key is the address exactly as the backup writes it, and bookmark() looks it up in the
    // same form.
    QHash<QString, QStringList> m_tagsByUrl;
    QStringList m_folders;
};

void BackupWalk::takeTags(const QJsonObject& tagsRoot)
{
    for (const QJsonValue& t : childrenOf(tagsRoot)) {
        const QJsonObject tag = t.toObject();
        const QString name = textOf(tag, "title");
        for (const QJsonValue& e : childrenOf(tag)) {
            const QString url = textOf(e.toObject(), "uri");
            if (!url.isEmpty())
                addTag(m_tagsByUrl[url], name);
        }
    }
}

// The folder passed in at depth 0 is the root and is not part of the path. Under the toolbar root,
// a bookmark in News and then Daily gets the root "Bookmarks Toolbar" and the folders News, Daily.
void BackupWalk::collect(const QJsonObject& folder, const QString& root, int depth)
{
    for (const QJsonValue& value : childrenOf(folder)) {
        const QJsonObject child = value.toObject();
        switch (kindOf(child)) {
        case NodeKind::Folder:
            if (depth >= kMaxDepth) {
                // A folder that is too deep counts as one entry left out, however much it holds.
                ++m_out.leftOut;
                break;
            }
            // The path works as a stack: each title added here is removed after the call below, so
            // the folder's later siblings see the path they started with.
            m_folders.append(textOf(child, "title"));
            collect(child, root, depth + 1);
            m_folders.removeLast();
            break;
        case NodeKind::Bookmark:
            bookmark(child, root);
            break;
        case NodeKind::Separator:
        case NodeKind::Other:
            ++m_out.leftOut;
            break;
        }
    }
}

void BackupWalk::bookmark(const QJsonObject& node, const QString& root)
{
    const QString url = textOf(node, "uri");
    if (url.trimmed().isEmpty() || isLeftOutAddress(url)) {
        ++m_out.leftOut;
        return;
    }
    BrowserBookmark b;
    b.url = url;
    b.title = textOf(node, "title");
    b.keyword = textOf(node, "keyword");
    b.root = root;
    b.folders = m_folders;
    b.note = descriptionOf(node);
    // "news, daily" gives the tags news and daily. A missing text splits into one empty part,
    // which addTag() drops.
    for (const QString& tag : textOf(node, "tags").split(QLatin1Char(',')))
        addTag(b.tags, tag);
    // The tag folders may repeat tags of the text above; addTag() keeps such a tag once.
    for (const QString& tag : m_tagsByUrl.value(url))
        addTag(b.tags, tag);
    m_out.bookmarks.push_back(std::move(b));
}

void readTree(const QJsonObject& top, BrowserReading& out)
{
    BackupWalk walk(out);
    const bool wholeTree = isNamed(top, "placesRoot", "root________");
    if (!wholeTree) { // a backup of one folder: its name is the root's
        walk.collect(top, rootName(top), 0);
        return;
    }
    const QJsonArray roots = childrenOf(top);
    // Tags need a pass of their own because the tag root may stand after the folders whose
    // bookmarks use it.
    for (const QJsonValue& r : roots) {
        const QJsonObject root = r.toObject();
        if (isNamed(root, "tagsFolder", "tags________"))
            walk.takeTags(root);
    }
    for (const QJsonValue& r : roots) {
        const QJsonObject root = r.toObject();
        if (isNamed(root, "tagsFolder", "tags________"))
            continue;
        switch (kindOf(root)) {
        case NodeKind::Folder:
            walk.collect(root, rootName(root), 0);
            break;
        case NodeKind::Bookmark:
            // A bookmark directly under the top belongs to no root, so its root is blank and its
            // folder path empty.
            walk.bookmark(root, QString());
            break;
        case NodeKind::Separator:
        case NodeKind::Other:
            ++out.leftOut;
            break;
        }
    }
}

} // namespace

BrowserReading readFirefoxBackup(const QByteArray& document)
{
    BrowserReading out;
    const bool compressed = MozLz4::hasMagic(document);
    QByteArray text;
    if (compressed) {
        MozLz4::Decoding decoding = MozLz4::decode(document);
        if (decoding.fault == MozLz4::Fault::TooLarge) {
            out.failure = QStringLiteral("is a Firefox JSON backup: it would be larger than the %1 MB "
                                         "that the program reads")
                              .arg(MozLz4::kMaxDecodedSize / (1024 * 1024));
            return out;
        }
        if (decoding.fault != MozLz4::Fault::None) {
            out.failure = QStringLiteral("is a Firefox JSON backup: the compressed data is damaged");
            return out;
        }
        text = std::move(decoding.data);
    } else {
        text = document;
    }
    const JsonDocumentText json = JsonDocumentText::parse(text);
    // The damaged text cannot be asked for its structure, so a search for a type name in the raw
    // bytes chooses the wording of the message.
    if (!json.damage.isEmpty()) {
        // Only Firefox writes the compressed form, and its entries carry these types.
        const bool isBackup = compressed || text.contains("\"text/x-moz-place");
        out.failure =
            isBackup
                ? QStringLiteral("is a Firefox JSON backup: its text is ") + json.damage
                : QStringLiteral("is not a Firefox JSON backup: it is not valid JSON (%1)").arg(json.damage);
        return out;
    }
    const QJsonObject top = json.document.object();
    // JSON whose top is an array ends here too, because object() then gives an empty object
    // without "children".
    if (!top.value(QLatin1String("children")).isArray()) {
        out.failure =
            QStringLiteral("is not a Firefox JSON backup: it holds no bookmark tree (no \"children\" "
                           "at its top)");
        return out;
    }
    readTree(top, out);
    return out;
}

} // namespace zendrel::DocumentReaders
