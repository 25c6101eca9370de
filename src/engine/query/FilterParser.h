#pragma once

#include "engine/query/FilterError.h"
#include "engine/query/QueryNode.h"

namespace zendrel {

struct FilterParseResult
{
    QueryNode query; // in normal form; the empty query for a blank text
    FilterError error = FilterError::None;
    int position = -1; // where in the text the fault lies

    bool ok() const { return error == FilterError::None; }
};

// Reads the filter language (see the help document, "Writing a query"):
//
//   filter     := [ or-list ]
//   or-list    := and-list { "OR" and-list }
//   and-list   := element { "AND" element }
//   element    := "(" or-list ")" | condition
//   condition  := field comparison [ "[" option { "," option } "]" ]
//   comparison := ("=" | "<>" | ">" | "<" | ">=" | "<=" | "begins with" | "not begins with" |
//                  "contains" | "not contains") operand | "is checked" | "is not checked"
//   operand    := "quoted text" | number | field
//   option     := "case sensitive" | "absolute values"
//
// Words are read without regard to letter case; a quote inside quoted text is written twice.
// Reading checks the text only; whether its fields exist is QueryFilter's concern.
namespace FilterParser {

// Parentheses may nest this deep; a deeper text (a hand-edited saved query, say) is refused rather
// than read by recursion without bound.
constexpr int kMaxNesting = 100;

FilterParseResult parse(const QString& text);
// A name that a filter can spell as a field: a letter or "_", then letters, digits, "_" or ":",
// and not one of the language's words.
bool isFieldName(const QString& name);
// "-"? digits, then optionally "." and digits.
bool isNumber(const QString& text);

} // namespace FilterParser

} // namespace zendrel
