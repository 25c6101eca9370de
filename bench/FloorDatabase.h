#pragma once

#include "database/FieldLayout.h"
#include "store/Records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace zendrel::bench {

// A prepared statement that finalizes itself; null when it did not prepare.
struct StatementFinalizer
{
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
Statement prepare(sqlite3* db, const QString& sql);

// Folds one more row number into a digest of a sequence of them, so that two reads can be compared
// for reading the same records in the same order.
quint64 orderDigest(quint64 digest, qint64 position);

// The floor beside the program's path: the same rows in a bare table with the locations file's columns
// and indexes (the same key terms and blank filters), on a connection of its own, written and read with
// plain prepared statements and values made ready before the clock starts. A second file may hold a
// bare table with the categories file's columns and indexes, attached to the same connection so that
// one transaction covers both files, as it does in the store.
class FloorDatabase
{
public:
    // One column's value as bound: UTF-8 text, or a number.
    struct Cell
    {
        QByteArray text;
        qint64 number = 0;
        bool isText = true;
    };
    using Row = std::vector<Cell>;

    // Whether the constructor and attachCategories() make the bare tables or find them there: a copy
    // of the program's own file holds them, with its indexes, full-text index and triggers.
    enum class Tables
    {
        Create,
        Existing
    };
    explicit FloorDatabase(const QString& path, Tables tables = Tables::Create);
    ~FloorDatabase();
    FloorDatabase(const FloorDatabase&) = delete;
    FloorDatabase& operator=(const FloorDatabase&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    sqlite3* handle() const { return m_db; }
    QString lastError() const;

    // The stored form of each record, column by column: values cut to their fields, then the folds.
    std::vector<Row> rows(const std::vector<LocationRecord>& records) const;
    // Inserts every row, committing after each `perTransaction` rows.
    bool insert(const std::vector<Row>& rows, std::size_t perTransaction);
    // The physical floor of a run: every row in one transaction, the full-text index filled once, with
    // the program's page cache for bulk work.
    bool insertAtOnce(const std::vector<Row>& rows);
    // The page cache of every file of the connection, as the program sets it for bulk work.
    bool setCacheKiB(int kib);

    // Attaches (making it) the file of the categories table; false when it could not be made.
    bool attachCategories(const QString& path);
    // The stored form of each category, as rows().
    std::vector<Row> categoryRows(const std::vector<CategoryRecord>& records) const;
    // Inserts the categories, then the locations, in one transaction (the categories table attached).
    bool insertTogether(const std::vector<Row>& categories, const std::vector<Row>& locations);
    // The physical floor of a whole run: begin() once, then addTogether() for each batch (the categories,
    // then the locations, left out of the full-text index), then commitIndexed(), which takes every
    // location added into the full-text index in one statement and commits. False on a failure, after
    // which the transaction has been rolled back.
    bool begin();
    bool addTogether(const std::vector<Row>& categories, const std::vector<Row>& locations);
    bool commitIndexed();
    // Reads every row in the key's order, touching each column; -1 on failure. `order` receives a
    // digest of the row numbers in the order read.
    qint64 readInOrder(int key, quint64* order);
    QString orderedSelect(int key) const;
    // Moves the rows of one category to another name and renames the category's own row (the
    // categories table attached), in one transaction, with the page cache at `cacheKiB` for its
    // length and at `idleCacheKiB` again afterwards, as the program's bulk work sets it; the
    // locations moved, -1 on failure.
    qint64 renameCategory(const QString& from, const QString& to, int cacheKiB, int idleCacheKiB);
    // The UPDATE of the locations that renameCategory() runs, and the one of the category's row.
    QString renameStatement() const;
    QString categoryRenameStatement() const;
    // A pragma's value, of the locations table's file or of another schema's.
    QString pragma(const QString& name, const QString& schema = QStringLiteral("main")) const;

private:
    // One bare table: its file's schema and layout, and its columns as bound.
    struct Table
    {
        Table(QString schema, const FileLayout& layout);
        QString schema;
        const FileLayout& layout;
        QStringList columns;      // the fields, then the shadow columns
        std::vector<int> fieldOf; // the field each column holds

        QStringList createStatements() const;
        QString insertStatement() const;
        Row row(const FieldValues& values) const;
    };

    bool exec(const char* sql);
    bool create(const Table& table);
    bool insertRows(sqlite3_stmt* stmt, const std::vector<Row>& rows, std::size_t from, std::size_t to);
    // Rows of the locations table, then their full-text entries in one statement.
    bool insertLocations(sqlite3_stmt* stmt, const std::vector<Row>& rows, std::size_t from, std::size_t to);

    sqlite3* m_db = nullptr;
    const FileLayout& m_layout;
    Table m_locations;
    Table m_categories;
    Tables m_tables;
    bool m_categoriesAttached = false;
    Statement m_categoryInsert; // from begin() to commitIndexed()
    Statement m_locationInsert;
    qint64 m_indexedBefore = 0; // the last position the full-text index held at begin()
};

} // namespace zendrel::bench
