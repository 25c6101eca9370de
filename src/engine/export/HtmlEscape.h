#pragma once

#include <QString>
#include <QStringView>

namespace zendrel {

// The text as HTML text or a quoted attribute value: "&", "<", ">", '"' and "'" as character
// references, and line breaks, tabs and the other control characters as numeric references, so that
// the text reads back as it was and a value never ends its quotes or its line.
QString escapedHtml(QStringView text);

} // namespace zendrel
