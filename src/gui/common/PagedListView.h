#pragma once

#include "engine/locations/DropContents.h"

#include <QTableView>

namespace zendrel {

class ChangeNotice;
class ListColumnDelegate;
enum class ListedRecords : quint8;
class ListHeaderView;
class PagedListModel;
struct StoredRecord;

// Which key asks for the highlighted row's change (or, in a picker, chooses it).
enum class ChangeKey
{
    Enter,            // Enter, with or without Ctrl
    EnterCtrlLaunches // Enter alone; Ctrl+Enter asks for the row's launch
};

// The list of a browse, a picker or a form over a PagedListModel: one row per record, whole rows
// highlighted one at a time, the columns drawn as designed (widths and indents in dialog units, never
// narrower than the heading, a border line on the right of each). Moving towards either end of the
// rows held (arrow and page keys, the wheel, the scroll bar) reads the next page there first, so the
// list scrolls on through the whole file; Home and End go to the start and end of the whole list.
// Typing a character moves the highlight to the first record whose locator field begins with it,
// letter case ignored. Insert, Delete and the change key (or a double click on a row) ask for the
// list's insert, delete and change, Ctrl+Enter for its launch where the list launches. Files dropped
// from the desktop, and links dragged from a web browser, are handed over once the owner accepts
// drops. A list that follows the change notice reads its rows again after each change to its
// records, keeping its highlight and its place in the view.
class PagedListView : public QTableView
{
    Q_OBJECT

public:
    explicit PagedListView(QWidget* parent = nullptr);

    // Null takes the model away (before it goes, with the file it reads).
    void setListModel(PagedListModel* model);
    PagedListModel* listModel() const { return m_model; }
    // The field a typed character is looked up in; -1: none.
    void setLocatorField(int field) { m_locatorField = field; }
    void setChangeKey(ChangeKey key) { m_changeKey = key; }
    void acceptDrops();

    // The highlighted row, -1 when there is none.
    int currentRow() const;
    // Highlights `row` and scrolls it into view; -1 takes the highlight away.
    void highlightRow(int row);
    // Reads the list again from its start, on the first row.
    void refresh();
    // Reads the list again around `record`, which is highlighted (or the one after where it stood).
    void refreshAt(const StoredRecord& record);
    // Reads the list again after a change to its file: the highlighted record, as it is stored now,
    // stays highlighted where it is still listed (else the one that follows the place where it stood),
    // as far from the top of the view as it was.
    void reloadInPlace();
    // Reloads the list in place once the notices handed on now have all been told: a window that
    // follows several of them at once (a category renamed as well) reads its list once, as they
    // leave it.
    void scheduleReloadInPlace();
    // From now on each notice that touches `records` reloads the list in place (reloadedInPlace()).
    void followChanges(ChangeNotice& notice, ListedRecords records);

    void keyboardSearch(const QString& search) override;

signals:
    void insertRequested();
    void changeRequested();
    void launchRequested();
    void deleteRequested();
    void contentsDropped(const zendrel::DropContents& contents);
    void reloadedInPlace();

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
    ListHeaderView* m_header = nullptr;
    ListColumnDelegate* m_delegate = nullptr;
    int m_locatorField = -1;
    ChangeKey m_changeKey = ChangeKey::Enter;
    bool m_keepRowsScheduled = false;
    bool m_reloadScheduled = false;
};

} // namespace zendrel
