#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A thin RAII layer over the SQLite C API. Nothing here throws: every call returns SQLite's result
// code and the connection keeps the last error text. Code outside this folder uses the result codes
// below and never includes SQLite's own header.

namespace zendrel {

// SQLite's primary result codes that callers test for (the values are SQLite's, fixed by its ABI).
namespace sqlite {
constexpr int Ok = 0;
constexpr int Corrupt = 11;
constexpr int CantOpen = 14;
constexpr int Row = 100;
constexpr int Done = 101;
} // namespace sqlite

class SqliteConnection
{
public:
    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    enum class OpenMode
    {
        ReadWriteCreate,
        ReadWrite,
        ReadOnly
    };
    // Opens a URI file name (file:...), by default read-write and creating the file when missing.
    int open(const QString& uri, OpenMode mode = OpenMode::ReadWriteCreate);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    sqlite3* handle() const { return m_db; }

    int exec(const QString& sql);
    QString lastErrorText() const;
    int lastExtendedCode() const;
    qint64 changes() const;
    void setBusyTimeout(int milliseconds);

private:
    sqlite3* m_db = nullptr;
};

class SqliteStatement
{
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    int prepareResult() const { return m_prepareResult; }
    // The statement's SQL text, as prepared.
    QString sql() const;

    void bind(int index, const QVariant& value); // 1-based, as SQLite counts
    void bindText(int index, const QString& value);
    void bindInt(int index, qint64 value);
    void bindNull(int index);
    int step(); // SQLITE_ROW, SQLITE_DONE or an error
    void reset();

    int columnCount() const;
    QVariant column(int index) const;
    QString columnText(int index) const;
    // The column's UTF-8 bytes, valid until the next step or reset; empty for NULL.
    QByteArrayView columnUtf8(int index) const;
    qint64 columnInt(int index) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_prepareResult = sqlite::Ok;
    // The UTF-8 of each text parameter, which SQLite reads in place until the parameter is bound again
    // (rather than copying it at every bind).
    std::vector<QByteArray> m_texts;
};

// Quotes an identifier for SQL text built from our own layout names.
QString sqlIdentifier(const QString& name);
// Quotes a string literal (used only for ATTACH file names, which SQLite cannot bind in a schema name).
QString sqlLiteral(const QString& text);

} // namespace zendrel
