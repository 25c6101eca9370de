#pragma once

#include "database/KeyedFile.h"
#include "database/RecordEngine.h"
#include "store/ErrorReporter.h"

#include <functional>
#include <memory>

namespace zendrel {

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

// How a file manager reaches its record buffer.
struct BufferAccess
{
    std::function<FieldValues()> read;
    std::function<void(const FieldValues&)> write;
    // A record as read, straight into the buffer.
    std::function<void(const StoredRow&)> writeRow;
};

// Opens, creates, reads and writes one keyed-record file, keeps the display names of its keys, runs
// its field check and reports failures through the error table. One per file, shared by every
// window: each window opens it (a use count) and closes it again; the data file itself is opened at
// its first use and closed when the last window has closed it.
class FileManager
{
public:
    FileManager(RecordEngine& engine, ErrorReporter& reporter, const FileLayout& layout, BufferAccess buffer,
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

    void clearBuffer();
    // Fetch by key from the key values in the buffer. fetch() shows message 1 when nothing is found;
    // tryFetch() shows nothing.
    Outcome fetch(int key);
    Outcome tryFetch(int key);
    Outcome insert(InsertMode mode = InsertMode::Ordinary);
    Outcome update(WriteMode mode = WriteMode::Ordinary, ChangedMessage changed = ChangedMessage::Plain);
    // Writes the values that `to` holds in the first `fields` components of `key` into every record
    // filed under the values that `from` holds there, in one statement and without the field check
    // (a cascade runs it once for them all); shows nothing.
    Outcome moveAll(int key, int fields, const FieldValues& from, const FieldValues& to);
    // Deletes the record last read or written; shows nothing.
    Outcome remove();
    qint64 records();

    // Reading in a key's order, through the buffer.
    void setOrder(int key);
    void setOrderFromBuffer(int key);
    Outcome next();
    Outcome previous();

    // The check run before every insert and write-back; it shows its own message. A change cascade
    // runs it once for all the records it moves, with the buffer holding only their new linking
    // values, so a check judges no other field.
    void setFieldCheck(std::function<bool()> check) { m_fieldCheck = std::move(check); }
    bool checkFields() const { return !m_fieldCheck || m_fieldCheck(); }

    QString keyDescription(int key) const { return m_layout.keys[std::size_t(key)].description; }
    // The record last read or written: its position and the values it had then.
    const StoredRecord& current() const;
    // Its position alone, which needs none of its values worked out.
    qint64 currentPosition() const;
    void setCurrent(const StoredRecord& record);
    FieldValues bufferValues() const { return m_buffer.read(); }
    void setBufferValues(const FieldValues& values) { m_buffer.write(values); }
    const EngineStatus& lastError() const { return m_lastError; }
    // Grows with every record this manager adds, writes back or deletes.
    quint64 writes() const { return m_writes; }
    MessageArgs messageArgs(const EngineStatus& status) const;
    // Shows the read failure message for an outcome of next(), previous() or fetch(): 28 when another
    // process held the file, 1 otherwise.
    void reportReadFailure(Outcome outcome);

private:
    Outcome outcomeOf(const EngineStatus& status);
    // Damage met while working on the open file: message 27 once, and the keys are rebuilt at the
    // next use outside a transaction (message 26 when that fails).
    void noteDamage(const EngineStatus& status);
    bool rebuildDamagedKeys();
    Outcome readOne(bool forward);
    void dropCursor();

    RecordEngine& m_engine;
    ErrorReporter& m_reporter;
    const FileLayout& m_layout;
    BufferAccess m_buffer;
    std::function<QString()> m_path;
    std::function<QString()> m_name;
    std::function<bool()> m_fieldCheck;
    std::unique_ptr<KeyedFile> m_file;
    std::unique_ptr<KeyCursor> m_cursor;
    // The record last read by next() or previous() stays in the cursor's row, and is made a
    // StoredRecord only when current() is asked for or the cursor goes: a reader that takes its
    // records from the buffer pays for no second copy of their values.
    mutable StoredRecord m_current;
    mutable bool m_currentInRow = false;
    EngineStatus m_lastError;
    int m_useCount = 0;
    quint64 m_writes = 0;
    bool m_damageReported = false;
    bool m_rebuildPending = false;
};

} // namespace zendrel
