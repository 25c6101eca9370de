#pragma once

#include <QString>
#include <QStringView>

namespace zendrel::HtmlEntities {

// The text with its character references replaced by the characters they stand for: the named ones
// of HTML 4 and "&apos;" with their semicolon ("&amp;"), and numeric ones in decimal ("&#38;") and
// hexadecimal ("&#x26;"). A reference without its semicolon, an unknown name and a lone "&" stay as
// they are; a numeric reference to NUL, a surrogate or a value past Unicode gives U+FFFD. Markup is
// not touched: "&lt;b&gt;" becomes "<b>", "<b>" stays "<b>".
QString decode(QStringView text);

} // namespace zendrel::HtmlEntities
