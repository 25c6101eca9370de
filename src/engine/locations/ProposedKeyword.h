#pragma once

#include <QString>

namespace zendrel {

// The keyword proposed for a location: the text before the first "://" (cut to the keyword's 10
// characters), else "mailto:" when the location contains it, else "?". Both searches are exact.
QString proposedKeyword(const QString& location);

// The keyword the user gave the location: its keyword without trailing blanks, or blank when that is
// what proposedKeyword() gives for the location alone. Exports that hand a keyword to a browser write
// only this one: a browser binds a keyword to one bookmark, and "https" on every one is no keyword.
QString givenKeyword(const QString& keyword, const QString& location);

} // namespace zendrel
