#include "platform/TextField.h"

#include <QStringDecoder>

#include <algorithm>

namespace zendrel {

qsizetype withoutTrailingBlanksLength(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return end;
}

QString withoutTrailingBlanks(const QString& text)
{
    return text.left(withoutTrailingBlanksLength(text));
}

bool isBlank(const QString& text)
{
    for (const QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

int characterCount(const QString& text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

qsizetype cutToWidthLength(QStringView text, int width)
{
    // Every character takes at least one code unit: a text of no more units than the width fits.
    if (text.size() <= width)
        return withoutTrailingBlanksLength(text);
    qsizetype i = 0;
    for (int n = 0; n < width && i < text.size(); ++n) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++i;
    }
    return withoutTrailingBlanksLength(text.left(i));
}

QString cutToWidth(const QString& text, int width)
{
    return text.left(cutToWidthLength(text, width));
}

QString textFromUtf8(const char* data, qsizetype size)
{
    // ASCII, as most stored texts are, is the same in Latin-1, whose conversion needs no decoder.
    const QByteArrayView bytes(data, size);
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    // Valid UTF-8 converts alike without a decoder's state, but for a leading signature, which the
    // plain conversion drops.
    if (bytes.isValidUtf8() && !bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(data, size));
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<signed char>(c) >= 0; });
}

QString keyFold(const QString& text)
{
    return text.toCaseFolded();
}

} // namespace zendrel
