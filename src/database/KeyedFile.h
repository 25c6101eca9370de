#pragma once

#include "database/FieldLayout.h"
#include "database/KeyCursor.h"
#include "database/RecordEngine.h"
#include "database/StoredRows.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace zendrel {

// One record as stored: its values, its position in the file and the change counter that a write-back
// compares to find out whether another process changed the record meanwhile.
struct StoredRecord
{
    qint64 position = 0;
    qint64 change = 0;
    FieldValues values;
};

// The record operations on one open data file. Values are cut to their fields' widths on the way in.
// Lives while its file is open.
class KeyedFile
{
public:
    KeyedFile(RecordEngine& engine, const FileLayout& layout, const QString& alias);
    KeyedFile(const KeyedFile&) = delete;
    KeyedFile& operator=(const KeyedFile&) = delete;

    const FileLayout& layout() const { return m_layout; }
    RecordEngine& engine() const { return m_engine; }

    // Told of every SQLITE_CORRUPT that an operation on this file meets, before the operation returns
    // it as Damaged. Set by the file's owner, which reports the damage.
    using DamageHandler = std::function<void(const EngineStatus&)>;
    void setDamageHandler(DamageHandler handler) { m_damageHandler = std::move(handler); }
    // The engine's last error, as an operation on this file returns it.
    EngineStatus failure() const;

    EngineStatus add(const FieldValues& values, StoredRecord* stored);
    // Writes `values` over the record `original` was read from. Changed, with the record as it now
    // stands in `current` (values empty when it was deleted), when another process changed it.
    EngineStatus put(const StoredRecord& original, const FieldValues& values, StoredRecord* current);
    // Writes the values that `to` holds in the fields of the first `fields` components of `key` into
    // every record whose first `fields` key terms equal those of `from` (letter case ignored, as the
    // key compares them), in one statement; each record's change counter grows as with put().
    // `moved` receives how many records were written.
    // `before`, when given, receives the records to be moved as they were.
    EngineStatus moveAll(int key, int fields, const FieldValues& from, const FieldValues& to, qint64* moved,
                         std::vector<StoredRecord>* before = nullptr);
    // `removed`, when given, receives the record as it was.
    EngineStatus remove(qint64 position, StoredRecord* removed = nullptr);

    // Undo and redo: writes that put a record back exactly as it was, change counter included, and
    // only over the state they expect.
    // Adds `record` at its position, or at a new one when another record holds that (`record.position`
    // then says where); Duplicate when a unique key is taken.
    EngineStatus restore(StoredRecord& record);
    // Writes `target`'s values and change counter over the record at `expected`'s position while it
    // still has `expected`'s change counter; Changed, nothing written, when it has not (or is gone).
    EngineStatus rewrite(const StoredRecord& expected, const StoredRecord& target);
    // Deletes the record at `expected`'s position while it still has `expected`'s change counter
    // (Changed otherwise); `removed`, when given, receives it as it was.
    EngineStatus removeExpected(const StoredRecord& expected, StoredRecord* removed);
    EngineStatus get(qint64 position, StoredRecord* stored);
    // The first record, in the key's order, whose key components equal those of `values`.
    EngineStatus fetch(int key, const FieldValues& values, StoredRecord* stored);
    EngineStatus count(qint64* records);
    // The first unique key, in the layout's order, on which `values` equals a record other than the
    // one at `exceptPosition`; -1 when none.
    int duplicatedKey(const FieldValues& values, qint64 exceptPosition);

    // The terms by which `key` orders the record: folded texts, numbers negated where descending.
    std::vector<QVariant> keyValues(int key, const FieldValues& values) const;
    // Reads up to `limit` records in key order after (or, backwards, before) a position.
    EngineStatus readBatch(int key, bool forward, const std::vector<QVariant>* after, qint64 afterPosition,
                           int limit, StoredRows* out);

    // Bulk adds inside one transaction: from deferFullText() to catchUpFullText(), the records added
    // are left out of the full-text index, which then takes them all in one statement. FTS5 writes
    // out what it holds at every statement of a transaction, so a batch indexed a record at a time
    // costs several times the batch itself. Any other change to the file catches up first. After a
    // rollback, which puts the index's trigger back itself, the deferral is forgotten.
    EngineStatus deferFullText();
    EngineStatus catchUpFullText();

    // For views that compose their own queries over this file.
    const QString& table() const { return m_table; }
    const QString& schema() const { return m_schema; }
    const QString& selectList() const { return m_selectList; }
    bool hasShadowColumn(int field) const { return m_shadow[std::size_t(field)]; }
    StoredRecord readRow(SqliteStatement& stmt) const;

private:
    // The prepared statement of one slot, built by `sql` the first time it is needed.
    enum Slot
    {
        Insert,
        Update,
        Delete,
        DeleteReturning,
        DeleteExpected,
        Restore,
        Get,
        Count,
        FirstKeySlot
    };
    template <class BuildSql> SqliteStatement& statement(int slot, BuildSql sql)
    {
        if (std::size_t(slot) >= m_statements.size())
            m_statements.resize(std::size_t(slot) + 1);
        auto& stmt = m_statements[std::size_t(slot)];
        // A statement that failed to prepare is tried again on the next use; the caller checks isValid().
        if (!stmt || !stmt->isValid())
            stmt = std::make_unique<SqliteStatement>(m_engine.handle(), sql());
        stmt->reset();
        return *stmt;
    }
    int keySlot(int key, int variant) const { return FirstKeySlot + key * 5 + variant; }
    EngineStatus checkRanges(const FieldValues& values) const;
    void bindRecord(SqliteStatement& stmt, const FieldValues& values, int first) const;
    // One field's value, and its letter-case-free (or, for a number, negated) shadow column's.
    void bindField(SqliteStatement& stmt, int parameter, std::size_t field, const QVariant& value) const;
    void bindShadow(SqliteStatement& stmt, int parameter, std::size_t field, const QVariant& value) const;
    EngineStatus error() const { return failure(); }
    // Deletes by position, and change counter when given, handing the record deleted to `removed`.
    EngineStatus removeRow(qint64 position, const qint64* change, StoredRecord* removed);
    // The UPDATE that writes the fields in `changed` (one bit per field) and the change counter
    // ("zchange + 1", or "?" for a counter of the caller's), where rowid and zchange match.
    SqliteStatement& updateStatement(quint64 changed, bool counterGiven);
    // Writes the fields of `values` that differ from `expected`'s over the record at its position while
    // that still has its change counter, which then becomes `counter` (grows by one when null);
    // `written` says whether a record matched.
    EngineStatus updateUnchanged(const StoredRecord& expected, const FieldValues& values,
                                 const qint64* counter, bool* written);

    RecordEngine& m_engine;
    DamageHandler m_damageHandler;
    const FileLayout& m_layout;
    QString m_schema;
    QString m_table;            // "schema"."data"
    QString m_selectList;       // rowid, zchange, fields...
    std::vector<bool> m_shadow; // per field: whether it has a letter-case-free shadow column
    std::vector<std::unique_ptr<SqliteStatement>> m_statements;
    // UPDATE statements by the set of fields they write: only changed columns are written, so SQLite
    // leaves the index entries of unchanged ones alone.
    std::map<std::pair<quint64, bool>, std::unique_ptr<SqliteStatement>> m_updates;
    // moveAll()'s UPDATE statements by key and number of leading fields.
    std::map<std::pair<int, int>, std::unique_ptr<SqliteStatement>> m_moves;
    std::map<std::pair<int, int>, std::unique_ptr<SqliteStatement>> m_moveSelects; // their records before
    // While the full-text index is deferred: the last position it holds.
    std::optional<qint64> m_deferredAfter;
    quint64 m_deferredIn = 0; // the engine's transaction serial then
};

// Holds one state of every open file from its construction to its end (RecordEngine::beginSnapshot),
// for a reader that goes through a file once: a list, an export, a report.
class ReadSnapshot
{
public:
    explicit ReadSnapshot(RecordEngine& engine);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

    const EngineStatus& status() const { return m_status; }

private:
    RecordEngine& m_engine;
    EngineStatus m_status;
    bool m_held = false;
};

// Bulk work (RecordEngine::beginBulkWork) for the length of a scope.
class BulkWork
{
public:
    explicit BulkWork(RecordEngine& engine) : m_engine(engine) { m_engine.beginBulkWork(); }
    ~BulkWork() { m_engine.endBulkWork(); }
    BulkWork(const BulkWork&) = delete;
    BulkWork& operator=(const BulkWork&) = delete;

private:
    RecordEngine& m_engine;
};

// A transaction over every open file that rolls back unless committed.
class EngineTransaction
{
public:
    EngineTransaction(RecordEngine& engine, int waitMs);
    ~EngineTransaction();
    EngineTransaction(const EngineTransaction&) = delete;
    EngineTransaction& operator=(const EngineTransaction&) = delete;

    const EngineStatus& status() const { return m_status; }
    // For a batch of adds: the records added to `file` go into its full-text index together at the
    // commit (KeyedFile::deferFullText). The file stays open until the transaction ends.
    void deferFullText(KeyedFile& file);
    // Catches the deferred files' indexes up, then commits; rolls back when either fails.
    EngineStatus commit();

private:
    RecordEngine& m_engine;
    EngineStatus m_status;
    bool m_open = false;
    std::vector<KeyedFile*> m_deferred;
};

} // namespace zendrel
