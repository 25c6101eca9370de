#pragma once

#include <QString>

namespace zendrel {

// The keyword proposed for a location: the text before the first "://" (cut to the keyword's 10
// characters), else "mailto:" when the location contains it, else "?". Both searches are exact.
QString proposedKeyword(const QString& location);

} // namespace zendrel
