/*
 * Picks the address and title out of a desktop entry in one pass over its lines, giving a blank
 * link for anything that is not of type Link.
 */
#include "platform/DesktopLink.h"

#include "platform/LineFile.h"

#include <QFile>
#include <QList>

namespace zendrel {

DesktopLink parseDesktopLink(const QByteArray& contents)
{
    QByteArray type;
    DesktopLink link;
    bool inEntry = false;
    for (QByteArray line : contents.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // A byte order mark would otherwise hide the '[' of the first group header.
        if (line.startsWith("\xef\xbb\xbf"))
            line.remove(0, 3);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#'))
            continue;
        if (trimmed.startsWith('[')) {
            inEntry = trimmed == "[Desktop Entry]";
            continue;
        }
        // Only the first '=' splits the line, so "URL=a?b=c" keeps the value "a?b=c"; a line that
        // starts with '=' has no key and is skipped.
        const qsizetype equals = trimmed.indexOf('=');
        if (!inEntry || equals <= 0)
            continue;
        const QByteArray key = trimmed.left(equals).trimmed();
        const QByteArray value = trimmed.mid(equals + 1).trimmed();
        if (key == "Type")
            type = value;
        else if (key == "URL")
            link.url = decodeDocumentText(value);
        else if (key == "Name")
            link.name = decodeDocumentText(value);
    }
    // Checked after the loop because Type may stand below URL and Name.
    if (type != "Link")
        return {};
    return link;
}

DesktopLink readDesktopLink(const QString& path)
{
    QFile file(path);
    // A desktop entry is a few lines; anything far larger is not one.
    constexpr qint64 kLargest = 1 << 20;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargest)
        return {};
    return parseDesktopLink(file.readAll());
}

bool isDesktopEntryName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive);
}

} // namespace zendrel
