#include "platform/TextField.h"

#include <QStringDecoder>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// Widens `size` bytes of ASCII into `out`; false, with `out` partly written, at the first byte that
// is not ASCII.
bool widenAscii(const unsigned char* in, qsizetype size, char16_t* out)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(bytes) != 0)
            return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    unsigned char high = 0;
    for (; i < size; ++i) {
        high |= in[i];
        out[i] = in[i];
    }
    return (high & 0x80) == 0;
}

} // namespace

void assignTextFromUtf8(QString* text, QByteArrayView bytes)
{
    if (bytes.isNull()) {
        *text = QString();
        return;
    }
    // ASCII, as most stored texts are, is the same in UTF-16 unit for unit.
    text->resize(bytes.size());
    if (widenAscii(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                   reinterpret_cast<char16_t*>(text->data())))
        return;
    // Anything else through the decoder, which keeps a leading signature as a character.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    text->resize(decoder.requiredSpace(bytes.size()));
    const QChar* end = decoder.appendToBuffer(text->data(), bytes);
    text->resize(end - text->constData());
}

QString textFromUtf8(const char* data, qsizetype size)
{
    QString text;
    assignTextFromUtf8(&text, QByteArrayView(data, size));
    return text;
}

QString keyFold(const QString& text)
{
    // Most keys (addresses, keywords) have nothing to fold: they are handed back as they are.
    const QChar* units = text.constData();
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        if (units[i].unicode() >= 0x80 || (units[i] >= u'A' && units[i] <= u'Z'))
            return text.toCaseFolded();
    return text;
}

} // namespace zendrel
