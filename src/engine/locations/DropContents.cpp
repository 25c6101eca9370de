#include "engine/locations/DropContents.h"

#include <QDir>
#include <QMimeData>
#include <QStringDecoder>
#include <QUrl>

namespace zendrel {

namespace {

const QString kMozUrl = QStringLiteral("text/x-moz-url");
const QString kNetscapeUrl = QStringLiteral("_NETSCAPE_URL");
const QString kUriList = QStringLiteral("text/uri-list");

// Longer than any location the catalogue keeps: what is longer is no address someone dragged.
constexpr qsizetype kLongestAddress = 8192;

// `text` as an address of its own: an absolute URL with a scheme a location can open.
bool isAddress(const QString& text)
{
    if (text.isEmpty() || text.size() > kLongestAddress)
        return false;
    for (const QChar c : text)
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return false;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    // A one-letter scheme is a drive (C:\x), not an address.
    return scheme.size() > 1 && scheme != QLatin1String("javascript") && scheme != QLatin1String("data");
}

QString decodeUtf16(const QByteArray& bytes)
{
    // Browsers write it in the machine's order, with or without a byte order mark.
    QStringDecoder decoder(QStringDecoder::Utf16, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

QString decodeUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // What is not UTF-8 was written in Latin-1 by older desktops.
    return decoder.hasError() ? QString::fromLatin1(bytes) : text;
}

QStringList lines(const QString& text)
{
    QString flat = text;
    flat.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    flat.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    flat.remove(QChar(0));
    return flat.split(QLatin1Char('\n'));
}

// Address and title in turn, as the Mozilla forms hold them.
QList<DroppedLink> addressesAndTitles(const QString& text)
{
    QList<DroppedLink> links;
    const QStringList all = lines(text);
    for (qsizetype i = 0; i < all.size(); i += 2) {
        const QString address = all.at(i).trimmed();
        if (!isAddress(address))
            continue;
        const QString title = i + 1 < all.size() ? all.at(i + 1).trimmed() : QString();
        links.append({address, title == address ? QString() : title});
    }
    return links;
}

} // namespace

QList<DroppedLink> DropContents::readMozUrl(const QByteArray& bytes)
{
    return addressesAndTitles(decodeUtf16(bytes));
}

QList<DroppedLink> DropContents::readNetscapeUrl(const QByteArray& bytes)
{
    return addressesAndTitles(decodeUtf8(bytes));
}

DropContents DropContents::readUriList(const QByteArray& bytes)
{
    DropContents contents;
    for (const QString& line : lines(decodeUtf8(bytes))) {
        const QString entry = line.trimmed();
        if (entry.isEmpty() || entry.startsWith(QLatin1Char('#')))
            continue;
        const QUrl url(entry, QUrl::StrictMode);
        if (url.isLocalFile()) {
            if (!url.toLocalFile().isEmpty())
                contents.files << QDir::toNativeSeparators(url.toLocalFile());
        } else if (isAddress(entry)) {
            contents.links.append({entry, QString()});
        }
    }
    return contents;
}

QList<DroppedLink> DropContents::readPlainText(const QString& text)
{
    const QString address = text.trimmed();
    if (!isAddress(address))
        return {};
    return {{address, QString()}};
}

DropContents DropContents::read(const QMimeData& data)
{
    DropContents contents;
    if (data.hasFormat(kUriList))
        contents = readUriList(data.data(kUriList));
    // The forms with titles name the same links better.
    if (data.hasFormat(kMozUrl)) {
        if (QList<DroppedLink> links = readMozUrl(data.data(kMozUrl)); !links.isEmpty())
            contents.links = links;
    } else if (data.hasFormat(kNetscapeUrl)) {
        if (QList<DroppedLink> links = readNetscapeUrl(data.data(kNetscapeUrl)); !links.isEmpty())
            contents.links = links;
    }
    if (contents.isEmpty() && data.hasText())
        contents.links = readPlainText(data.text());
    return contents;
}

} // namespace zendrel
