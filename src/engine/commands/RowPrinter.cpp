/*
 * Gathers rows in one byte buffer and writes the buffer to standard output whenever it has grown
 * past the block size.
 */
#include "engine/commands/RowPrinter.h"

#include "engine/commands/CommandOutput.h"

#include <cstdio>

namespace zendrel::CommandLine {

namespace {

constexpr qsizetype kBlockSize = 65536;

} // namespace

void RowPrinter::print(std::initializer_list<QByteArrayView> fields)
{
    // Empty before the first field and a tab from then on: fields a and b give "a", tab, "b",
    // newline.
    const char* separator = "";
    for (QByteArrayView field : fields) {
        m_out += separator;
        appendEscaped(m_out, field);
        separator = "\t";
    }
    m_out += '\n';
    writeFullBlock();
}

void RowPrinter::printRaw(QByteArrayView bytes)
{
    m_out += bytes;
    writeFullBlock();
}

void RowPrinter::writeFullBlock()
{
    // Tested after whole rows only, and the entire buffer goes out, so it may exceed the block
    // size by the last row.
    if (m_out.size() > kBlockSize) {
        std::fwrite(m_out.constData(), 1, std::size_t(m_out.size()), stdout);
        m_out.clear();
    }
}

void RowPrinter::finish()
{
    std::fwrite(m_out.constData(), 1, std::size_t(m_out.size()), stdout);
    m_out.clear();
}

} // namespace zendrel::CommandLine
