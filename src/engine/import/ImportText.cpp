#include "engine/import/ImportText.h"

#include "platform/TextField.h"

namespace zendrel::ImportText {

qsizetype indexOfNoCase(const QString& text, QLatin1StringView needle, qsizetype from)
{
    return text.indexOf(needle, from, Qt::CaseInsensitive);
}

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

QString fieldValue(const QString& text, int width)
{
    return cutToWidth(withoutLeadingBlanks(text), width);
}

} // namespace zendrel::ImportText
