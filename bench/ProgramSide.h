#pragma once

#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zendrel::bench {

// The program's side of the benchmark: a store in a folder of its own with the locations and categories
// files open, driven through the file and relation managers as the windows and the import drive them.
// Every step returns false when it failed and leaves the reason in failure().
class ProgramSide
{
public:
    ProgramSide(const QString& folder, MessageService& messages);
    ~ProgramSide();
    ProgramSide(const ProgramSide&) = delete;
    ProgramSide& operator=(const ProgramSide&) = delete;

    Store& store() { return m_store; }
    FileManager& locations() { return m_store.locations().fileManager(); }
    const QString& failure() const { return m_failure; }

    // Adds the categories (the locations' field check needs them) and creates the locations file.
    bool addCategories(const QStringList& names);
    // Quiet inserts, committed after each `perTransaction` records.
    bool insert(const std::vector<LocationRecord>& records, std::size_t perTransaction);
    // Quiet inserts through the bulk path that the import, the merge and the favourites loader use;
    // `commitPoints` receives the counts at which it committed.
    bool bulkInsert(const std::vector<LocationRecord>& records, std::vector<qint64>* commitPoints);
    // Reads every location in the key's order in one snapshot, as a list or an export reads; -1 on
    // failure. `order` receives a digest of the record
    // positions in the order read.
    qint64 readInOrder(int key, quint64* order);
    // Renames a category through the categories' relation manager, its locations with it.
    bool renameCategory(const QString& from, const QString& to);

    // The table name under which the program's own statements reach the locations file.
    QString locationsTable();
    qint64 countFiledUnder(const QString& category);
    // A pragma's value for the file open under `alias`.
    QString pragma(const QString& name, const QString& alias = locationsLayout().label);

private:
    bool fail(const QString& why);

    Store m_store;
    QString m_failure;
};

} // namespace zendrel::bench
