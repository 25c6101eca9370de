/*
 * Reduces a web address to a form that can be compared as text. The address is parsed, each part
 * is brought to one spelling, and the parts are joined again; the fragment is dropped simply by
 * never being appended. Text that is not http or https, or that does not parse to a host, comes
 * back trimmed and otherwise unchanged.
 */
#include "engine/links/NormalisedAddress.h"

#include <QStringList>
#include <QUrl>

namespace zendrel {

namespace {

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decodes the escapes of unreserved characters and writes the others' hex digits in upper case.
QString normalisedEscapes(const QString& encoded)
{
    // The parts passed in are fully encoded and so plain ASCII, which makes Latin-1 lossless here.
    const QByteArray in = encoded.toLatin1();
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        // A percent sign without two hex digits after it, such as a final "%4", is copied as it
        // stands.
        if (in[i] == '%' && i + 2 < in.size() && hexValue(in[i + 1]) >= 0 && hexValue(in[i + 2]) >= 0) {
            // "%7E" gives 7 * 16 + 14 = 126, a tilde, and is decoded. "%2f" gives 47, a slash, and
            // stays escaped as "%2F", since decoding it would add a path separator.
            const char decoded = char(hexValue(in[i + 1]) * 16 + hexValue(in[i + 2]));
            if (isUnreserved(decoded)) {
                out += decoded;
            } else {
                out += '%';
                out += char(QChar::toUpper(uchar(in[i + 1])));
                out += char(QChar::toUpper(uchar(in[i + 2])));
            }
            i += 2;
        } else {
            out += in[i];
        }
    }
    return QString::fromLatin1(out);
}

bool isTrackingParameter(const QString& item)
{
    // The name is what stands before the first equals sign, so a bare "gclid" without a value
    // matches too.
    const QString name = item.section(QLatin1Char('='), 0, 0).toLower();
    return name.startsWith(QLatin1String("utm_")) || name == QLatin1String("fbclid") ||
           name == QLatin1String("gclid");
}

} // namespace

bool isWebAddress(const QString& address)
{
    const QString t = address.trimmed();
    return t.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           t.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString normalisedAddress(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (!isWebAddress(trimmed))
        return trimmed;
    const QUrl url(trimmed, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return trimmed;
    const QString scheme = url.scheme().toLower();
    QString host = url.host(QUrl::FullyEncoded).toLower();
    // Every "www." a host begins with, while a name with a dot is left: the normalised form of a
    // normalised address is itself.
    while (host.startsWith(QLatin1String("www.")) && host.indexOf(QLatin1Char('.'), 4) > 4)
        host.remove(0, 4);
    // The default depends on the scheme: port 443 is dropped from an https address but kept on an
    // http one.
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    const int port = url.port(defaultPort);

    QString path = normalisedEscapes(url.path(QUrl::FullyEncoded));
    // A path of "/" alone becomes empty, so a host with and without the slash compare equal.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);

    QString query;
    // The question mark is added only when a parameter is kept, so a query of tracking parameters
    // alone vanishes entirely. Empty items, as in "a=1&&b=2", are dropped as well.
    if (url.hasQuery()) {
        QStringList kept;
        for (const QString& item : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'), Qt::SkipEmptyParts))
            if (!isTrackingParameter(item))
                kept << normalisedEscapes(item);
        if (!kept.isEmpty())
            query = QLatin1Char('?') + kept.join(QLatin1Char('&'));
    }

    QString out = scheme + QStringLiteral("://");
    if (!url.userInfo().isEmpty())
        out += url.userInfo(QUrl::FullyEncoded) + QLatin1Char('@');
    out += host;
    if (port != defaultPort)
        out += QLatin1Char(':') + QString::number(port);
    return out + path + query;
}

} // namespace zendrel
