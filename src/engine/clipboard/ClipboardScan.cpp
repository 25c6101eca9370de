#include "engine/clipboard/ClipboardScan.h"

#include "engine/locations/ProposedKeyword.h"
#include "engine/text/HtmlEntities.h"
#include "platform/TextField.h"

#include <QSet>

namespace zendrel {

namespace {

constexpr int kLocationWidth = 255;
constexpr int kDescriptionWidth = 100;
constexpr int kCategoryWidth = 30;
constexpr int kSiteInfoWidth = 1000;
// A heading's text is looked for in this many characters from its "<h".
constexpr qsizetype kHeadingReach = 255;
// How much raw text a description or site information is made from: enough for its field once
// references are decoded and blanks collapsed, without copying the rest of a long text each time.
constexpr qsizetype kTextReach = 4 * kDescriptionWidth;
constexpr qsizetype kSiteInfoReach = 12 * kSiteInfoWidth;

constexpr char kDefaultCategory[] = "Clipboard";

bool isSpace(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
        return true;
    default:
        return false;
    }
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

qsizetype skipSpaces(QStringView text, qsizetype i)
{
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return i;
}

// Markup is matched without regard to ASCII letter case, as HTML does; a copy lowered in ASCII only
// keeps every position of the text.
QString asciiLower(QStringView text)
{
    QString lower(text.size(), Qt::Uninitialized);
    const char16_t* in = text.utf16();
    char16_t* out = reinterpret_cast<char16_t*>(lower.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = char16_t(in[i] - u'A') < 26 ? char16_t(in[i] + (u'a' - u'A')) : in[i];
    return lower;
}

// The next occurrence of a needle at or after a position that only moves forward. An occurrence
// found earlier stays the answer until the position passes it, and none found stays none, so each
// needle is searched for over the text once in all, however many locations the text holds.
class Occurrences
{
public:
    Occurrences(QStringView haystack, QLatin1StringView needle) : m_haystack(haystack), m_needle(needle) {}

    qsizetype from(qsizetype position)
    {
        if (m_found != kNone && m_found < position)
            m_found = m_haystack.indexOf(m_needle, position);
        return m_found;
    }

private:
    static constexpr qsizetype kNone = -1;
    QStringView m_haystack;
    QLatin1StringView m_needle;
    qsizetype m_found = -2; // not searched yet
};

QString trimmedSpaces(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.mid(begin, end - begin).toString();
}

// Text of a page (a link's text, a heading): references decoded, runs of blanks and line breaks
// shown as one blank, as a browser shows them.
QString pageText(QStringView raw, int width)
{
    const qsizetype begin = skipSpaces(raw, 0);
    return cutToWidth(HtmlEntities::decode(raw.mid(begin, kTextReach)).simplified(), width);
}

// The text of a heading at `at` ("<h1>", "<hr>", or a bookmark folder's "<H3 ADD_DATE=...>"), else a
// null text. The heading's text runs from its tag's ">" to the next "<".
QString headingAt(QStringView text, qsizetype at)
{
    const bool tagEndsAfterTwoCharacters = at + 3 < text.size() && text[at + 3] == u'>';
    if (!tagEndsAfterTwoCharacters && text.mid(at + 3, 4) != u" ADD")
        return QString();
    QStringView reach = text.mid(at, kHeadingReach);
    const qsizetype tagEnd = reach.indexOf(u'>');
    if (tagEnd >= 0)
        reach = reach.mid(tagEnd + 1);
    const qsizetype next = reach.indexOf(u'<');
    if (next >= 0)
        reach = reach.left(next);
    return pageText(reach, kCategoryWidth);
}

// What follows a link's "</a>": its site information, unless another tag follows at once.
QString siteInfoAt(QStringView text, qsizetype at)
{
    const qsizetype begin = skipSpaces(text, at);
    if (begin < text.size() && text[begin] == u'<')
        return QString();
    return cutToWidth(HtmlEntities::decode(text.mid(begin, kSiteInfoReach)), kSiteInfoWidth);
}

// The rest of the line after a plain location's end, leading blanks left out.
QString restOfLine(QStringView text, qsizetype end)
{
    if (end >= text.size() || isLineBreak(text[end]))
        return QString();
    QStringView rest = text.mid(end + 1, 2 * kDescriptionWidth);
    qsizetype stop = 0;
    while (stop < rest.size() && !isLineBreak(rest[stop]))
        ++stop;
    return cutToWidth(trimmedSpaces(rest.left(stop)), kDescriptionWidth);
}

qsizetype earliest(qsizetype a, qsizetype b)
{
    if (a < 0)
        return b;
    if (b < 0)
        return a;
    return std::min(a, b);
}

} // namespace

QString clipboardDescription(const QDateTime& now, const QString& location)
{
    static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const QDate date = now.date();
    const QTime time = now.time();
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const QString text = QStringLiteral("Added from clipboard ") + QLatin1String(kMonths[date.month() - 1]) +
                         QLatin1Char(' ') + QString::number(date.day()) + QLatin1Char(',') +
                         QString::number(date.year()) + QLatin1Char(' ') + QString::number(hour) +
                         QLatin1Char(':') + QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0')) +
                         QLatin1String(time.hour() < 12 ? "AM" : "PM") + QLatin1Char(' ') + location;
    return cutToWidth(text, kDescriptionWidth);
}

ClipboardFind scanClipboardText(QStringView text, const QDateTime& now, const StoredLocationCheck& isStored)
{
    ClipboardFind find;
    const QString lower = asciiLower(text);
    Occurrences href(lower, QLatin1StringView("href"));
    Occurrences heading(lower, QLatin1StringView("<h"));
    Occurrences linkEnd(lower, QLatin1StringView("</a>"));
    Occurrences tagEnd(lower, QLatin1StringView(">"));
    Occurrences doubleQuote(lower, QLatin1StringView("\""));
    Occurrences singleQuote(lower, QLatin1StringView("'"));
    Occurrences http(lower, QLatin1StringView("http://"));
    Occurrences https(lower, QLatin1StringView("https://"));
    Occurrences ftp(lower, QLatin1StringView("ftp://"));
    Occurrences telnet(lower, QLatin1StringView("telnet://"));
    Occurrences mailto(lower, QLatin1StringView("mailto:"));
    Occurrences www(lower, QLatin1StringView("www."));
    QSet<QString> categoriesNeeded;
    QSet<QString> locationsFound;

    // `position` only moves forward: every branch below leaves it past what it has read.
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype link = href.from(position);
        const qsizetype headingStart = heading.from(position);
        LocationRecord url;
        url.category = QString::fromLatin1(kDefaultCategory);
        if (headingStart >= 0 && (link < 0 || headingStart < link)) {
            const QString title = headingAt(text, headingStart);
            // An empty heading would file the location under a blank category, which no file accepts.
            if (!title.isEmpty())
                url.category = title;
        }

        if (link >= 0) {
            // href = "address" (or 'address', or address); an "href" without that is passed over.
            qsizetype i = skipSpaces(text, link + 4);
            if (i >= text.size() || text[i] != u'=') {
                position = link + 4;
                continue;
            }
            i = skipSpaces(text, i + 1);
            if (i >= text.size()) {
                position = link + 4;
                continue;
            }
            // Quoted, or unquoted up to a blank or the end of the tag.
            const bool quoted = text[i] == u'"' || text[i] == u'\'';
            const qsizetype valueStart = quoted ? i + 1 : i;
            qsizetype valueEnd = valueStart;
            if (quoted) {
                valueEnd = (text[i] == u'"' ? doubleQuote : singleQuote).from(valueStart);
                if (valueEnd < 0) {
                    position = valueStart;
                    continue;
                }
            } else {
                while (valueEnd < text.size() && !isSpace(text[valueEnd]) && text[valueEnd] != u'>')
                    ++valueEnd;
            }
            url.location =
                cutToWidth(HtmlEntities::decode(trimmedSpaces(text.mid(valueStart, valueEnd - valueStart))),
                           kLocationWidth);
            if (isBlank(url.location) || !url.location.contains(u':')) {
                position = valueStart;
                continue;
            }
            // Past the closing quote, then past the end of the link's tag.
            qsizetype after = quoted ? valueEnd + 1 : valueEnd;
            const qsizetype tagClose = tagEnd.from(after);
            if (tagClose >= 0)
                after = tagClose + 1;
            const qsizetype end = linkEnd.from(after);
            if (end >= 0) {
                url.description = pageText(text.mid(after, end - after), kDescriptionWidth);
                url.siteInfo = siteInfoAt(text, end + 4);
                position = end + 1;
            } else {
                url.description = pageText(text.mid(after), kDescriptionWidth);
                position = after;
            }
        } else {
            QString prefix;
            qsizetype start = earliest(http.from(position), https.from(position));
            if (start < 0)
                start = ftp.from(position);
            if (start < 0)
                start = telnet.from(position);
            if (start < 0)
                start = mailto.from(position);
            if (start < 0) {
                start = www.from(position);
                prefix = QStringLiteral("http://");
            }
            if (start < 0)
                break;
            qsizetype end = start;
            while (end < text.size() && !isSpace(text[end]))
                ++end;
            url.location = cutToWidth(prefix + text.mid(start, end - start).toString(), kLocationWidth);
            url.description = restOfLine(text, end);
            position = end + 1;
        }

        const QString categoryKey = keyFold(url.category);
        if (!categoriesNeeded.contains(categoryKey)) {
            categoriesNeeded.insert(categoryKey);
            find.categories << url.category;
        }
        url.keyword = proposedKeyword(url.location);
        if (url.location.startsWith(u'#'))
            continue;
        if (isBlank(url.description))
            url.description = clipboardDescription(now, url.location);
        const QString locationKey = keyFold(url.location);
        if (locationsFound.contains(locationKey) || (isStored && isStored(url.location)))
            continue;
        locationsFound.insert(locationKey);
        find.locations.push_back(std::move(url));
    }
    return find;
}

} // namespace zendrel
