#pragma once

#include "FloorDatabase.h"

#include "store/CatalogueChange.h"

#include <QString>

#include <vector>

namespace zendrel::bench {

// The floor of an undo: copies of the program's locations and categories files, made in the state
// the undo starts from (their indexes, full-text index and triggers with them), on a raw connection
// with the program's journal mode and synchronous setting, written in one transaction with the page
// cache as the program's bulk work sets it for its length.
class UndoFloor
{
public:
    // One record to delete or put back: its file, position and change counter, and for a put-back its
    // columns as bound (the fields, then the shadow columns).
    struct Record
    {
        CatalogueFile file = CatalogueFile::Locations;
        qint64 position = 0;
        qint64 change = 0;
        FloorDatabase::Row columns;
    };

    UndoFloor(const QString& locationsPath, const QString& categoriesPath);

    bool isOpen() const { return m_open; }
    QString lastError() const { return m_db.lastError(); }
    FloorDatabase& database() { return m_db; }

    // The record as the floor puts it back: its values cut to their fields, then the folds.
    Record record(CatalogueFile file, const StoredRecord& stored) const;
    // `DELETE FROM data WHERE rowid = ?` for each record, in the order given.
    bool deleteAll(const std::vector<Record>& records, int idleCacheKiB);
    // INSERT with the explicit position and change counter of each record, in the order given.
    bool insertAll(const std::vector<Record>& records, int idleCacheKiB);
    QString deleteStatement(CatalogueFile file) const;
    QString insertStatement(CatalogueFile file) const;

    // Every stored column of both files, row by row in position order, folded into one number: two
    // copies that compare equal hold the same rows.
    quint64 digest();

private:
    using Work = bool (UndoFloor::*)(const std::vector<Record>&);
    bool inOneTransaction(const std::vector<Record>& records, int idleCacheKiB, Work work);
    bool deleteRows(const std::vector<Record>& records);
    bool insertRows(const std::vector<Record>& records);

    FloorDatabase m_db;
    bool m_open = false;
};

// Every stored column of `table` on `db` (rowid first), row by row in position order, folded into
// `digest`.
quint64 tableDigest(sqlite3* db, const QString& table, quint64 digest);

} // namespace zendrel::bench
