/*
 * Wraps a SQLite connection and its prepared statements in owning objects, with QString and
 * QVariant on the caller's side and UTF-8 on SQLite's. A connection is opened first, its handle
 * goes to a statement's constructor, and the statement then goes through bind, step, column reads
 * and reset for each use. Failures come back as result codes, and their text must be read before
 * another call on the connection replaces it. A statement that did not compile ignores binds and
 * gives empty values, so testing the result of step is enough.
 */
#include "database/Sqlite.h"

#include "platform/TextField.h"

#include <sqlite3.h>

namespace zendrel {

static_assert(sqlite::Ok == SQLITE_OK && sqlite::Row == SQLITE_ROW && sqlite::Done == SQLITE_DONE);

SqliteConnection::~SqliteConnection()
{
    close();
}

int SqliteConnection::open(const QString& uri, OpenMode mode)
{
    close();
    // NOMUTEX drops SQLite's lock on the connection, so two threads must not use one connection at
    // the same time.
    int flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case OpenMode::ReadWriteCreate:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case OpenMode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case OpenMode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    }
    // A failed open usually still leaves a handle in m_db, which lets lastErrorText() explain the
    // failure until close() releases it. The returned code, not the handle, tells whether the open
    // succeeded.
    const int rc = sqlite3_open_v2(uri.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc == SQLITE_OK) {
        // Later calls now return extended codes, whose low byte is the primary code: 2067, a
        // unique constraint, gives 2067 & 0xff = 19.
        sqlite3_extended_result_codes(m_db, 1);
        // A double-quoted name that matches no column is an error, not a string: with a column missing,
        // SQLite would otherwise read the column's name as every row's value.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    }
    return rc;
}

void SqliteConnection::close()
{
    if (m_db) {
        // With close_v2 a connection that still has statements is freed only when the last of them
        // is finalized, so a SqliteStatement may outlive it.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

int SqliteConnection::exec(const QString& sql)
{
    return sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

QString SqliteConnection::lastErrorText() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("no database connection");
}

int SqliteConnection::lastExtendedCode() const
{
    return m_db ? sqlite3_extended_errcode(m_db) : SQLITE_MISUSE;
}

qint64 SqliteConnection::changes() const
{
    return sqlite3_changes64(m_db);
}

void SqliteConnection::setBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(m_db, milliseconds);
}

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    // No tail pointer is asked for, so only the first statement in the text is compiled.
    m_prepareResult = sqlite3_prepare_v3(db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                                         &m_stmt, nullptr);
    if (m_prepareResult != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_stmt(other.m_stmt), m_prepareResult(other.m_prepareResult), m_texts(std::move(other.m_texts))
{
    other.m_stmt = nullptr;
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    if (this != &other) {
        // The old statement goes before m_texts is replaced, because its bound parameters point
        // into those bytes.
        sqlite3_finalize(m_stmt);
        m_stmt = other.m_stmt;
        m_prepareResult = other.m_prepareResult;
        m_texts = std::move(other.m_texts);
        other.m_stmt = nullptr;
    }
    return *this;
}

QString SqliteStatement::sql() const
{
    return m_stmt ? QString::fromUtf8(sqlite3_sql(m_stmt)) : QString();
}

void SqliteStatement::bindNull(int index)
{
    if (m_stmt)
        sqlite3_bind_null(m_stmt, index);
}

// An invalid QVariant binds NULL, while a null QString inside a QVariant takes the default branch
// and binds ''.
void SqliteStatement::bind(int index, const QVariant& value)
{
    if (!m_stmt)
        return;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        bindInt(index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(m_stmt, index, value.toDouble());
        break;
    case QMetaType::UnknownType:
        sqlite3_bind_null(m_stmt, index);
        break;
    default:
        bindText(index, value.toString());
    }
}

void SqliteStatement::bindText(int index, const QString& value)
{
    if (!m_stmt)
        return;
    // Index 0 would wrap round in the subtraction below.
    if (index < 1)
        return;
    // Binding parameter 3 first makes three entries, the first two empty. Growing the vector moves
    // the arrays but not their bytes, so earlier bindings stay valid.
    if (m_texts.size() < std::size_t(index))
        m_texts.resize(std::size_t(index));
    QByteArray utf8 = value.toUtf8();
    // A null text would bind NULL; the columns hold blanks.
    sqlite3_bind_text(m_stmt, index, utf8.isNull() ? "" : utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    // Moved, the bytes stay where SQLite reads them.
    m_texts[std::size_t(index) - 1] = std::move(utf8);
}

void SqliteStatement::bindInt(int index, qint64 value)
{
    if (!m_stmt)
        return;
    sqlite3_bind_int64(m_stmt, index, value);
}

int SqliteStatement::step()
{
    // A statement that failed to prepare answers its prepare error rather than reaching SQLite.
    if (!m_stmt)
        return m_prepareResult == SQLITE_OK ? SQLITE_MISUSE : m_prepareResult;
    return sqlite3_step(m_stmt);
}

void SqliteStatement::reset()
{
    if (!m_stmt)
        return;
    // Resetting alone would keep the old bindings, so they are cleared too: a parameter not bound
    // again before the next step reads as NULL.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int SqliteStatement::columnCount() const
{
    if (!m_stmt)
        return 0;
    return sqlite3_column_count(m_stmt);
}

QVariant SqliteStatement::column(int index) const
{
    if (!m_stmt)
        return QVariant();
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, index)));
    case SQLITE_NULL:
        return QVariant();
    // Reals and blobs also come back as text, so a stored 1.5 gives "1.5".
    default:
        return QVariant(columnText(index));
    }
}

QString SqliteStatement::columnText(int index) const
{
    if (!m_stmt)
        return QString();
    // The text must be fetched before its byte count, since the fetch may convert the value and
    // change its length.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
    return text ? textFromUtf8(text, sqlite3_column_bytes(m_stmt, index)) : QString();
}

QByteArrayView SqliteStatement::columnUtf8(int index) const
{
    if (!m_stmt)
        return QByteArrayView();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
    // An empty string gives a view that is empty but not null, which is how StoredRows::append()
    // tells it from NULL.
    return text ? QByteArrayView(text, sqlite3_column_bytes(m_stmt, index)) : QByteArrayView();
}

qint64 SqliteStatement::columnInt(int index) const
{
    if (!m_stmt)
        return 0;
    return sqlite3_column_int64(m_stmt, index);
}

// Doubling the inner quotes keeps the name in one piece: a"b becomes "a""b".
QString sqlIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString sqlLiteral(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace zendrel
