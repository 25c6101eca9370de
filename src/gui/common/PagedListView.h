#pragma once

#include <QTableView>

namespace zendrel {

class PagedListModel;

// What the keys and the mouse ask of a browse list beyond moving in it.
enum class ListCommand
{
    Insert, // the Insert key
    Change, // Ctrl+Enter, or a double click on a row
    Delete  // the Delete key
};

// A browse list over a paged model: whole rows are highlighted one at a time, and moving towards
// either end of the rows held (arrow and page keys, the wheel, the scroll bar) reads the next page
// there first, so the list scrolls on through the whole file. Home and End go to the start and end of
// the whole list. A printable character typed is handed to the owner's locator; files dropped from
// the desktop are handed over by their full paths.
class PagedListView : public QTableView
{
    Q_OBJECT

public:
    explicit PagedListView(QWidget* parent = nullptr);

    void setPagedModel(PagedListModel* model);
    PagedListModel* pagedModel() const { return m_model; }
    // The highlighted row, -1 when there is none.
    int currentRow() const;
    // Highlights `row` and scrolls it into view; -1 takes the highlight away.
    void highlightRow(int row);

signals:
    void command(zendrel::ListCommand command);
    void locatorTyped(const QString& character);
    void filesDropped(const QStringList& paths);

public:
    void keyboardSearch(const QString& search) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Reads a page at an end of the rows held when the rows shown come near it; after the current
    // event, so that what was asked for is shown first.
    void scheduleKeepRows();
    void keepRows();
    void rowsAddedAtFront(const QModelIndex& parent, int first, int last);
    void rowsDroppedAtFront(const QModelIndex& parent, int first, int last);
    int visibleRows() const;
    void moveToEnd(bool end);

    PagedListModel* m_model = nullptr;
    bool m_keepRowsScheduled = false;
};

} // namespace zendrel
