#pragma once

#include <QTreeView>

namespace zendrel {

class KeyedListModel;
struct StoredRecord;

// The list control of a browse over a KeyedListModel: one row per record, its columns drawn as
// designed (widths and data indents in dialog units, a border line on the right of each), a
// one-character locator on one field (typing a letter moves to the first record beginning with it,
// letter case ignored), and reading on as the list scrolls past either end of what it holds. Insert,
// Delete and Enter (or a double click) ask for the list's insert, delete and change.
class KeyedListView : public QTreeView
{
    Q_OBJECT

public:
    explicit KeyedListView(QWidget* parent);

    void setRecordModel(KeyedListModel* model, int locatorField);
    KeyedListModel* recordModel() const { return m_model; }

    // The highlighted row, -1 when the list is empty.
    int currentRow() const;
    void showRow(int row);
    // Reads the list again from the start, on the first row.
    void refresh();
    // Reads the list again around a record, which is then highlighted (or the one after where it stood).
    void refreshAt(const StoredRecord& record);

signals:
    void insertRequested();
    void changeRequested();
    void deleteRequested();

protected:
    void keyboardSearch(const QString& search) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void readEarlierAtTop(int value);

    KeyedListModel* m_model = nullptr;
    int m_locatorField = -1;
    bool m_positioning = false; // the list is being placed by the program, not scrolled by the user
};

} // namespace zendrel
