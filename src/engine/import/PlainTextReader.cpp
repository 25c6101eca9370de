/*
 * Finds the locations in one line of text, one per call of next(), and takes the text after each
 * as its description and site information. The earliest scheme marker from m_position on starts a
 * location, and m_position then moves just past it, where the following call resumes. Once an "a
 * href" comes before every marker, an HtmlLineScanner has the rest of the line for good, and
 * position() is counted through it.
 */
#include "engine/import/PlainTextReader.h"

namespace zendrel {

namespace {

using ImportText::ForwardSearch;

constexpr QLatin1StringView kMarkers[] = {QLatin1StringView("http://"), QLatin1StringView("https://"),
                                          QLatin1StringView("ftp://"),  QLatin1StringView("telnet://"),
                                          QLatin1StringView("news://"), QLatin1StringView("gopher://")};
constexpr QLatin1StringView kOneTabBar(" | ");

bool continuesLocation(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
        return true;
    // Without the bound, the cast to char would fold other characters onto these: U+012F would
    // become 0x2F, a "/".
    return u < 0x80 && QLatin1StringView("-_.~/:?=&%#+;@!$*()").contains(QLatin1Char(char(u)));
}

// Leaves out what closes a sentence or a bracket around the location rather than belonging to it.
QStringView withoutClosingPunctuation(QStringView location)
{
    qsizetype opening = location.count(QLatin1Char('('));
    qsizetype closing = location.count(QLatin1Char(')'));
    while (!location.isEmpty()) {
        const QChar last = location.back();
        if (last == QLatin1Char(')')) {
            if (opening >= closing)
                break;
            --closing;
        } else if (!QLatin1StringView(".;:!?").contains(last)) {
            break;
        }
        location.chop(1);
    }
    return location;
}

QString field(QStringView text, qsizetype from, int width)
{
    return ImportText::fieldValue(ImportText::fieldReach(text, from, width).toString(), width);
}

} // namespace

PlainTextScanner::PlainTextScanner(QString line)
    : m_line(std::move(line)),
      m_anchor(m_line, QLatin1StringView("a href"), ForwardSearch::LetterCase::Ignored)
{
    m_markers.reserve(std::size(kMarkers));
    for (const QLatin1StringView marker : kMarkers)
        m_markers.emplace_back(m_line, marker, ForwardSearch::LetterCase::AsWritten);
}

PlainTextScanner::~PlainTextScanner() = default;

qsizetype PlainTextScanner::position() const
{
    return m_html ? m_htmlFrom + m_html->position() : m_position;
}

bool PlainTextScanner::next(FoundLocation* found)
{
    if (m_html) {
        HtmlFinding finding;
        while (m_html->next(&finding)) {
            if (finding.kind == HtmlFinding::Kind::Anchor) {
                *found = std::move(finding.anchor);
                return true;
            }
        }
        return false;
    }
    qsizetype start = -1;
    for (ForwardSearch& marker : m_markers) {
        const qsizetype at = marker.from(m_position);
        if (at >= 0 && (start < 0 || at < start))
            start = at;
    }
    const qsizetype anchor = m_anchor.from(m_position);
    if (anchor >= 0 && (start < 0 || anchor < start)) {
        m_htmlFrom = anchor;
        m_html = std::make_unique<HtmlLineScanner>(m_line.mid(anchor), HtmlLineScanner::Headings::PassedOver,
                                                   HtmlLineScanner::Lists::PassedOver);
        // m_html is set now, so this call takes the branch at the top and goes no deeper.
        return next(found);
    }
    if (start < 0) {
        m_position = m_line.size();
        return false;
    }
    qsizetype end = start;
    while (end < m_line.size() && continuesLocation(m_line.at(end)))
        ++end;
    *found = FoundLocation();
    const QStringView line(m_line);
    found->location = ImportText::fieldValue(
        withoutClosingPunctuation(line.mid(start, end - start)).toString(), ImportText::kLocationWidth);
    const bool beginsLine = line.left(start).trimmed().isEmpty();
    if (beginsLine && line.mid(end, kOneTabBar.size()) == kOneTabBar) {
        found->description = field(line, end + kOneTabBar.size(), ImportText::kDescriptionWidth);
        m_position = m_line.size();
        return true;
    }
    // The character after the location is dropped.
    m_position = qMin(end + 1, m_line.size());
    // Both fields are cut from the same place and m_position stays before them, so a further
    // location in this text is still found by the next call.
    found->description = field(line, m_position, ImportText::kDescriptionWidth);
    found->siteInfo = field(line, m_position, ImportText::kSiteInfoWidth);
    return true;
}

std::vector<FoundLocation> readPlainTextLine(const QString& line)
{
    std::vector<FoundLocation> out;
    PlainTextScanner scanner(line);
    FoundLocation found;
    // The moved-from found can be used again, because next() assigns the whole of it before
    // returning true.
    while (scanner.next(&found))
        out.push_back(std::move(found));
    return out;
}

} // namespace zendrel
