/*
 * Unpacks a mozLz40 document in memory. decode() checks the magic, then the stated size against
 * the limits and against what the block could yield, and only then allocates and decompresses. On
 * any fault `data` is left empty.
 */
#include "engine/import/MozLz4.h"

#include <lz4.h>

#include <limits>

namespace zendrel::MozLz4 {

namespace {

constexpr char kMagic[] = "mozLz40"; // with its terminating zero: 8 bytes
constexpr qsizetype kMagicSize = 8;
constexpr qsizetype kHeaderSize = kMagicSize + 4;
// An LZ4 block gives at most about 255 bytes for each byte it holds.
constexpr qint64 kMaxRatio = 255;

} // namespace

bool hasMagic(const QByteArray& bytes)
{
    return bytes.size() >= kMagicSize && bytes.startsWith(QByteArrayView(kMagic, kMagicSize));
}

Decoding decode(const QByteArray& document, qint64 maxSize)
{
    Decoding out;
    if (!hasMagic(document) || document.size() < kHeaderSize) {
        out.fault = Fault::Damaged;
        return out;
    }
    // Going through quint8 keeps bytes above 127 from being sign-extended; the bytes 0, 1, 0, 0
    // give 256.
    const auto byte = [&document](qsizetype i) { return quint32(quint8(document.at(i))); };
    const qint64 stated = qint64(byte(8) | byte(9) << 8 | byte(10) << 16 | byte(11) << 24);
    const qint64 compressed = document.size() - kHeaderSize;
    // LZ4 takes both sizes as int, so neither may exceed its range.
    if (stated > maxSize || stated > std::numeric_limits<int>::max() ||
        compressed > std::numeric_limits<int>::max()) {
        out.fault = Fault::TooLarge;
        return out;
    }
    // A block of 10 bytes may state at most 10 * 255 + 16 = 2566.
    if (stated > compressed * kMaxRatio + 16) {
        out.fault = Fault::Damaged;
        return out;
    }
    out.data.resize(qsizetype(stated));
    const int decoded = LZ4_decompress_safe(document.constData() + kHeaderSize, out.data.data(),
                                            int(compressed), int(stated));
    // LZ4 returns a negative number for a malformed block and a smaller one for a block that ends
    // short.
    if (decoded != stated) {
        out.data.clear();
        out.fault = Fault::Damaged;
    }
    return out;
}

} // namespace zendrel::MozLz4
