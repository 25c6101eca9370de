#pragma once

#include <QString>

namespace zendrel {

// The kinds of document an import reads, by the first character of the name the import window gives
// it, in capitals: "H" (HTML Document), "C" (Comma-delimited file), "A" (Any ASCII text file), "O"
// (Other Format, Detected: told by the document's content). With any other the lines are read and
// nothing is done with them. Xbel and Json are named by the command line only.
enum class ImportType
{
    Html,
    CommaDelimited,
    Text,
    Detected,
    Xbel,
    Json,
    Unknown
};
ImportType importTypeNamed(const QString& text);

} // namespace zendrel
