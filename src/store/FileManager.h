#pragma once

#include "database/KeyedFile.h"
#include "database/RecordEngine.h"
#include "database/StoredRows.h"
#include "platform/FileIdentity.h"
#include "store/ErrorReporter.h"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>

namespace zendrel {

class UndoHistory;
enum class CatalogueFile : quint8;

enum class Outcome
{
    Done,
    NoRecord,         // nothing found, or the end of the order
    FieldCheckFailed, // a field's value is not allowed (message already shown)
    Duplicate,        // a unique key would be duplicated
    Changed,          // another process changed the record since it was read
    Busy,             // another process held the file past the wait
    NotOpen,          // the file could not be opened, or was used before it was opened
    Cancelled,        // the user answered No
    Failed,
};

enum class InsertMode
{
    Ordinary,
    Quiet
};
enum class WriteMode
{
    Ordinary,
    Quiet
};
// Which message tells the user that another process changed the record: 6, or 7 with the hint
// that the user's own changes can be recalled.
enum class ChangedMessage
{
    Plain,
    WithRecall
};

// A record type of the data files (store/Records.h): converts to and from the engine's field order
// and takes a record as read.
template <class Record>
concept FileRecord = requires(Record r, const Record cr, const FieldValues& v, const StoredRow& row)
{
    {
        cr.toValues()
        } -> std::same_as<FieldValues>;
    r.fromValues(v);
    r.fromRow(row);
};

// Opens, creates, reads and writes one keyed-record file, keeps the display names of its keys, runs
// its field check and reports failures through the error table. One per file, shared by every
// window: each window opens it (a use count) and closes it again; the data file itself is opened at
// its first use and closed when the last window has closed it.
//
// Records go in and come out as values: a fetch takes the key's values from the record it is given and
// fills it with the record found; an insert or write-back takes the record to store; a reader in a
// key's order hands each record to the caller. The record last read or written is current().
class FileManager
{
public:
    FileManager(RecordEngine& engine, ErrorReporter& reporter, const FileLayout& layout,
                std::function<QString()> path, std::function<QString()> nameForMessages);
    ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    const FileLayout& layout() const { return m_layout; }
    // The data file's name as messages show it (%File).
    QString name() const { return m_name(); }
    QString path() const { return m_path(); }

    void open();
    void close();
    int useCount() const { return m_useCount; }
    // Opens the data file now if it is not open yet: false when it was refused (the message was shown).
    bool ensureOpen();
    bool isReadOnly() const;
    // The open file's record operations, for readers that keep their own position; null until the
    // data file is open.
    KeyedFile* file() const { return m_file.get(); }

    // Fetch by key: the key's values are taken from `record`; when found, `record` is the stored
    // record. fetch() shows message 1 when nothing is found; tryFetch() shows nothing.
    Outcome fetch(int key, FieldValues& record);
    Outcome tryFetch(int key, FieldValues& record);
    template <FileRecord Record> Outcome tryFetch(int key, Record& record)
    {
        FieldValues values = record.toValues();
        const Outcome o = tryFetch(key, values);
        if (o == Outcome::Done)
            record.fromValues(values);
        return o;
    }
    template <FileRecord Record> Outcome fetch(int key, Record& record)
    {
        const Outcome o = tryFetch(key, record);
        if (o != Outcome::Done && o != Outcome::NotOpen)
            reportReadFailure(o);
        return o;
    }
    // Adds `record`; what was stored (texts cut to their widths) is current() afterwards. Every write
    // (insert, update, moveAll, remove) is refused with message 27 while the file is marked damaged.
    Outcome insert(const FieldValues& record, InsertMode mode = InsertMode::Ordinary);
    template <FileRecord Record> Outcome insert(const Record& record, InsertMode mode = InsertMode::Ordinary)
    {
        return insert(record.toValues(), mode);
    }
    // Writes `record` over the record last read or written. `record` then holds what was stored; when
    // another process changed the record meanwhile, it holds that process's values.
    Outcome update(FieldValues& record, WriteMode mode = WriteMode::Ordinary,
                   ChangedMessage changed = ChangedMessage::Plain);
    template <FileRecord Record>
    Outcome update(Record& record, WriteMode mode = WriteMode::Ordinary,
                   ChangedMessage changed = ChangedMessage::Plain)
    {
        FieldValues values = record.toValues();
        const Outcome o = update(values, mode, changed);
        if (o == Outcome::Done || o == Outcome::Changed)
            record.fromValues(values);
        return o;
    }
    // Writes the values that `to` holds in the first `fields` components of `key` into every record
    // filed under the values that `from` holds there, in one statement and without the field check
    // (a cascade runs it once for them all); shows nothing.
    Outcome moveAll(int key, int fields, const FieldValues& from, const FieldValues& to);
    // Deletes the record last read or written; shows nothing.
    Outcome remove();
    // Deletes the record at `position`; shows nothing.
    Outcome removeAt(qint64 position);
    qint64 records();

    // Reading in a key's order: from the first record, or from the first at or after the key values
    // of `start`. Each record read is handed to the caller.
    void setOrder(int key);
    void setOrderFrom(int key, const FieldValues& start);
    template <FileRecord Record> void setOrderFrom(int key, const Record& start)
    {
        setOrderFrom(key, start.toValues());
    }
    Outcome next(FieldValues& record);
    Outcome previous(FieldValues& record);
    template <FileRecord Record> Outcome next(Record& record) { return readInto(record, true); }
    template <FileRecord Record> Outcome previous(Record& record) { return readInto(record, false); }

    // The check run on every record before it is inserted or written back; it shows its own message.
    // A change cascade runs it once for all the records it moves, on a record holding only their new
    // linking values, so a check judges no other field.
    void setFieldCheck(std::function<bool(const FieldValues&)> check) { m_fieldCheck = std::move(check); }
    bool checkFields(const FieldValues& record) const { return !m_fieldCheck || m_fieldCheck(record); }

    QString keyDescription(int key) const { return m_layout.keys[std::size_t(key)].description; }
    // The record last read or written: its position and the values it had then.
    const StoredRecord& current() const;
    // Its position alone, which needs none of its values worked out.
    qint64 currentPosition() const;
    void setCurrent(const StoredRecord& record);
    const EngineStatus& lastError() const { return m_lastError; }
    // Every record change this manager makes is told to `history`, as a change of `file`.
    void setUndoHistory(UndoHistory& history, CatalogueFile file);
    // Whether a write must not go ahead, with the reason in lastError() and its message shown: the file
    // is marked damaged (27), another file has taken its place (25), or the engine rolled back the
    // transaction the write belongs to. Every write of this manager asks; so does the undo.
    bool writeRefused();
    // Grows with every record this manager adds, writes back or deletes.
    quint64 writes() const { return m_writes; }
    MessageArgs messageArgs(const EngineStatus& status) const;
    // Shows the read failure message for an outcome of next(), previous() or fetch(): 28 when another
    // process held the file, 1 otherwise.
    void reportReadFailure(Outcome outcome);

private:
    template <FileRecord Record> Outcome readInto(Record& record, bool forward)
    {
        const Outcome o = readOne(forward);
        if (o == Outcome::Done)
            record.fromRow(m_cursor->row());
        return o;
    }
    Outcome outcomeOf(const EngineStatus& status);
    // Damage met while working on the open file: message 27 once, and the damage is marked beside
    // the file (DamageMark), so that no process writes to it until it is repaired.
    void noteDamage(const EngineStatus& status);
    Outcome readOne(bool forward);
    bool recordsChanges() const;
    void dropCursor();

    RecordEngine& m_engine;
    ErrorReporter& m_reporter;
    const FileLayout& m_layout;
    std::function<QString()> m_path;
    std::function<QString()> m_name;
    std::function<bool(const FieldValues&)> m_fieldCheck;
    std::unique_ptr<KeyedFile> m_file;
    std::unique_ptr<KeyCursor> m_cursor;
    // The record last read by next() or previous() stays in the cursor's row, and is made a
    // StoredRecord only when current() is asked for or the cursor goes: a reader that takes its
    // records straight from the row pays for no second copy of their values.
    mutable StoredRecord m_current;
    mutable bool m_currentInRow = false;
    EngineStatus m_lastError;
    int m_useCount = 0;
    quint64 m_writes = 0;
    UndoHistory* m_history = nullptr;
    CatalogueFile m_historyFile{};
    bool m_damageReported = false;
    // The damage mark, as looked at within one transaction (while it lasts, no process writes).
    quint64 m_markLookedAt = 0;
    bool m_marked = false;
    // The file as opened; another in its place takes no writes.
    std::optional<FileIdentity> m_identity;
    bool m_replaced = false;
};

} // namespace zendrel
