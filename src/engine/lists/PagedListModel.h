#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

namespace zendrel {

// A list over a file too large to hold: the model holds a window of rows in the list's order and
// reads pages at either end as the view moves towards it, dropping rows at the other end, so what it
// holds stays small however long the list is. Its rows are the rows held, not the whole list.
class PagedListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Reads the page before the first row held (after the last row held); false when there was
    // nothing more to read. Rows are inserted at that end and may be removed at the other.
    virtual bool fetchBefore() = 0;
    virtual bool fetchAfter() = 0;
    // Holds the first page (the last page) of the list.
    virtual void toStart() = 0;
    virtual void toEnd() = 0;
    // Whether the first (last) row held is the first (last) of the whole list.
    virtual bool isAtStart() const = 0;
    virtual bool isAtEnd() const = 0;
    // Visits every row of the whole list in its order, reading it page by page apart from the rows
    // held: the display text of each column. `visit` returns false to stop; false when reading failed.
    virtual bool forEachRow(const std::function<bool(const QStringList& cells)>& visit) = 0;
};

} // namespace zendrel
