#pragma once

#include <QString>

namespace zendrel {

// Decodes the character references of HTML text: named ones ("&amp;", "&eacute;") only with their
// semicolon, and numeric ones in decimal ("&#233;") and hexadecimal ("&#xE9;"). A reference that names
// no character (an unknown name, a missing semicolon, a number beyond Unicode, a surrogate or zero)
// stays as it is written. Markup is left alone: "&lt;b&gt;" becomes "<b>" but "<b>" stays "<b>".
QString decodeCharacterReferences(const QString& text);

} // namespace zendrel
