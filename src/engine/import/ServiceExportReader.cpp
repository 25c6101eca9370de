#include "engine/import/DocumentReaders.h"

#include "engine/import/JsonDocumentText.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace zendrel::DocumentReaders {

namespace {

// A post's text under the first of its keys that it has: Pinboard's (and Delicious's export) long
// names, then the short ones of Delicious's feeds.
QString textOf(const QJsonObject& post, const char* name, const char* shortName)
{
    const QJsonValue value = post.value(QLatin1String(name));
    return value.isUndefined() ? post.value(QLatin1String(shortName)).toString() : value.toString();
}

// Tags as one text separated by blanks (Pinboard, Delicious's export), or as a list (the feeds).
QStringList tagsOf(const QJsonObject& post)
{
    QJsonValue value = post.value(QLatin1String("tags"));
    if (value.isUndefined())
        value = post.value(QLatin1String("t"));
    QStringList candidates;
    if (value.isArray()) {
        for (const QJsonValue& tag : value.toArray())
            candidates << tag.toString();
    } else {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        candidates = value.toString().split(blanks, Qt::SkipEmptyParts);
    }
    QStringList tags;
    for (const QString& candidate : candidates) {
        const QString tag = candidate.trimmed();
        if (!tag.isEmpty() && !tags.contains(tag))
            tags << tag;
    }
    return tags;
}

} // namespace

BrowserReading readServiceExport(const QByteArray& document)
{
    BrowserReading out;
    const JsonDocumentText json = JsonDocumentText::parse(document);
    if (!json.damage.isEmpty()) {
        out.failure = QStringLiteral("is not a Pinboard or Delicious export: it is not valid JSON (%1)")
                          .arg(json.damage);
        return out;
    }
    // The export is the list itself; an answer of the services' programming interface holds it as
    // "posts".
    const QJsonValue list = json.document.isArray() ? QJsonValue(json.document.array())
                                                    : json.document.object().value(QLatin1String("posts"));
    if (!list.isArray()) {
        out.failure = QStringLiteral("is not a Pinboard or Delicious export: it holds no list of posts");
        return out;
    }
    const QJsonArray posts = list.toArray();
    for (const QJsonValue& value : posts) {
        const QJsonObject post = value.toObject();
        BrowserBookmark b;
        b.url = textOf(post, "href", "u");
        if (b.url.trimmed().isEmpty() || isLeftOutAddress(b.url)) {
            ++out.leftOut;
            continue;
        }
        b.title = textOf(post, "description", "d");
        b.note = textOf(post, "extended", "n");
        b.tags = tagsOf(post);
        out.bookmarks.push_back(std::move(b));
    }
    return out;
}

} // namespace zendrel::DocumentReaders
