#include "engine/import/HtmlLineReader.h"

#include "engine/text/HtmlEntities.h"

namespace zendrel {

namespace {

using ImportText::fieldValue;
using ImportText::indexOfNoCase;

constexpr int kHeadingSpan = 255; // how much of a heading tag is looked at for its text

enum class Headings
{
    Taken,
    PassedOver
};

QString decoded(const QString& text, int width)
{
    return fieldValue(HtmlEntities::decode(text), width);
}

QString headingText(const QString& fromTag)
{
    QString text = fromTag.left(kHeadingSpan);
    const qsizetype close = text.indexOf(QLatin1Char('>'));
    text = close < 0 ? QString() : text.mid(close + 1);
    const qsizetype next = text.indexOf(QLatin1Char('<'));
    text = next < 0 ? text.left(kHeadingSpan - 1) : text.left(next);
    return decoded(text, ImportText::kCategoryWidth);
}

// Where the quoted value of the "href" at `at` opens (the position of its quote), or -1 when the
// "href" is not followed by "=" and a double quote (blanks allowed around the "=").
qsizetype quotedValueAt(const QString& rest, qsizetype at)
{
    qsizetype i = at + 4;
    const auto skipBlanks = [&] {
        while (i < rest.size() && (rest.at(i) == QLatin1Char(' ') || rest.at(i) == QLatin1Char('\t')))
            ++i;
    };
    skipBlanks();
    if (i >= rest.size() || rest.at(i) != QLatin1Char('='))
        return -1;
    ++i;
    skipBlanks();
    return i < rest.size() && rest.at(i) == QLatin1Char('"') ? i : -1;
}

// The value of the attribute `name` in the rest of an anchor's opening tag `tag` (after its href):
// `name`, "=" and a value in double quotes, references decoded; a null text when there is none.
QString attributeValue(const QString& tag, QLatin1StringView name)
{
    for (qsizetype at = indexOfNoCase(tag, name); at >= 0; at = indexOfNoCase(tag, name, at + 1)) {
        if (at > 0 && !tag.at(at - 1).isSpace())
            continue; // the end of another attribute's name
        qsizetype i = at + name.size();
        while (i < tag.size() && tag.at(i).isSpace())
            ++i;
        if (i >= tag.size() || tag.at(i) != QLatin1Char('='))
            continue;
        ++i;
        while (i < tag.size() && tag.at(i).isSpace())
            ++i;
        if (i >= tag.size() || tag.at(i) != QLatin1Char('"'))
            continue;
        const qsizetype close = tag.indexOf(QLatin1Char('"'), i + 1);
        if (close < 0)
            return QString();
        return HtmlEntities::decode(tag.mid(i + 1, close - i - 1));
    }
    return QString();
}

void scan(QString rest, Headings headings, std::vector<HtmlFinding>* out)
{
    for (;;) {
        const qsizetype a = indexOfNoCase(rest, QLatin1StringView("href"));
        // Every heading before the anchor, so that the anchor gets the last one's text also where a
        // document puts several on one line.
        qsizetype h = headings == Headings::Taken ? indexOfNoCase(rest, QLatin1StringView("<h")) : -1;
        while (h >= 0 && (a < 0 || h < a)) {
            HtmlFinding heading;
            heading.kind = HtmlFinding::Kind::Heading;
            heading.heading = headingText(rest.mid(h));
            out->push_back(heading);
            h = indexOfNoCase(rest, QLatin1StringView("<h"), h + 2);
        }
        if (a < 0)
            return;
        const qsizetype open = quotedValueAt(rest, a);
        if (open < 0) {
            rest = rest.mid(a + 4);
            continue;
        }
        const qsizetype close = rest.indexOf(QLatin1Char('"'), open + 1);
        if (close < 0)
            return;
        HtmlFinding anchor;
        anchor.anchor.location = decoded(rest.mid(open + 1, close - open - 1), ImportText::kLocationWidth);
        const QString& location = anchor.anchor.location;
        rest = rest.mid(close + 1);
        if (location.isEmpty() || !location.contains(QLatin1Char(':')) ||
            location.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype tagEnd = rest.indexOf(QLatin1Char('>'));
        if (tagEnd >= 0) {
            // A bookmark file's keyword and tags, as browsers and this program write them.
            const QString tag = rest.left(tagEnd);
            anchor.anchor.keyword = attributeValue(tag, QLatin1StringView("shortcuturl")).trimmed();
            anchor.anchor.tags =
                attributeValue(tag, QLatin1StringView("tags")).split(QLatin1Char(','), Qt::SkipEmptyParts);
            rest = rest.mid(tagEnd + 1);
        }
        const qsizetype end = indexOfNoCase(rest, QLatin1StringView("</a>"));
        if (end >= 0) {
            anchor.anchor.description = decoded(rest.left(end), ImportText::kDescriptionWidth);
            const QString after = ImportText::withoutLeadingBlanks(rest.mid(end + 4));
            if (!after.startsWith(QLatin1Char('<')))
                anchor.anchor.siteInfo = decoded(after, ImportText::kSiteInfoWidth);
            rest = rest.mid(end + 1);
        } else {
            anchor.anchor.description = decoded(rest, ImportText::kDescriptionWidth);
        }
        out->push_back(anchor);
    }
}

} // namespace

HtmlLine readHtmlLine(const QString& line, BookmarkFile known)
{
    HtmlLine result;
    result.declaresBookmarkFile = indexOfNoCase(line, QLatin1StringView("<!DOCTYPE")) >= 0 &&
                                  indexOfNoCase(line, QLatin1StringView("-BOOKMARK")) >= 0;
    if (known == BookmarkFile::Declared || result.declaresBookmarkFile) {
        const QString trimmed = ImportText::withoutLeadingBlanks(line);
        if (trimmed.startsWith(QLatin1StringView("<DD>"), Qt::CaseInsensitive)) {
            QString text = trimmed.mid(4);
            const qsizetype br = text.indexOf(QLatin1StringView("<BR>"));
            if (br >= 0)
                text = text.left(br);
            result.bookmarkDescription = decoded(text, ImportText::kSiteInfoWidth);
        }
    }
    scan(line, Headings::Taken, &result.findings);
    return result;
}

std::vector<FoundLocation> readHtmlAnchors(const QString& text)
{
    std::vector<HtmlFinding> findings;
    scan(text, Headings::PassedOver, &findings);
    std::vector<FoundLocation> out;
    out.reserve(findings.size());
    for (HtmlFinding& f : findings)
        out.push_back(std::move(f.anchor));
    return out;
}

} // namespace zendrel
