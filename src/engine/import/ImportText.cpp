#include "engine/import/ImportText.h"

#include "platform/TextField.h"

namespace zendrel::ImportText {

namespace {

char16_t folded(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    return QChar::toCaseFolded(c);
}

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

// Every line of a document is searched several times, so this is a plain loop: QString::indexOf
// without regard to case makes a copy of the needle and a table for it on each call. It folds as
// indexOf does (the Kelvin sign matches "k"). Only letters have other characters folding to them, so
// a needle beginning with anything else ("<", "-") is looked for from one place of its first
// character to the next, as QString finds a character.
qsizetype indexOfNoCase(const QString& text, QLatin1StringView needle, qsizetype from)
{
    const qsizetype n = needle.size();
    if (from < 0 || n == 0)
        return text.indexOf(needle, from, Qt::CaseInsensitive);
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t written = char16_t(uchar(needle.at(0).toLatin1()));
    const char16_t first = folded(written);
    const bool jumps = !isAsciiLetter(written);
    for (qsizetype i = from; i + n <= text.size(); ++i) {
        if (jumps) {
            i = text.indexOf(QChar(written), i);
            if (i < 0 || i + n > text.size())
                return -1;
        } else if (folded(data[i]) != first) {
            continue;
        }
        qsizetype j = 1;
        while (j < n && folded(data[i + j]) == folded(char16_t(uchar(needle.at(j).toLatin1()))))
            ++j;
        if (j == n)
            return i;
    }
    return -1;
}

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

QString fieldValue(const QString& text, int width)
{
    return cutToWidth(withoutLeadingBlanks(text), width);
}

QStringView fieldReach(QStringView text, qsizetype from, int width)
{
    // The longest reference ("&CounterClockwiseContourIntegral;") is 33 characters and gives one.
    constexpr qsizetype kRawPerCharacter = 40;
    qsizetype begin = qMin(qMax(from, qsizetype(0)), text.size());
    while (begin < text.size() && text.at(begin) == QLatin1Char(' '))
        ++begin;
    return text.mid(begin, qsizetype(width) * kRawPerCharacter);
}

ForwardSearch::ForwardSearch(const QString& text, QLatin1StringView needle, LetterCase letterCase)
    : m_text(text), m_needle(needle), m_case(letterCase)
{
}

qsizetype ForwardSearch::from(qsizetype position)
{
    if (m_found == -1 || (m_found >= 0 && m_found >= position))
        return m_found;
    m_found = m_case == LetterCase::Ignored ? indexOfNoCase(m_text, m_needle, position)
                                            : m_text.indexOf(m_needle, position);
    return m_found;
}

} // namespace zendrel::ImportText
