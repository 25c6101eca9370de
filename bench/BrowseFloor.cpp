/*
 * Times a page's query read straight through SQLite and supplies the same rows to a minimal Qt
 * table model, as baselines for the browse. Both readers get their statement from one helper that
 * prepares and binds it, then step it to the end and finalize it themselves. floorMs() keeps only
 * a time and a row count, while tableRows() copies out the shown text, which a caller hands to
 * RowsModel::setRows().
 */
#include "BrowseFloor.h"

#include "engine/locations/LocationOrder.h"
#include "store/DataDictionary.h"

#include <sqlite3.h>

#include <chrono>

namespace zendrel::bench {

namespace {

using Clock = std::chrono::steady_clock;

// The columns the browse shows, as their fields: what the bare table shows of each row.
const int kShownFields[] = {LocationField::Description, LocationField::Location, LocationField::Category,
                            LocationField::Rating, LocationField::Keyword};

// The page's query prepared and bound; null when it does not prepare.
sqlite3_stmt* prepared(sqlite3* db, const ViewCondition& statement)
{
    const QByteArray text = statement.sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        return nullptr;
    // SQLite numbers parameters from 1, so values[0] goes to parameter 1. A value that is not a
    // string is bound as a 64-bit integer.
    for (std::size_t i = 0; i < statement.values.size(); ++i) {
        const QVariant& v = statement.values[i];
        if (v.typeId() == QMetaType::QString) {
            const QByteArray utf8 = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, because utf8 is gone at the end of this
            // block, before the first step.
            sqlite3_bind_text(stmt, int(i) + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(stmt, int(i) + 1, v.toLongLong());
        }
    }
    return stmt;
}

} // namespace

double floorMs(sqlite3* db, const ViewCondition& statement, int* rows)
{
    // The clock starts before the prepare, so the time covers preparing, binding, reading and
    // finalizing.
    const Clock::time_point start = Clock::now();
    sqlite3_stmt* stmt = prepared(db, statement);
    if (!stmt)
        return -1;
    *rows = 0;
    // An integer adds its value and other types their byte length: a row of 7 and 'abc' adds 10.
    // The return value depends on the sum, so the compiler must keep the reads.
    qint64 touched = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++*rows;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            touched += sqlite3_column_type(stmt, c) == SQLITE_INTEGER ? sqlite3_column_int64(stmt, c)
                                                                      : sqlite3_column_bytes(stmt, c);
    }
    sqlite3_finalize(stmt);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return touched >= 0 ? ms : -1;
}

std::vector<QStringList> tableRows(sqlite3* db, const ViewCondition& statement)
{
    std::vector<QStringList> rows;
    // A query that does not prepare gives the same empty result as one without rows.
    sqlite3_stmt* stmt = prepared(db, statement);
    if (!stmt)
        return rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList row;
        for (int field : kShownFields)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, field + 2)));
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    return rows;
}

void RowsModel::setRows(std::vector<QStringList> rows)
{
    // The reset pair makes attached views drop their old indexes and read the row count again.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int RowsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(std::size(kShownFields));
}

QVariant RowsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    return m_rows[std::size_t(index.row())][index.column()];
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    // Sections are looked up by number, so the designed columns must begin in the order of
    // kShownFields.
    return LocationColumns::designed()[std::size_t(section)].design.header;
}

} // namespace zendrel::bench
