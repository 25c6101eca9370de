#pragma once

#include <QTreeView>

#include <initializer_list>

namespace zendrel {

class RecordListModel;

// The list of a browse or a picker, over a RecordListModel: rows are read as the list scrolls either
// way, Home and End go to the first and last record of the file, and typing a character moves the
// highlight to the first record whose locator field begins with it (letter case ignored). Enter and a
// double click choose the highlighted row; the Insert and Delete keys ask for those actions.
class RecordListView : public QTreeView
{
    Q_OBJECT

public:
    explicit RecordListView(QWidget* parent = nullptr);

    void setRecords(RecordListModel* records, int locatorField);
    // The columns' designed widths in dialog units; a column is never narrower than its heading.
    void setColumnWidths(std::initializer_list<int> dialogUnits);
    // Makes `row` the highlighted row and scrolls to it; -1 leaves nothing highlighted.
    void highlight(int row);
    // -1 when no row is highlighted.
    int highlightedRow() const;

signals:
    void chosen();
    void insertRequested();
    void deleteRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;

private:
    void readBefore();

    RecordListModel* m_records = nullptr;
    int m_locatorField = 0;
};

} // namespace zendrel
