/*
 * Picks headings, anchors and list marks out of one line of HTML in a single forward pass. next()
 * asks the forward searches for the nearest mark from m_position, turns it into a finding and
 * moves m_position past the part it has dealt with, so the scan never goes back. An anchor needs
 * more work: readAnchor() takes the value, looks back to the start of the tag, and uses tagEnd()
 * and readAttributes() for the rest. readHtmlLine() runs the scanner over a whole line and adds
 * what the doctype and "<DD>" checks find.
 */
#include "engine/import/HtmlLineReader.h"

#include "engine/text/HtmlEntities.h"

namespace zendrel {

namespace {

using ImportText::fieldReach;
using ImportText::ForwardSearch;
using ImportText::indexOfNoCase;

constexpr qsizetype kHeadingSpan = 255; // how much of a heading tag is looked at for its text
constexpr int kKeywordWidth = 10;

// The text is limited once before decoding and once after it, because decoding changes its length:
// "&amp;" is five characters in the line and one in the field. The first limit also keeps a very
// long line from being decoded whole for one short field.
QString decoded(QStringView text, qsizetype from, int width)
{
    return ImportText::fieldValue(HtmlEntities::decode(fieldReach(text, from, width)), width);
}

// The white space of HTML. Other space characters, such as the no-break space, count as text, so
// they do not end a name or an unquoted value.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// `at` is the place of the "<h". The text runs from the tag's ">" to the next "<": "<H3
// ID=x>News</H3>" gives "News", while "<h1><b>News</b></h1>" gives an empty text because a tag
// follows at once. An empty text is still reported as a heading.
QString headingText(QStringView line, qsizetype at)
{
    QStringView text = line.mid(at, kHeadingSpan);
    const qsizetype close = text.indexOf(QLatin1Char('>'));
    // A tag whose ">" lies beyond the span gives no text, rather than a piece of its own
    // attributes.
    text = close < 0 ? QStringView() : text.mid(close + 1);
    const qsizetype next = text.indexOf(QLatin1Char('<'));
    text = next < 0 ? text.left(kHeadingSpan - 1) : text.left(next);
    return decoded(text, 0, ImportText::kCategoryWidth);
}

// Passes over spaces and tabs only, a smaller set than isBlank(). The result may be text.size(),
// so callers test it before they use at().
qsizetype skipBlanks(QStringView text, qsizetype i)
{
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    return i;
}

// "<dl" or "</dl" as a whole tag name: followed by ">", a blank or the end of the line.
bool endsTagName(QStringView line, qsizetype at)
{
    return at >= line.size() || line.at(at) == QLatin1Char('>') || isBlank(line.at(at));
}

// Keeps the first of equal tags and the order they were written in: "a, b,,a" gives "a" and "b".
// The comparison heeds letter case, so "News" and "news" both stay.
QStringList tagsOf(const QString& value)
{
    QStringList tags;
    for (const QString& tag : value.split(QLatin1Char(','))) {
        const QString kept = tag.trimmed();
        if (!kept.isEmpty() && !tags.contains(kept))
            tags << kept;
    }
    return tags;
}

} // namespace

// The searches are built on m_line, as `line` has been moved from by then. Members are initialised
// in the order of their declaration, so m_line must stay declared before the searches.
HtmlLineScanner::HtmlLineScanner(QString line, Headings headings, Lists lists)
    : m_line(std::move(line)), m_headings(headings), m_lists(lists),
      m_href(m_line, QLatin1StringView("href"), ForwardSearch::LetterCase::Ignored),
      m_heading(m_line, QLatin1StringView("<h"), ForwardSearch::LetterCase::Ignored),
      m_listStart(m_line, QLatin1StringView("<dl"), ForwardSearch::LetterCase::Ignored),
      m_listEnd(m_line, QLatin1StringView("</dl"), ForwardSearch::LetterCase::Ignored),
      m_anchorEnd(m_line, QLatin1StringView("</a>"), ForwardSearch::LetterCase::Ignored),
      m_tagClose(m_line, QLatin1StringView(">"), ForwardSearch::LetterCase::AsWritten),
      m_doubleQuote(m_line, QLatin1StringView("\""), ForwardSearch::LetterCase::AsWritten),
      m_singleQuote(m_line, QLatin1StringView("'"), ForwardSearch::LetterCase::AsWritten)
{
}

// The finding is cleared before it is filled, so a caller may pass the same object again, even one
// it has moved from. After a false return its contents mean nothing.
bool HtmlLineScanner::next(HtmlFinding* finding)
{
    for (;;) {
        const qsizetype a = m_href.from(m_position);
        qsizetype first = a;
        HtmlFinding::Kind kind = HtmlFinding::Kind::Anchor;
        // Keeps the mark nearest to m_position. In `<H3>News</H3> <A HREF="a:b">` the "href" is at
        // 17 and the "<h" at 0, so the heading is reported first and the anchor on the next call.
        const auto consider = [&](qsizetype at, HtmlFinding::Kind k) {
            if (at >= 0 && (first < 0 || at < first)) {
                first = at;
                kind = k;
            }
        };
        if (m_headings == Headings::Taken)
            consider(m_heading.from(m_position), HtmlFinding::Kind::Heading);
        if (m_lists == Lists::Taken) {
            consider(m_listStart.from(m_position), HtmlFinding::Kind::ListStart);
            consider(m_listEnd.from(m_position), HtmlFinding::Kind::ListEnd);
        }
        if (first < 0) {
            m_position = m_line.size();
            return false;
        }
        *finding = HtmlFinding();
        switch (kind) {
        case HtmlFinding::Kind::Heading:
            finding->kind = kind;
            finding->heading = headingText(m_line, first);
            // Only the "<h" is passed, not the heading's text, so an anchor inside the heading is
            // still found by the next call.
            m_position = first + 2;
            return true;
        case HtmlFinding::Kind::ListStart:
        case HtmlFinding::Kind::ListEnd: {
            const qsizetype nameEnd = first + (kind == HtmlFinding::Kind::ListStart ? 3 : 4);
            // Moved before the name is tested: for a longer name such as "<dlx>" the loop goes
            // round again and must not meet the same place.
            m_position = nameEnd;
            if (!endsTagName(m_line, nameEnd))
                continue;
            finding->kind = kind;
            return true;
        }
        case HtmlFinding::Kind::Anchor:
        case HtmlFinding::Kind::PassedOver:
            // On false, readAnchor() has already moved m_position past this "href", so the loop
            // goes on to the next mark.
            if (readAnchor(a, finding))
                return true;
            continue;
        }
    }
}

// The end of a tag whose attributes begin at `from`: the first ">" outside a quoted value, or the first
// ">" at all when a quote does not close (as the anchor rules always had it), or -1.
qsizetype HtmlLineScanner::tagEnd(qsizetype from)
{
    qsizetype i = from;
    while (i < m_line.size()) {
        const QChar c = m_line.at(i);
        if (c == QLatin1Char('>'))
            return i;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Looked for through the forward searches: a quote that never closes is looked for once.
            const qsizetype close = (c == QLatin1Char('"') ? m_doubleQuote : m_singleQuote).from(i + 1);
            if (close < 0)
                return m_tagClose.from(from);
            // Jumps over the quoted value. With `title="a>b">` read from 0, the quote at 6 closes
            // at 10, so the ">" at 8 is not seen and the one at 11 ends the tag.
            i = close + 1;
            continue;
        }
        ++i;
    }
    return -1;
}

// TAGS and SHORTCUTURL among the attributes from `from` to `to`.
void HtmlLineScanner::readAttributes(qsizetype from, qsizetype to, FoundLocation* anchor) const
{
    const QStringView tag = QStringView(m_line).mid(from, to - from);
    qsizetype i = 0;
    while (i < tag.size()) {
        i = skipBlanks(tag, i);
        const qsizetype nameStart = i;
        while (i < tag.size() && tag.at(i) != QLatin1Char('=') && !isBlank(tag.at(i)) &&
               tag.at(i) != QLatin1Char('"') && tag.at(i) != QLatin1Char('\''))
            ++i;
        const QStringView name = tag.mid(nameStart, i - nameStart);
        i = skipBlanks(tag, i);
        // An attribute without a value. In `NOFOLLOW TAGS="a"` the first name is dropped here and
        // the next round starts at TAGS.
        if (i >= tag.size() || tag.at(i) != QLatin1Char('=')) {
            // Neither a name nor a blank was passed, so without this step the loop would stay on
            // the same character for ever. A line feed comes here too, since skipBlanks() does not
            // pass it.
            if (i == nameStart)
                ++i; // a stray quote
            continue;
        }
        i = skipBlanks(tag, i + 1);
        qsizetype valueStart = i;
        qsizetype valueEnd = i;
        if (i < tag.size() && (tag.at(i) == QLatin1Char('"') || tag.at(i) == QLatin1Char('\''))) {
            const qsizetype close = tag.indexOf(tag.at(i), i + 1);
            valueStart = i + 1;
            // A quote that does not close inside the tag gives a value up to the tag's end.
            valueEnd = close < 0 ? tag.size() : close;
            i = close < 0 ? tag.size() : close + 1;
        } else {
            while (i < tag.size() && !isBlank(tag.at(i)))
                ++i;
            valueEnd = i;
        }
        const QStringView value = tag.mid(valueStart, valueEnd - valueStart);
        // The raw text is cut before decoding to bound the work on a huge attribute. When an
        // attribute comes twice the later one wins, also across the two calls made for one anchor.
        if (name.compare(QLatin1StringView("tags"), Qt::CaseInsensitive) == 0)
            anchor->tags = tagsOf(HtmlEntities::decode(value.left(ImportText::kSiteInfoWidth * 8)));
        else if (name.compare(QLatin1StringView("shortcuturl"), Qt::CaseInsensitive) == 0)
            anchor->keyword = decoded(value, 0, kKeywordWidth).trimmed();
    }
}

// `at` is the place of the "href". False means there is nothing to report; true means the finding
// is an Anchor or PassedOver. With `<A HREF="a:b" TAGS="x">Name</A> note` the "href" is at 3, the
// value runs from 9 to 12, the tag ends at 22, "Name" starts at 23 and the "</A>" is at 27.
bool HtmlLineScanner::readAnchor(qsizetype at, HtmlFinding* finding)
{
    // An "href" that is no anchor is looked back over no more.
    const qsizetype lookBackFrom = qMin(m_tagsFrom, at);
    m_position = at + 4;
    m_tagsFrom = m_position;
    qsizetype i = skipBlanks(m_line, at + 4);
    if (i >= m_line.size() || m_line.at(i) != QLatin1Char('='))
        return false;
    i = skipBlanks(m_line, i + 1);
    qsizetype valueEnd = 0;
    qsizetype afterValue = 0;
    if (i < m_line.size() && m_line.at(i) == QLatin1Char('"')) {
        // A plain search does here: a quote that is found moves the scan past it and a missing one
        // ends the scan, so no stretch is searched twice.
        const qsizetype close = m_line.indexOf(QLatin1Char('"'), i + 1);
        if (close < 0) {
            // Nothing more can be read from this line: the value runs to its end.
            m_position = m_line.size();
            return false;
        }
        ++i;
        valueEnd = close;
        afterValue = close + 1;
    } else {
        valueEnd = i;
        while (valueEnd < m_line.size() && !isBlank(m_line.at(valueEnd)) &&
               m_line.at(valueEnd) != QLatin1Char('>'))
            ++valueEnd;
        afterValue = valueEnd;
    }
    FoundLocation& anchor = finding->anchor;
    anchor.location = decoded(QStringView(m_line).mid(i, valueEnd - i), 0, ImportText::kLocationWidth);
    m_position = afterValue;
    const QString& location = anchor.location;
    // The colon tells an absolute address: "page.html" has none and is passed over. The "#" needs
    // its own test, since "#a:b" has a colon but is a place in the page.
    if (location.isEmpty() || !location.contains(QLatin1Char(':')) || location.startsWith(QLatin1Char('#'))) {
        finding->kind = HtmlFinding::Kind::PassedOver;
        m_tagsFrom = m_position;
        return true;
    }
    finding->kind = HtmlFinding::Kind::Anchor;

    // The attributes before the "href", from the "<" of its tag, and those after its value. Only the
    // text since the last anchor is looked back over, so that a line is read once however it goes.
    const QStringView before = QStringView(m_line).mid(lookBackFrom, at - lookBackFrom);
    const qsizetype tagStart = before.lastIndexOf(QLatin1Char('<'));
    // A ">" between that "<" and the "href" means the tag was closed before it, so its attributes
    // are not this anchor's.
    if (tagStart >= 0 && !before.mid(tagStart).contains(QLatin1Char('>')))
        readAttributes(lookBackFrom + tagStart + 1, at, &anchor);
    const qsizetype end = tagEnd(afterValue);
    readAttributes(afterValue, end < 0 ? m_line.size() : end, &anchor);
    qsizetype text = end < 0 ? afterValue : end + 1;

    const qsizetype close = m_anchorEnd.from(text);
    if (close >= 0) {
        anchor.description =
            decoded(QStringView(m_line).mid(text, close - text), 0, ImportText::kDescriptionWidth);
        const qsizetype after = skipBlanks(m_line, close + 4);
        // Looks past the blanks only to decide: "</A> note" gives site information, "</A> <BR>"
        // gives none.
        if (after >= m_line.size() || m_line.at(after) != QLatin1Char('<'))
            anchor.siteInfo = decoded(m_line, close + 4, ImportText::kSiteInfoWidth);
        // The text just taken as site information is still scanned, so a heading or anchor further
        // along in it gives a finding of its own.
        m_position = close + 1;
    } else {
        anchor.description = decoded(m_line, text, ImportText::kDescriptionWidth);
        // Likewise, anchors inside a description that ran to the end of the line are still found.
        m_position = text;
    }
    m_tagsFrom = m_position;
    return true;
}

// Both parts must be on the same line, with "-BOOKMARK" after the doctype's start.
bool declaresBookmarkFile(const QString& line)
{
    const qsizetype doctype = indexOfNoCase(line, QLatin1StringView("<!DOCTYPE"));
    return doctype >= 0 && indexOfNoCase(line, QLatin1StringView("-BOOKMARK"), doctype) >= 0;
}

// No value means the line is not a "<DD>" line. A bare "<DD>" gives an empty text, which is a
// description all the same.
std::optional<QString> bookmarkDescription(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && line.at(i) == QLatin1Char(' '))
        ++i;
    if (!QStringView(line).mid(i, 4).startsWith(QLatin1StringView("<DD>"), Qt::CaseInsensitive))
        return std::nullopt;
    QStringView text = fieldReach(line, i + 4, ImportText::kSiteInfoWidth);
    const qsizetype br = text.indexOf(QLatin1StringView("<BR>"));
    if (br >= 0)
        text = text.left(br);
    return decoded(text, 0, ImportText::kSiteInfoWidth);
}

HtmlLine readHtmlLine(const QString& line, BookmarkFile known)
{
    HtmlLine result;
    result.declaresBookmarkFile = declaresBookmarkFile(line);
    // The line that declares the doctype already counts as part of a bookmark file, so list marks
    // on it are taken.
    const bool bookmarkFile = known == BookmarkFile::Declared || result.declaresBookmarkFile;
    if (bookmarkFile)
        result.bookmarkDescription = bookmarkDescription(line);
    HtmlLineScanner scanner(line, HtmlLineScanner::Headings::Taken,
                            bookmarkFile ? HtmlLineScanner::Lists::Taken
                                         : HtmlLineScanner::Lists::PassedOver);
    HtmlFinding finding;
    while (scanner.next(&finding))
        if (finding.kind != HtmlFinding::Kind::PassedOver)
            result.findings.push_back(std::move(finding));
    return result;
}

} // namespace zendrel
