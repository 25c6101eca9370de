#include "engine/export/HtmlEscape.h"

#include <algorithm>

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

} // namespace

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
