#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zendrel {

// One column of a list as its window designs it. Widths and indents are in dialog units.
struct DesignedColumn
{
    QString header;
    int width = 0;
    int headerIndent = 0;
    int dataIndent = 0;
};

// How a list's columns stand: in the order shown, each column (numbered from 1 in the designed order)
// with its width in dialog units. Two equal layouts give the same text, so a stored layout can be
// compared with the designed one as text.
struct ColumnLayout
{
    struct Column
    {
        int number = 0;
        int width = 0;

        friend bool operator==(const Column&, const Column&) = default;
    };
    std::vector<Column> columns;

    // The designed layout: the columns in their designed order and widths.
    static ColumnLayout designed(const std::vector<DesignedColumn>& columns);
    // "1:107,2:89,...": number and width of each column in the order shown.
    QString toText() const;
    // The layout a text describes, when it names each of `columnCount` columns exactly once with a
    // width above zero; nothing otherwise.
    static std::optional<ColumnLayout> fromText(const QString& text, int columnCount);

    friend bool operator==(const ColumnLayout&, const ColumnLayout&) = default;
};

enum class SortDirection
{
    Ascending,
    Descending
};

// An order that the user gave a list by a click on a column heading; `column` counts from 0 in the
// designed order.
struct ListSort
{
    int column = 0;
    SortDirection direction = SortDirection::Ascending;

    friend bool operator==(const ListSort&, const ListSort&) = default;
};

} // namespace zendrel
