#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QMimeData;

namespace zendrel {

// A link that a web browser or a desktop drags: its address, and its title where the drag gives one.
struct DroppedLink
{
    QString address;
    QString title;

    bool operator==(const DroppedLink&) const = default;
};

// What a drag holds for the locations list: local files (shortcuts, desktop links) by their full paths,
// and links to anything else. The forms are read as browsers and desktops write them, the one that says
// most first: text/x-moz-url (address and title, line by line, in UTF-16), _NETSCAPE_URL (address and
// title), text/uri-list (addresses), then plain text that holds one address and nothing else. An
// address is taken only with a scheme of its own (http:, mailto:, ...), never a relative one, and never
// javascript: or data:, which a location cannot open.
struct DropContents
{
    QStringList files;
    QList<DroppedLink> links;

    bool isEmpty() const { return files.isEmpty() && links.isEmpty(); }

    static DropContents read(const QMimeData& data);

    // The readers of each form, of the bytes the drag gives.
    static QList<DroppedLink> readMozUrl(const QByteArray& bytes);
    static QList<DroppedLink> readNetscapeUrl(const QByteArray& bytes);
    // Local files go to `files`, other addresses to the links.
    static DropContents readUriList(const QByteArray& bytes);
    static QList<DroppedLink> readPlainText(const QString& text);
};

} // namespace zendrel
