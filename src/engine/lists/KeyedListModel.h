#pragma once

#include "engine/lists/ListLayout.h"
#include "platform/KeyedView.h"
#include "store/ErrorReporter.h"
#include "store/FileManager.h"

#include <QAbstractTableModel>

#include <deque>
#include <memory>
#include <vector>

namespace zendrel {

// The rows of a list: the records of one file in a key's order, within an optional range, read a
// page at a time as the list moves in either direction. Only the pages read are held, so a long
// file costs what the user has looked at, and a jump (a locator, the last record) reads around the
// record it lands on rather than everything before it.
//
// The file is opened through its file manager at the first read; a read that fails shows the
// file's read message (1, or 28 when another process holds the file) and keeps the rows read so far.
class KeyedListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // One column: as its window designs it (heading, width, indents), the field it shows and how
    // many characters of the field.
    struct Column
    {
        DesignedColumn design;
        int field = 0;
        int characters = 0; // 0 shows the whole value
    };

    static constexpr int kPageRows = 100;

    KeyedListModel(FileManager& file, ErrorReporter& reporter, std::vector<Column> columns,
                   QObject* parent = nullptr);
    ~KeyedListModel() override;

    FileManager& fileManager() const { return m_file; }
    std::vector<DesignedColumn> designedColumns() const;

    // The order and range take effect at the next reload.
    void setKeyOrder(int key);
    // Only the records whose `field` equals `value`, letter case ignored.
    void setRange(int field, const QString& value);

    void reload();
    void reloadAtEnd();
    // Reads around `record`, or around where it stood when it has gone; returns the row of the record,
    // else of the first one after it, else of the last row (-1 when the list is empty).
    int reloadAt(const StoredRecord& record);
    // The row of the first record, in the list's order, whose `field` begins with `prefix` (letter
    // case ignored), read into the list when it was not; -1 when there is none.
    int locate(int field, const QString& prefix);

    const StoredRecord* record(int row) const;
    // Reads the row's record afresh into the file's record buffer, so that the file manager's
    // current record is the one a form will write back or delete. NoRecord when it has gone.
    Outcome readIntoBuffer(int row);

    bool canFetchEarlier() const { return m_hasEarlier; }
    // Puts the page before the first row in front; returns how many rows it added.
    int fetchEarlier();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    // The view over the open file, made again when the file was opened anew.
    KeyedView* view();
    bool readPage(const ViewAnchor* anchor, bool forward, std::deque<StoredRecord>* out);
    int rowOf(qint64 position) const;

    FileManager& m_file;
    ErrorReporter& m_reporter;
    std::vector<Column> m_columns;
    int m_key = 0;
    int m_rangeField = -1;
    QString m_rangeValue;
    KeyedFile* m_viewFile = nullptr;
    std::unique_ptr<KeyedView> m_view;
    std::deque<StoredRecord> m_rows;
    bool m_hasEarlier = false;
    bool m_hasLater = false;
};

} // namespace zendrel
