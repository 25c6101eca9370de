#pragma once

#include <QByteArray>

namespace zendrel {

// Firefox's own compressed form of its JSON files (*.jsonlz4, *.baklz4): the magic "mozLz40\0", the
// size of the uncompressed data as 4 bytes little-endian, then that data as one LZ4 block.
namespace MozLz4 {

// Larger than any bookmark backup; a stated size above it is refused before anything is allocated.
inline constexpr qint64 kMaxDecodedSize = 256 * 1024 * 1024;

enum class Fault
{
    None,
    Damaged, // too short, a stated size that the block could never give, or a block that does not
             // decode to exactly the stated size
    TooLarge // the stated size is above the limit
};

struct Decoding
{
    QByteArray data;
    Fault fault = Fault::None;
};

// Whether the bytes begin with the magic.
bool hasMagic(const QByteArray& bytes);

// The uncompressed data of a document that has the magic; nothing, with the fault, when it cannot be
// decoded whole. Memory is bounded by the stated size, which is checked first.
Decoding decode(const QByteArray& document, qint64 maxSize = kMaxDecodedSize);

} // namespace MozLz4

} // namespace zendrel
