#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <initializer_list>

namespace zendrel::CommandLine {

// Prints rows on standard output as the listing commands write them: one line per row, its fields
// separated by tabs, each escaped as appendEscaped() does, so that a row stays one line whatever its
// values hold. Rows are gathered and written a block at a time; finish() writes the last of them, and
// rows are left unwritten when a command stops without it.
class RowPrinter
{
public:
    RowPrinter() = default;
    RowPrinter(const RowPrinter&) = delete;
    RowPrinter& operator=(const RowPrinter&) = delete;

    // The fields in UTF-8.
    void print(std::initializer_list<QByteArrayView> fields);
    // Bytes written as they are, for the layouts that quote rather than escape.
    void printRaw(QByteArrayView bytes);
    void finish();

private:
    void writeFullBlock();

    QByteArray m_out;
};

} // namespace zendrel::CommandLine
