#pragma once

#include "engine/lists/ListLayout.h"

#include <QStyledItemDelegate>

#include <vector>

namespace zendrel {

// Draws the cells of a list as its columns are designed: left-justified on one line, the data indented
// by the column's indent, cut with an ellipsis where it does not fit, with a border line on the right
// of each column.
class ListColumnDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    ListColumnDelegate(std::vector<DesignedColumn> columns, QObject* parent);

    void setColumns(std::vector<DesignedColumn> columns) { m_columns = std::move(columns); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    std::vector<DesignedColumn> m_columns;
};

} // namespace zendrel
