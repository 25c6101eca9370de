/*
 * Writes bookmarks as an XBEL document, line by line, into a sink that the caller supplies. The
 * calls must come in document order: head, then each block's opening, locations and closing, then
 * tail, because each call adds only its own lines and nothing here checks that the tags balance.
 * Values pass through one escaping routine, which is given a different fallback for characters XML
 * cannot carry, depending on whether the value is a text or an address. The only state between
 * calls is whether a folder has been opened yet, and it affects nothing but the indentation.
 */
#include "engine/export/XbelLayout.h"

#include "engine/locations/ProposedKeyword.h"
#include "platform/TextField.h"
#include "store/LocationTags.h"

#include <QStringBuilder>

namespace zendrel {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// XML 1.0's Char: tab, line feed, carriage return, and from the blank up, less the surrogates,
// U+FFFE and U+FFFF.
bool xmlCarries(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Each code point of the text in turn, an unpaired surrogate as itself.
template <typename Visit> void forEachCodePoint(const QString& text, Visit visit)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The bounds test has to come before the look at the next unit, since a high surrogate may
        // end the text. The extra step of i skips the low half: U+1F600, stored as D83D DE00, is
        // visited once as 0x1F600, while a lone D83D is visited as 0xD83D.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            visit(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            visit(char32_t(c.unicode()));
        }
    }
}

void appendCodePoint(QString& out, char32_t c)
{
    // A code point above U+FFFF needs two UTF-16 units, high half first; the cast in the other
    // branch would cut off its upper bits.
    if (QChar::requiresSurrogates(c)) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

// Escapes what XML gives a meaning; `unfit` handles a code point that XML cannot carry.
template <typename Unfit> QString escaped(const QString& text, Unfit unfit)
{
    QString out;
    out.reserve(text.size());
    forEachCodePoint(text, [&out, &unfit](char32_t c) {
        // Each return leaves only the lambda, for this one code point; the walk goes on with the
        // next.
        switch (c) {
        case '&':
            out += QLatin1String("&amp;");
            return;
        case '<':
            out += QLatin1String("&lt;");
            return;
        case '>':
            out += QLatin1String("&gt;");
            return;
        case '"':
            out += QLatin1String("&quot;");
            return;
        case '\'':
            out += QLatin1String("&apos;");
            return;
        // As references: a reader keeps them as they are (a literal one it would normalise), and
        // the line stays one line.
        case '\t':
            out += QLatin1String("&#9;");
            return;
        case '\n':
            out += QLatin1String("&#10;");
            return;
        case '\r':
            out += QLatin1String("&#13;");
            return;
        default:
            break;
        }
        // Whatever `unfit` writes goes into the same string at the same place. U+0001, for
        // instance, becomes U+FFFD in a text and %01 in an address.
        if (xmlCarries(c))
            appendCodePoint(out, c);
        else
            unfit(out, c);
    });
    return out;
}

QString text(const QString& field)
{
    return XbelLayout::escapedText(withoutTrailingBlanks(field));
}

} // namespace

XbelLayout::XbelLayout(LineSink& document) : m_document(document) {}

QString XbelLayout::escapedText(const QString& text)
{
    return escaped(text, [](QString& out, char32_t) { appendCodePoint(out, kReplacement); });
}

QString XbelLayout::escapedAddress(const QString& address)
{
    // A percent sign in the address is an ordinary character here, so a %20 already there stays
    // %20 and is not encoded twice.
    return escaped(address, [](QString& out, char32_t c) {
        // The code point's UTF-8 bytes, as a browser would send them; an unpaired surrogate has
        // none, and stands as U+FFFD.
        QString character;
        appendCodePoint(character, QChar::isSurrogate(c) ? kReplacement : c);
        // The cast to quint8 keeps bytes from 0x80 up from turning negative where char is signed,
        // and the padding gives small values their second digit. U+FFFF, in UTF-8 the bytes EF BF
        // BF, gives %EF%BF%BF.
        for (const char byte : character.toUtf8())
            out += QLatin1Char('%') + QString::number(quint8(byte), 16).toUpper().rightJustified(2, u'0');
    });
}

void XbelLayout::head(const DocumentHead& head)
{
    Q_UNUSED(head);
    m_document.addLine(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    m_document.addLine(QStringLiteral("<!DOCTYPE xbel>"));
    // Declares the bookmark prefix that location() uses for its groups; without it a
    // namespace-aware parser would reject those elements. The element stays open until tail().
    m_document.addLine(QStringLiteral(
        "<xbel version=\"1.0\" xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\">"));
}

void XbelLayout::openBlock(const BlockOpening& block)
{
    // Locations written before the first folder are indented by one blank, those after it by two.
    m_inFolder = true;
    m_document.addLine(QStringLiteral(" <folder>"));
    m_document.addLine(QStringLiteral("  <title>") % text(block.category) % QStringLiteral("</title>"));
}

void XbelLayout::location(const LocationRecord& record)
{
    const QString indent = m_inFolder ? QStringLiteral("  ") : QStringLiteral(" ");
    m_document.addLine(indent % QStringLiteral("<bookmark href=\"") %
                       escapedAddress(withoutTrailingBlanks(record.location)) % QStringLiteral("\">"));
    m_document.addLine(indent % QStringLiteral(" <title>") % text(record.description) %
                       QStringLiteral("</title>"));
    // A blank description element is left out, while the title above is written even when it is
    // empty.
    if (!isBlank(record.siteInfo))
        m_document.addLine(indent % QStringLiteral(" <desc>") % text(record.siteInfo) %
                           QStringLiteral("</desc>"));
    // Tags and keyword are gathered before anything is written, because they share one info
    // element, and that element appears only when at least one of them exists.
    QString metadata;
    const QStringList tags = LocationTags::split(record.tags);
    if (!tags.isEmpty()) {
        metadata += QStringLiteral("<metadata owner=\"http://freedesktop.org\"><bookmark:groups>");
        for (const QString& tag : tags)
            metadata +=
                QStringLiteral("<bookmark:group>") % escapedText(tag) % QStringLiteral("</bookmark:group>");
        metadata += QStringLiteral("</bookmark:groups></metadata>");
    }
    const QString keyword = givenKeyword(record.keyword, record.location);
    if (!keyword.isEmpty())
        metadata += QStringLiteral("<metadata owner=\"http://www.kde.org\"><keyword>") %
                    escapedText(keyword) % QStringLiteral("</keyword></metadata>");
    if (!metadata.isEmpty())
        m_document.addLine(indent % QStringLiteral(" <info>") % metadata % QStringLiteral("</info>"));
    m_document.addLine(indent % QStringLiteral("</bookmark>"));
}

void XbelLayout::closeBlock(const QString& afterCategory, BlockEnd end)
{
    Q_UNUSED(afterCategory);
    Q_UNUSED(end);
    m_document.addLine(QStringLiteral(" </folder>"));
}

void XbelLayout::tail(const QStringList& afterAll)
{
    Q_UNUSED(afterAll);
    m_document.addLine(QStringLiteral("</xbel>"));
}

} // namespace zendrel
