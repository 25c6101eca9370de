/*
 * Replaces the HTML character references in a text with their characters, in one pass from left to
 * right. decodeCharacterReferences() stops at each ampersand and sends numbers to
 * numericReference() and names to a hash table built from the three lists here. What cannot be
 * resolved stays as written. Decoded characters are not examined again, so "&amp;lt;" becomes
 * "&lt;" and not "<".
 */
#include "engine/text/HtmlEntities.h"

#include <QHash>

namespace zendrel {

namespace {

// The names of U+00A0 to U+00FF, in order.
constexpr const char* kLatin1Names[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
    "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

// The Greek letters from U+0391 (capitals) and U+03B1 (small); U+03A2 has no capital.
constexpr const char* kGreekNames[25] = {"Alpha",   "Beta", "Gamma", "Delta",  "Epsilon", "Zeta", "Eta",
                                         "Theta",   "Iota", "Kappa", "Lambda", "Mu",      "Nu",   "Xi",
                                         "Omicron", "Pi",   "Rho",   nullptr,  "Sigma",   "Tau",  "Upsilon",
                                         "Phi",     "Chi",  "Psi",   "Omega"};

// A name with its own code, for characters that do not form a run as the Latin-1 and Greek lists
// do.
struct Named
{
    const char* name;
    char32_t code;
};

// sigmaf is listed here because U+03C2 falls on the gap in the Greek list.
constexpr Named kOtherNames[] = {
    {"quot", 0x22},     {"amp", 0x26},      {"apos", 0x27},     {"lt", 0x3C},       {"gt", 0x3E},
    {"OElig", 0x152},   {"oelig", 0x153},   {"Scaron", 0x160},  {"scaron", 0x161},  {"Yuml", 0x178},
    {"fnof", 0x192},    {"circ", 0x2C6},    {"tilde", 0x2DC},   {"sigmaf", 0x3C2},  {"ensp", 0x2002},
    {"emsp", 0x2003},   {"thinsp", 0x2009}, {"zwnj", 0x200C},   {"zwj", 0x200D},    {"lrm", 0x200E},
    {"rlm", 0x200F},    {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018},  {"rsquo", 0x2019},
    {"sbquo", 0x201A},  {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"bdquo", 0x201E},  {"dagger", 0x2020},
    {"Dagger", 0x2021}, {"bull", 0x2022},   {"hellip", 0x2026}, {"permil", 0x2030}, {"prime", 0x2032},
    {"Prime", 0x2033},  {"lsaquo", 0x2039}, {"rsaquo", 0x203A}, {"oline", 0x203E},  {"frasl", 0x2044},
    {"euro", 0x20AC},   {"trade", 0x2122},  {"larr", 0x2190},   {"uarr", 0x2191},   {"rarr", 0x2192},
    {"darr", 0x2193},   {"harr", 0x2194},   {"minus", 0x2212},  {"infin", 0x221E},  {"ne", 0x2260},
    {"le", 0x2264},     {"ge", 0x2265},     {"spades", 0x2660}, {"clubs", 0x2663},  {"hearts", 0x2665},
    {"diams", 0x2666},
};

// The longest name in the tables, so that a stray "&" does not make a long search.
constexpr int kLongestName = 8;

const QHash<QString, char32_t>& namedReferences()
{
    // Built on first use and then shared; the language guarantees a single initialisation even
    // when threads arrive together. Keys are case-sensitive, as they must be to tell "dagger" from
    // "Dagger".
    static const QHash<QString, char32_t> table = [] {
        QHash<QString, char32_t> t;
        // The position gives the code: "copy" is at index 9 and becomes U+00A9. An entry added or
        // removed would shift the ones after it.
        for (int i = 0; i < 96; ++i)
            t.insert(QString::fromLatin1(kLatin1Names[i]), char32_t(0xA0 + i));
        for (int i = 0; i < 25; ++i) {
            // The gap at index 17 is skipped but still counted, so Sigma at 18 gets U+03A3 and
            // sigma U+03C3.
            if (!kGreekNames[i])
                continue;
            const QString capital = QString::fromLatin1(kGreekNames[i]);
            t.insert(capital, char32_t(0x391 + i));
            // Only the first letter is lowered, which turns "Omega" at index 24 into "omega" at
            // U+03C9.
            t.insert(capital.left(1).toLower() + capital.mid(1), char32_t(0x3B1 + i));
        }
        for (const Named& n : kOtherNames)
            t.insert(QString::fromLatin1(n.name), n.code);
        return t;
    }();
    return table;
}

bool isCharacter(char32_t code)
{
    // Refuses zero, values beyond the Unicode range and lone surrogate halves, none of which can
    // stand as a character in the result.
    return code != 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

// The character of the numeric reference whose digits begin at `from`, and where it ends (the
// semicolon, or the first character after the digits); nothing when it names no character.
bool numericReference(const QString& text, qsizetype from, char32_t* code, qsizetype* end)
{
    int base = 10;
    qsizetype i = from;
    if (i < text.size() && (text.at(i) == QLatin1Char('x') || text.at(i) == QLatin1Char('X'))) {
        base = 16;
        ++i;
    }
    // Remembered so that a reference without digits, such as "&#;" or "&#x;", can be told from one
    // whose value is zero.
    const qsizetype digitsFrom = i;
    quint64 value = 0;
    while (i < text.size()) {
        // isDigit() also accepts the digits of other scripts, for which subtracting '0' would give
        // nonsense, hence the ASCII limit. Letters count only in base 16: "x41" gives 4 * 16 + 1 =
        // 65, the letter A.
        const int digit = text.at(i).isDigit() && text.at(i).unicode() < 0x80
                              ? text.at(i).unicode() - '0'
                              : (base == 16 && QChar::toLower(text.at(i).unicode()) >= 'a' &&
                                         QChar::toLower(text.at(i).unicode()) <= 'f'
                                     ? QChar::toLower(text.at(i).unicode()) - 'a' + 10
                                     : -1);
        if (digit < 0)
            break;
        // Once past the highest code point the value stops growing, so a long row of digits cannot
        // wrap round to a valid code. The remaining digits are still read.
        if (value <= 0x10FFFF)
            value = value * quint64(base) + quint64(digit);
        ++i;
    }
    // The range is tested on the 64-bit value, before narrowing to char32_t could lose its upper
    // bits.
    if (i == digitsFrom || value > 0x10FFFF || !isCharacter(char32_t(value)))
        return false;
    // Browsers accept a numeric reference without its semicolon.
    *end = i < text.size() && text.at(i) == QLatin1Char(';') ? i + 1 : i;
    *code = char32_t(value);
    return true;
}

} // namespace

QString decodeCharacterReferences(const QString& text)
{
    qsizetype amp = text.indexOf(QLatin1Char('&'));
    if (amp < 0)
        return text;
    QString out;
    out.reserve(text.size());
    // Everything before this position in the text has been dealt with; the stretch from here to
    // the next ampersand is copied unchanged.
    qsizetype copied = 0;
    while (amp >= 0) {
        out += QStringView(text).mid(copied, amp - copied);
        copied = amp;
        char32_t code = 0;
        // A negative end means that no reference was recognised.
        qsizetype end = -1;
        if (amp + 1 < text.size() && text.at(amp + 1) == QLatin1Char('#')) {
            if (!numericReference(text, amp + 2, &code, &end))
                end = -1;
        } else {
            // Unlike a number, a name needs its semicolon, so "&copy 2" stays as it is.
            const qsizetype semicolon = text.indexOf(QLatin1Char(';'), amp + 1);
            // The difference less one is the name's length: in "&amp;" the semicolon is at 4 and
            // the length is 3. A missing semicolon (-1) and the empty name in "&;" both fail the
            // first test. A longer name added to the tables needs kLongestName raised too.
            if (semicolon > amp + 1 && semicolon - amp - 1 <= kLongestName) {
                const auto found = namedReferences().constFind(text.mid(amp + 1, semicolon - amp - 1));
                if (found != namedReferences().constEnd()) {
                    code = found.value();
                    end = semicolon + 1;
                }
            }
        }
        if (end < 0) {
            // Only the ampersand is passed over, so a reference right behind it is still found:
            // "&x&lt;" first tries the name "x&lt", keeps the "&", then decodes the rest to give
            // "&x<".
            out += QLatin1Char('&');
            copied = amp + 1;
        } else {
            // fromUcs4() writes a surrogate pair for codes above U+FFFF, so one reference may add
            // two QChars.
            out += QString::fromUcs4(&code, 1);
            copied = end;
        }
        amp = text.indexOf(QLatin1Char('&'), copied);
    }
    // Adds what follows the last ampersand handled, which the loop leaves uncopied.
    out += QStringView(text).mid(copied);
    return out;
}

} // namespace zendrel
