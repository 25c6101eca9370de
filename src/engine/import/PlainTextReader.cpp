/*
 * Picks locations out of free text one after another: the nearest marker starts one, the run of
 * permitted characters bounds it, closing punctuation is trimmed, and the search resumes in what
 * is left. An anchor standing before the nearest marker hands the rest of the line to the HTML
 * reader, which ends the work.
 */
#include "engine/import/PlainTextReader.h"

#include "engine/import/HtmlLineReader.h"

namespace zendrel {

namespace {

constexpr QLatin1StringView kMarkers[] = {QLatin1StringView("http://"), QLatin1StringView("ftp://"),
                                          QLatin1StringView("telnet://"), QLatin1StringView("news://"),
                                          QLatin1StringView("gopher://")};

bool continuesLocation(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
        return true;
    // The range test must come before the narrowing, or U+012F would be cut to 0x2F and pass as
    // "/".
    return u < 0x80 && QLatin1StringView("-_.~/:?=&%#+;@!$*()").contains(QLatin1Char(char(u)));
}

// Leaves out what closes a sentence or a bracket around the location rather than belonging to it.
QString withoutClosingPunctuation(QString location)
{
    while (!location.isEmpty()) {
        const QChar last = location.back();
        // "x_(y))." loses its "." and then one ")", having two closing to one opening; at "x_(y)"
        // the counts match and trimming stops.
        if (last == QLatin1Char(')')) {
            if (location.count(QLatin1Char('(')) >= location.count(QLatin1Char(')')))
                break;
        } else if (!QLatin1StringView(".;:!?").contains(last)) {
            break;
        }
        location.chop(1);
    }
    return location;
}

} // namespace

std::vector<FoundLocation> readPlainTextLine(const QString& line)
{
    std::vector<FoundLocation> out;
    QString rest = line;
    for (;;) {
        qsizetype start = -1;
        for (const QLatin1StringView marker : kMarkers) {
            const qsizetype at = rest.indexOf(marker);
            if (at >= 0 && (start < 0 || at < start))
                start = at;
        }
        const qsizetype anchor = ImportText::indexOfNoCase(rest, QLatin1StringView("a href"));
        if (anchor >= 0 && (start < 0 || anchor < start)) {
            for (FoundLocation& found : readHtmlAnchors(rest.mid(anchor)))
                out.push_back(std::move(found));
            return out;
        }
        if (start < 0)
            return out;
        qsizetype end = start;
        while (end < rest.size() && continuesLocation(rest.at(end)))
            ++end;
        FoundLocation found;
        found.location = ImportText::fieldValue(withoutClosingPunctuation(rest.mid(start, end - start)),
                                                ImportText::kLocationWidth);
        // With locations A and B in "A, see B", the comma is dropped, A is described as "see B",
        // and B is found next with an empty description. Skipping past the end leaves an empty
        // rest, which ends the loop.
        rest = rest.mid(end + 1);
        found.description = ImportText::fieldValue(rest, ImportText::kDescriptionWidth);
        found.siteInfo = ImportText::fieldValue(rest, ImportText::kSiteInfoWidth);
        out.push_back(found);
    }
}

} // namespace zendrel
