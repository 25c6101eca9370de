#pragma once

// The browse benchmark's floors: the raw SQLite read of a page's query, and the least table model a
// bare QTableView shows the same rows from.

#include "database/KeyedView.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

struct sqlite3;

namespace zendrel::bench {

// The page's query prepared, bound and read to its end, every column touched: its time in ms, -1 when
// it does not prepare.
double floorMs(sqlite3* db, const ViewCondition& statement, int* rows);

// The rows of the page's query as the bare table shows them: the shown fields' text, read as the
// program's view reads a row (its columns are the position, the change, then the fields).
std::vector<QStringList> tableRows(sqlite3* db, const ViewCondition& statement);

// The least model a QTableView shows rows from.
class RowsModel : public QAbstractTableModel
{
public:
    void setRows(std::vector<QStringList> rows);
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<QStringList> m_rows;
};

} // namespace zendrel::bench
