/*
 * Picks the import type from a name's first character, in either letter case.
 */
#include "engine/import/ImportType.h"

namespace zendrel {

ImportType importTypeNamed(const QString& text)
{
    // An empty name has no character 0, so a blank stands in and ends as Unknown.
    switch (text.isEmpty() ? u' ' : text.at(0).toUpper().unicode()) {
    case u'H':
        return ImportType::Html;
    case u'C':
        return ImportType::CommaDelimited;
    case u'A':
        return ImportType::Text;
    case u'O':
        return ImportType::Detected;
    default:
        return ImportType::Unknown;
    }
}

} // namespace zendrel
