#pragma once

#include "database/FieldLayout.h"
#include "database/Sqlite.h"
#include "platform/WriterQueue.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace zendrel {

enum class EngineResult
{
    Ok,
    NotFound,     // the data file does not exist
    AccessDenied, // the file exists but cannot be opened for writing, or is locked past the wait
    NotADatabase, // the file is not one of ours: not a database, or a foreign layout
    KeysDamaged,  // the file's keys are missing or do not match its layout
    Busy,         // another process holds a lock past the wait
    Duplicate,    // a unique key would be duplicated
    Changed,      // the record was changed (or deleted) by another process since it was read
    NoRecord,     // nothing to read: end of the order, or no record with those key values
    OlderLayout,  // the file's stored layout is of an earlier version (brought forward on open)
    Damaged,      // the engine found the file damaged (SQLITE_CORRUPT) while working on it
    Failed,       // anything else, with the engine's description
};

struct EngineStatus
{
    EngineResult result = EngineResult::Ok;
    int code = 0;        // the engine's own error number
    QString description; // the engine's own description

    bool ok() const { return result == EngineResult::Ok; }
    // "description (number)", as messages show it.
    QString errorText() const;

    static EngineStatus success() { return {}; }
    static EngineStatus failure(EngineResult result, int code, const QString& description);
    static EngineStatus fromSqlite(int rc, const QString& description);
};

enum class OpenMode
{
    ReadWrite,
    ReadOnly
};

// Registers the program's SQL functions on a connection: zfold(text), the keys' letter-case-free form.
void registerSqlFunctions(sqlite3* db);

// The keyed-record engine: every open data file is one SQLite database attached to a single
// connection, so that one transaction covers several files and commits them atomically (rollback
// journal with a super-journal; WAL would lose that). The first file opened becomes the connection's
// main database; SQLite needs a main database on disk for multi-file atomic commit.
class RecordEngine
{
public:
    RecordEngine();
    ~RecordEngine();
    RecordEngine(const RecordEngine&) = delete;
    RecordEngine& operator=(const RecordEngine&) = delete;

    // Opens the data file at `path` under `alias` and checks its stored layout. NotFound when the
    // file does not exist; AccessDenied when it exists but cannot be written and ReadWrite was asked.
    EngineStatus open(const QString& alias, const QString& path, const FileLayout& layout, OpenMode mode);
    // Creates the data file empty with the layout's table and keys, then opens it read-write. The file
    // is made whole under a temporary name and put in place only where none exists; when another
    // process made it meanwhile, that file is opened.
    EngineStatus create(const QString& alias, const QString& path, const FileLayout& layout);
    // SQLite's integrity check of a data file, on a connection of its own that only reads: the
    // problems it names, none when the file is sound. A file that SQLite cannot read at all gives
    // one problem, the reason.
    static QStringList integrityProblems(const QString& path, int limit = 10);
    // Drops and builds again every key of an open file.
    EngineStatus rebuildKeys(const QString& alias, const FileLayout& layout);
    void close(const QString& alias);
    bool isOpen(const QString& alias) const;
    bool isReadOnly(const QString& alias) const;
    // The schema name under which SQL reaches an open file.
    QString schema(const QString& alias) const;

    // Engine commands sent as text: "Recover=<n>" (reclaim locks left by a dead process; SQLite rolls
    // back a dead process's hot journal by itself, so this only checks the command) and
    // "QUICKSCAN=on|off" (read-ahead while reading in key order).
    EngineStatus sendCommand(const QString& command);
    bool quickScan() const { return m_quickScan; }

    // A transaction over every open file; waits at most `waitMs` for the other processes' locks.
    EngineStatus beginTransaction(int waitMs);
    // commit() fails when the engine ended the transaction itself after a failed write (a full disk,
    // an I/O error): what the transaction held is gone, and must not be counted as stored.
    EngineStatus commit();
    void rollback();
    bool inTransaction() const;
    // A transaction was begun and not yet ended by commit() or rollback(), but the engine has rolled
    // it back on its own: a write now would commit by itself, outside the batch it belongs to.
    bool transactionLost() const { return m_framed && !inTransaction(); }
    static EngineStatus lostTransaction();
    // SQLite's data_version of an open file's schema: it changes when another connection commits a
    // change to the file, and only then.
    qint64 dataVersion(const QString& schema);
    // A run that adds in batches may keep its batch's transaction open between two of its steps, while
    // a window's event loop runs (WriteBatch). Whatever else in this process then begins a transaction,
    // a snapshot or a write has the batch ended first, through `end` (which commits or rolls it back),
    // so that nothing else is committed or rolled back with it.
    void holdTransaction(std::function<void()> end) { m_heldEnd = std::move(end); }
    void releaseHeldTransaction() { m_heldEnd = nullptr; }
    bool transactionHeld() const { return bool(m_heldEnd); }
    void endHeldTransaction();
    // Told after each transaction ends: committed, or rolled back.
    void setTransactionEnded(std::function<void(bool committed)> listener) { m_ended = std::move(listener); }

    // One state of every open file for a reader that goes through them once: a read transaction whose
    // shared locks make another process's commit wait (within its wait) until the snapshot ends.
    // Nested snapshots share the outer one; inside a transaction the transaction is the snapshot.
    // While a snapshot is held, writes are refused (they would otherwise be held back in the read
    // transaction until it ends). Files must be open before it begins.
    EngineStatus beginSnapshot();
    void endSnapshot();
    bool inSnapshot() const { return m_snapshots > 0; }
    // The refusal of a write while a snapshot is held.
    static EngineStatus readingInOnePass();
    // Asked before every write to a file: ends a held batch first (holdTransaction), and refuses the
    // write while a snapshot is held.
    EngineStatus writeAllowed();

    // Work over many records (a bulk insert, a cascade) keeps its pages in a larger cache, so that a
    // transaction does not spill and sync mid-way. Nested calls share the outer one; the cache is as
    // before once the outermost ends.
    static constexpr int kBulkCacheKiB = 64 * 1024;
    void beginBulkWork();
    void endBulkWork();
    // Grows with every transaction begun, so that what was learnt inside one is not taken for another.
    quint64 transactionSerial() const { return m_transactionSerial; }

    // How long an ordinary read or write waits for another process's lock. While it waits, the
    // process is seen waiting (WriterQueue); after each commit, a process that waits gets its turn.
    void setWait(int waitMs);
    // The longest a commit waits for the processes that waited to take their turn.
    static constexpr int kLetInMs = 100;
    int wait() const { return m_waitMs; }

    sqlite3* handle() const { return m_connection.handle(); }
    EngineStatus lastError() const;

private:
    struct Attached
    {
        QString schema;
        QString path;
        OpenMode mode = OpenMode::ReadWrite;
        bool inUse = true; // false once closed while SQLite still holds it (the main database, or a
                           // file that cannot be detached inside a transaction)
    };
    EngineStatus attach(const QString& alias, const QString& path, OpenMode mode);
    // Checks an attached file's layout; gives an empty file the layout and brings an older one forward.
    EngineStatus prepareLayout(const QString& alias, const FileLayout& layout, OpenMode mode);
    void detach(const QString& alias);

    // The wait of the statement in hand, which SQLite's busy handler is given.
    struct BusyWait
    {
        int waitMs = 5000;
        QElapsedTimer clock;
        WriterQueue* queue = nullptr;
    };
    static int busyHandler(void* wait, int count);
    void setBusyWait(int waitMs);

    SqliteConnection m_connection;
    WriterQueue m_queue;
    BusyWait m_busy;
    std::map<QString, Attached> m_files;
    std::map<QString, EngineStatus> m_refused; // by absolute path: files whose layout was refused
    QString m_mainAlias;                       // the alias whose file is the connection's main database
    int m_waitMs = 5000;
    bool m_quickScan = false;
    int m_snapshots = 0;
    int m_bulkWork = 0;
    std::map<QString, qint64> m_cacheBeforeBulk; // schema -> its cache_size before the bulk work
    quint64 m_transactionSerial = 0;
    std::function<void(bool)> m_ended;
    std::function<void()> m_heldEnd; // ends the batch held open between a run's steps
    bool m_snapshotBegun = false;    // whether the outermost snapshot began the read transaction
    bool m_framed = false;           // between beginTransaction() and its commit() or rollback()
};

} // namespace zendrel
