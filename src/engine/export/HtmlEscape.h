#pragma once

#include <QString>
#include <QStringView>

namespace zendrel {

// The text as HTML text or a quoted attribute value: "&", "<", ">", '"' and "'" as character
// references, and line breaks, tabs and the other control characters as numeric references, so that
// the text reads back as it was and a value never ends its quotes or its line.
QString escapedHtml(QStringView text);

// Whether a page may link to `address`: a relative address, or one of the schemes http, https, ftp,
// mailto, news and file. Any other scheme (javascript:, data:, vbscript:, ...) could run code in the
// page or a browser's handler of it. The scheme is read as a browser reads it, blanks and control
// characters before it and tabs and line breaks inside it left out.
bool isSafeLinkTarget(QStringView address);

// The text as it stands when it holds no bidirectional control character; else held in an isolate
// (U+2068 ... U+2069), with every embedding, override and isolate it opens closed inside and any
// closer it holds without an opener left out, so that it cannot reorder the text around it.
QString isolatedBidi(QStringView text);

} // namespace zendrel
