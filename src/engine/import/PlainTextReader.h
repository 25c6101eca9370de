#pragma once

#include "engine/import/HtmlLineReader.h"
#include "engine/import/ImportText.h"

#include <memory>
#include <vector>

namespace zendrel {

// The locations of one line of any text, one at a time, in one pass over the line. Each begins with a
// scheme marker written in lower case ("http://", "https://", "ftp://", "telnet://", "news://",
// "gopher://") and goes on while its characters are letters, digits or one of - _ . ~ / : ? = & % # + ;
// @ ! $ * ( ). At its end a ".", ";", ":", "!", "?" or a ")" without its "(" is left out, so that a
// location closing a sentence or a bracket comes out whole. The character after the location is
// dropped; the rest of the line is the location's description and site information, and the search
// goes on in it.
//
// A line that begins with a location followed by " | " is a OneTab line: the text after the bar is the
// location's description, and the line holds nothing more.
//
// Where "a href" (any letter case) comes before every marker, the rest of the line is read by the
// anchor rules of an HTML document.
class PlainTextScanner
{
public:
    explicit PlainTextScanner(QString line);
    ~PlainTextScanner();
    PlainTextScanner(const PlainTextScanner&) = delete;
    PlainTextScanner& operator=(const PlainTextScanner&) = delete;

    // false when the line holds no more locations.
    bool next(FoundLocation* found);
    qsizetype position() const;
    qsizetype size() const { return m_line.size(); }

private:
    QString m_line;
    std::vector<ImportText::ForwardSearch> m_markers;
    ImportText::ForwardSearch m_anchor;
    std::unique_ptr<HtmlLineScanner> m_html; // the rest of the line, once an "a href" came first
    qsizetype m_htmlFrom = 0;
    qsizetype m_position = 0;
};

// Every location of one line, gathered from PlainTextScanner.
std::vector<FoundLocation> readPlainTextLine(const QString& line);

} // namespace zendrel
