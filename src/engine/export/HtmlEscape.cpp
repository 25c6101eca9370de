#include "engine/export/HtmlEscape.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace zendrel {

namespace {

// The characters below 64 that are escaped, as bits of their codes: the control characters and
// the five of markup.
constexpr quint64 kEscapedBelow64 = 0xFFFFFFFFull | (quint64(1) << '&') | (quint64(1) << '<') |
                                    (quint64(1) << '>') | (quint64(1) << '"') | (quint64(1) << '\'');

bool needsEscape(QChar c)
{
    const char16_t u = c.unicode();
    return u < 64 ? ((kEscapedBelow64 >> u) & 1) != 0 : u == 0x7F;
}

// The bidirectional formatting characters.
constexpr char16_t kLeftToRightEmbedding = 0x202A;
constexpr char16_t kRightToLeftEmbedding = 0x202B;
constexpr char16_t kPopDirectionalFormatting = 0x202C;
constexpr char16_t kLeftToRightOverride = 0x202D;
constexpr char16_t kRightToLeftOverride = 0x202E;
constexpr char16_t kLeftToRightIsolate = 0x2066;
constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

bool isBidiControl(char16_t u)
{
    return (u >= kLeftToRightEmbedding && u <= kRightToLeftOverride) ||
           (u >= kLeftToRightIsolate && u <= kPopDirectionalIsolate) || u == 0x200E || u == 0x200F ||
           u == 0x061C;
}

bool isAsciiLetter(char16_t u)
{
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isSchemeCharacter(char16_t u)
{
    return isAsciiLetter(u) || (u >= u'0' && u <= u'9') || u == u'+' || u == u'-' || u == u'.';
}

} // namespace

bool isSafeLinkTarget(QStringView address)
{
    // As a browser's address parser: leading blanks and control characters go, and tabs and line
    // breaks anywhere.
    qsizetype from = 0;
    while (from < address.size() && address[from].unicode() <= 0x20)
        ++from;
    QString scheme;
    bool colon = false;
    for (qsizetype i = from; i < address.size() && !colon; ++i) {
        const char16_t u = address[i].unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r')
            continue;
        colon = u == u':';
        // No scheme before a character that cannot stand in one: a relative address.
        if (!colon && (!isSchemeCharacter(u) || (scheme.isEmpty() && !isAsciiLetter(u))))
            return true;
        if (!colon)
            scheme += QChar(u);
    }
    if (!colon || scheme.isEmpty())
        return true;
    static const QStringList safe{QStringLiteral("http"),   QStringLiteral("https"), QStringLiteral("ftp"),
                                  QStringLiteral("mailto"), QStringLiteral("news"),  QStringLiteral("file")};
    return safe.contains(scheme.toLower());
}

QString isolatedBidi(QStringView text)
{
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return isBidiControl(c.unicode()); }))
        return text.toString();
    QString out;
    out.reserve(text.size() + 8);
    out += QChar(kFirstStrongIsolate);
    // What is open, innermost last: embeddings and overrides close with U+202C, isolates with U+2069,
    // which also closes the embeddings opened inside the isolate.
    std::vector<char16_t> open;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == kPopDirectionalFormatting) {
            if (open.empty() || open.back() != kPopDirectionalFormatting)
                continue;
            open.pop_back();
        } else if (u == kPopDirectionalIsolate) {
            const auto isolate = std::find(open.rbegin(), open.rend(), kPopDirectionalIsolate);
            if (isolate == open.rend())
                continue;
            open.erase(std::next(isolate).base(), open.end());
        } else if (u >= kLeftToRightEmbedding && u <= kRightToLeftOverride) {
            open.push_back(kPopDirectionalFormatting);
        } else if (u >= kLeftToRightIsolate && u <= kFirstStrongIsolate) {
            open.push_back(kPopDirectionalIsolate);
        }
        out += c;
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        out += QChar(*it);
    out += QChar(kPopDirectionalIsolate);
    return out;
}

QString escapedHtml(QStringView text)
{
    // Most texts hold nothing to escape: they are copied as they are.
    if (std::none_of(text.begin(), text.end(), needsEscape))
        return text.toString();
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\'':
            out += QLatin1String("&#39;");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QLatin1String("&#") + QString::number(c.unicode()) + QLatin1Char(';');
            else
                out += c;
        }
    }
    return out;
}

} // namespace zendrel
