#pragma once

#include <QString>
#include <QStringList>

namespace zendrel {

// The text rules that every reader of an import document follows: a search without regard to letter
// case runs over the text itself (so what is taken keeps the document's letter case), and every text
// put into a field loses its leading blanks and is then cut to the field's width.
namespace ImportText {

inline constexpr int kLocationWidth = 255;
inline constexpr int kDescriptionWidth = 100;
inline constexpr int kCategoryWidth = 30;
inline constexpr int kSiteInfoWidth = 1000;

// The position of `needle` (ASCII) at or after `from` in `text`, letter case ignored; -1 when absent.
qsizetype indexOfNoCase(const QString& text, QLatin1StringView needle, qsizetype from = 0);
QString withoutLeadingBlanks(const QString& text);
// The text as a field of `width` keeps it: leading blanks stripped, then cut to the width.
QString fieldValue(const QString& text, int width);

// The characters of a document from `from` that can make a field of `width`: its leading blanks
// passed over, then no more than any text (references decoded, pairs of surrogates) needs to fill
// the field. A reader takes a field from a long line through this, never the whole rest of the line.
QStringView fieldReach(QStringView text, qsizetype from, int width);

// The next place of one ASCII needle in a text, at or after a position that only moves forward. The
// place found stays the answer until the position passes it, and "none" stays none, so a needle is
// looked for over the text once in all however many times it is asked for: a reader of a long line
// asks for several needles at each step without reading the line again each time.
class ForwardSearch
{
public:
    enum class LetterCase
    {
        AsWritten,
        Ignored
    };
    ForwardSearch(const QString& text, QLatin1StringView needle, LetterCase letterCase);
    // -1 when the needle is not at or after `position`.
    qsizetype from(qsizetype position);

private:
    const QString& m_text;
    QLatin1StringView m_needle;
    LetterCase m_case;
    qsizetype m_found = -2; // not looked for yet
};

} // namespace ImportText

// One location as a reader found it, its texts already in their fields' form.
struct FoundLocation
{
    QString location;
    QString description;
    QString siteInfo;
    qint64 rating = 0;
    QString keyword;  // the keyword the document gave; blank: the address gives one
    QStringList tags; // in the document's order, as the document spells them

    bool operator==(const FoundLocation&) const = default;
};

} // namespace zendrel
