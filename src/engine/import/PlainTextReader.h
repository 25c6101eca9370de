#pragma once

#include "engine/import/ImportText.h"

#include <vector>

namespace zendrel {

// Reads the locations of one line of any text: each begins with a scheme marker written in lower case
// ("http://", "ftp://", "telnet://", "news://", "gopher://") and goes on while its characters are
// letters, digits or one of - _ . ~ / : ? = & % # + ; @ ! $ * ( ). At its end a ".", ";", ":", "!",
// "?" or a ")" without its "(" is left out, so that a location closing a sentence or a bracket comes
// out whole. The character after the location is dropped; the rest of the line is the location's
// description and site information, and the search goes on in it.
//
// Where "a href" (any letter case) comes before every marker, the rest of the line is read by the
// anchor rules of an HTML document.
std::vector<FoundLocation> readPlainTextLine(const QString& line);

} // namespace zendrel
