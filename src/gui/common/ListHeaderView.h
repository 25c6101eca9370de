#pragma once

#include "engine/lists/ListLayout.h"

#include <QHeaderView>

#include <vector>

namespace zendrel {

// A list's column headings, each heading's text indented by its column's header indent.
class ListHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    ListHeaderView(std::vector<DesignedColumn> columns, QWidget* parent);

    void setColumns(std::vector<DesignedColumn> columns);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    std::vector<DesignedColumn> m_columns;
};

} // namespace zendrel
