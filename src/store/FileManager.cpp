/*
 * Puts one data file behind calls that open it on first need and turn the engine's results into
 * outcomes and messages. Reads and writes start with ensureOpen(); writes then ask writeRefused(),
 * and insert() and update() run the field check too, before the KeyedFile does the work and
 * outcomeOf() keeps its status. Successful writes are counted and, while the undo history is
 * recording, noted there with the record before and after. Fetches, ordered reads, inserts and
 * write-backs share one current record, which update() and remove() act on.
 */
#include "store/FileManager.h"

#include "platform/FileIdentity.h"
#include "store/DamageMark.h"
#include "store/UndoHistory.h"

#include <algorithm>

namespace zendrel {

// The engine, the reporter and the layout are held by reference and must outlive the manager.
// Nothing is opened here.
FileManager::FileManager(RecordEngine& engine, ErrorReporter& reporter, const FileLayout& layout,
                         std::function<QString()> path, std::function<QString()> nameForMessages)
    : m_engine(engine), m_reporter(reporter), m_layout(layout), m_path(std::move(path)),
      m_name(std::move(nameForMessages))
{
}

FileManager::~FileManager()
{
    // The cursor reads through the KeyedFile, and that through the engine, so they go in this
    // order. The label is closed whatever use count is left.
    m_cursor.reset();
    m_file.reset();
    if (m_engine.isOpen(m_layout.label))
        m_engine.close(m_layout.label);
}

MessageArgs FileManager::messageArgs(const EngineStatus& status) const
{
    MessageArgs args;
    args.file = name();
    args.errorCode = status.code;
    args.errorText = status.errorText();
    return args;
}

void FileManager::open()
{
    ++m_useCount;
}

void FileManager::close()
{
    // A close() without its open() is ignored, so the count cannot fall below zero.
    if (m_useCount == 0)
        return;
    if (--m_useCount == 0) {
        dropCursor();
        m_file.reset();
        m_engine.close(m_layout.label);
    }
}

bool FileManager::isReadOnly() const
{
    return m_engine.isReadOnly(m_layout.label);
}

void FileManager::noteDamage(const EngineStatus& status)
{
    // The mark is written each time, but the message is shown once per opening of the file.
    // Storing the transaction's serial lets writeRefused() go by m_marked in the same transaction
    // without looking again.
    DamageMark::mark(path(), status.errorText());
    m_marked = true;
    m_markLookedAt = m_engine.inTransaction() ? m_engine.transactionSerial() : 0;
    if (m_damageReported)
        return;
    m_damageReported = true;
    m_reporter.report(Message::InvalidKey, messageArgs(status));
}

bool FileManager::writeRefused()
{
    // Asked at every write, ahead of the remembered answers below, because the engine can lose a
    // transaction halfway through it.
    if (m_engine.transactionLost()) {
        m_lastError = RecordEngine::lostTransaction();
        return true;
    }
    // Looked at once per transaction, and at every write outside one.
    const bool inTransaction = m_engine.inTransaction();
    // In a transaction with serial 7 the first write looks and stores 7, and later writes reuse
    // the answers; serial 8 makes the next write look again.
    if (!inTransaction || m_markLookedAt != m_engine.transactionSerial()) {
        const QString file = path();
        m_marked = DamageMark::isMarked(file);
        // Without an identity from the opening there is nothing to compare, and the file counts as
        // not replaced.
        m_replaced = m_identity && fileIdentity(file) != m_identity;
        m_markLookedAt = inTransaction ? m_engine.transactionSerial() : 0;
    }
    if (m_replaced) {
        // A repair (or another program) put another file in this one's place: what was written to the
        // file that went would be lost.
        m_lastError = EngineStatus::failure(
            EngineResult::Failed, sqlite::CantOpen,
            QStringLiteral("Another file has taken this file's place; close the windows that use it"));
        m_reporter.report(Message::RecordNotUpdated, messageArgs(m_lastError));
        return true;
    }
    if (!m_marked)
        return false;
    m_lastError = EngineStatus::failure(EngineResult::Damaged, sqlite::Corrupt,
                                        QStringLiteral("The file is damaged and must be repaired first"));
    m_reporter.report(Message::InvalidKey, messageArgs(m_lastError));
    return true;
}

bool FileManager::ensureOpen()
{
    // Both are needed: a KeyedFile whose label the engine no longer has open is replaced by
    // opening the file again.
    if (m_file && m_engine.isOpen(m_layout.label))
        return true;
    // The manager must be opened with open() before any record operation; callers turn this false
    // into Outcome::NotOpen.
    if (m_useCount == 0) {
        m_reporter.report(Message::FileUsageError, messageArgs({}));
        return false;
    }
    const QString alias = m_layout.label;
    const QString path = m_path();
    // SQLite cannot attach a file while a one-pass read holds its snapshot: the file is busy until the
    // read ends, which is no reason to end the program.
    if (m_engine.inSnapshot() && !m_engine.isOpen(alias)) {
        m_lastError = RecordEngine::readingInOnePass();
        m_reporter.report(Message::RecordHeldElsewhere, messageArgs(m_lastError));
        return false;
    }
    EngineStatus s = m_engine.open(alias, path, m_layout, OpenMode::ReadWrite);
    // A refused file gets a second try after the command. If that is refused too, the message is
    // shown and the file is opened for reading only; the status of that last attempt is what the
    // check further down judges.
    if (s.result == EngineResult::AccessDenied || s.result == EngineResult::Busy) {
        m_engine.sendCommand(QStringLiteral("Recover=10"));
        s = m_engine.open(alias, path, m_layout, OpenMode::ReadWrite);
        if (s.result == EngineResult::AccessDenied || s.result == EngineResult::Busy) {
            m_reporter.report(Message::AccessDenied, messageArgs(s));
            s = m_engine.open(alias, path, m_layout, OpenMode::ReadOnly);
        }
    } else if (s.result == EngineResult::NotFound) {
        // A missing file is created, and from here on is treated like one that was opened.
        s = m_engine.create(alias, path, m_layout);
        if (!s.ok()) {
            m_lastError = s;
            m_reporter.report(Message::FileCreationError, messageArgs(s));
            return false;
        }
    } else if (s.result == EngineResult::KeysDamaged) {
        m_reporter.report(Message::InvalidKey, messageArgs(s));
        s = m_engine.rebuildKeys(alias, m_layout);
        if (!s.ok()) {
            m_lastError = s;
            // Left open, the label could let a KeyedFile from an earlier opening pass the test at
            // the top, although the keys were not rebuilt.
            m_engine.close(alias);
            m_reporter.report(Message::KeyNotBuilt, messageArgs(s));
            return false;
        }
    }
    if (!s.ok()) {
        m_lastError = s;
        if (s.result == EngineResult::Damaged)
            DamageMark::mark(path, s.errorText());
        m_reporter.report(Message::FileAccessError, messageArgs(s));
        return false;
    }
    // A cursor from an earlier opening refers to the KeyedFile replaced on the next line, so it
    // must go first.
    dropCursor();
    m_file = std::make_unique<KeyedFile>(m_engine, m_layout, alias);
    // The handler captures this manager, which owns the KeyedFile, so it is not called after the
    // manager has gone.
    m_file->setDamageHandler([this](const EngineStatus& status) { noteDamage(status); });
    // Each opening may report damage once more, and the identity taken here is the one later
    // writes are compared with.
    m_damageReported = false;
    m_identity = fileIdentity(path);
    m_replaced = false;
    m_markLookedAt = 0;
    return true;
}

Outcome FileManager::outcomeOf(const EngineStatus& status)
{
    // Success is stored as well, so lastError() tells of the latest operation passed through here.
    // Messages are built from it before another operation replaces it.
    m_lastError = status;
    switch (status.result) {
    case EngineResult::Ok:
        return Outcome::Done;
    case EngineResult::NoRecord:
        return Outcome::NoRecord;
    case EngineResult::Duplicate:
        return Outcome::Duplicate;
    case EngineResult::Changed:
        return Outcome::Changed;
    case EngineResult::Busy:
        return Outcome::Busy;
    // Damage, refused access and the other results share one outcome; lastError() still tells them
    // apart.
    default:
        return Outcome::Failed;
    }
}

Outcome FileManager::tryFetch(int key, FieldValues& record)
{
    // `record` and the current record change only when something is found; a miss leaves both as
    // they were. After a find, update() and remove() act on the found record.
    if (!ensureOpen())
        return Outcome::NotOpen;
    StoredRecord found;
    const Outcome o = outcomeOf(m_file->fetch(key, record, &found));
    if (o == Outcome::Done) {
        setCurrent(found);
        record = found.values;
    }
    return o;
}

Outcome FileManager::fetch(int key, FieldValues& record)
{
    const Outcome o = tryFetch(key, record);
    // NotOpen is left out because ensureOpen() has already shown its message.
    if (o != Outcome::Done && o != Outcome::NotOpen)
        reportReadFailure(o);
    return o;
}

void FileManager::reportReadFailure(Outcome outcome)
{
    if (outcome == Outcome::Busy)
        m_reporter.report(Message::RecordHeldElsewhere, messageArgs(m_lastError));
    else if (outcome != Outcome::NotOpen)
        m_reporter.report(Message::RecordRetrievalError, messageArgs(m_lastError));
}

Outcome FileManager::insert(const FieldValues& values, InsertMode mode)
{
    if (!ensureOpen())
        return Outcome::NotOpen;
    if (writeRefused())
        return Outcome::Failed;
    if (!checkFields(values))
        return Outcome::FieldCheckFailed;
    StoredRecord stored;
    const Outcome o = outcomeOf(m_file->add(values, &stored));
    if (o == Outcome::Done) {
        ++m_writes;
        setCurrent(stored);
        if (recordsChanges())
            m_history->note({m_historyFile, RecordChange::Kind::Added, {}, stored});
        return o;
    }
    // Quiet silences only the messages below; those of opening, refusal and the field check have
    // been shown by now.
    if (mode == InsertMode::Quiet)
        return o;
    if (o == Outcome::Duplicate) {
        // A new record has no position of its own to pass, unlike the one in update(). When no
        // duplicated key is identified, the message names key 0.
        const int key = m_file->duplicatedKey(values, 0);
        MessageArgs args = messageArgs(m_lastError);
        args.message = keyDescription(key < 0 ? 0 : key);
        m_reporter.report(Message::DuplicateKey, args);
    } else {
        m_reporter.report(Message::RecordInsertError, messageArgs(m_lastError));
    }
    return o;
}

Outcome FileManager::update(FieldValues& record, WriteMode mode, ChangedMessage changed)
{
    if (!ensureOpen())
        return Outcome::NotOpen;
    if (writeRefused())
        return Outcome::Failed;
    if (!checkFields(record))
        return Outcome::FieldCheckFailed;
    // Both copies are needed: `record` and the current record are overwritten below, while the
    // history still wants the old state.
    const FieldValues values = record;
    StoredRecord before = current();
    // The history keeps the record as it was; one known by its position alone is read first (while
    // the write-back's change counter is the same, that is what it overwrites).
    if (recordsChanges() && before.values.size() != m_layout.fields.size()) {
        // If this read fails or finds another change counter, `before` stays without values, and
        // put() still decides whether the write goes ahead.
        StoredRecord read;
        if (m_file->get(before.position, &read).ok() && read.change == before.change)
            before.values = read.values;
    }
    StoredRecord now;
    EngineStatus s = m_file->put(before, values, &now);
    if (s.result == EngineResult::Duplicate) {
        // Said in the catalogue's terms rather than the engine's.
        const int key = m_file->duplicatedKey(values, current().position);
        s.description =
            QStringLiteral("Duplicate entry for the key %1").arg(keyDescription(key < 0 ? 0 : key));
    }
    const Outcome o = outcomeOf(s);
    if (o == Outcome::Done) {
        ++m_writes;
        setCurrent(now);
        record = now.values;
        if (recordsChanges())
            m_history->note({m_historyFile, RecordChange::Kind::Changed, std::move(before), now});
        return o;
    }
    // The other process's version becomes current, so a second update() is checked against that
    // version and no longer against the one first read. When put() hands back no values, `record`
    // and the current record stay as they were.
    if (o == Outcome::Changed && !now.values.empty()) {
        setCurrent(now);
        record = now.values;
    }
    if (mode == WriteMode::Quiet)
        return o;
    if (o == Outcome::Changed)
        m_reporter.report(changed == ChangedMessage::WithRecall ? Message::ChangedElsewhereShown
                                                                : Message::ChangedElsewhere,
                          messageArgs(m_lastError));
    else
        m_reporter.report(Message::RecordNotUpdated, messageArgs(m_lastError));
    return o;
}

Outcome FileManager::moveAll(int key, int fields, const FieldValues& from, const FieldValues& to)
{
    if (!ensureOpen())
        return Outcome::NotOpen;
    if (writeRefused())
        return Outcome::Failed;
    qint64 moved = 0;
    std::vector<StoredRecord> before;
    // The old records are collected only while the history is recording, which spares a plain
    // cascade from holding them all in memory.
    EngineStatus s = m_file->moveAll(key, fields, from, to, &moved, recordsChanges() ? &before : nullptr);
    if (s.result == EngineResult::Duplicate) {
        // Said in the catalogue's terms, as a write-back says it: the unique key the move runs into
        // holds the moved fields.
        const KeyDef& moving = m_layout.keys[std::size_t(key)];
        // Takes the first unique key that contains the first field of the moving key; its other
        // fields are not compared. If no key matches, the engine's own description stays.
        for (const KeyDef& other : m_layout.keys) {
            if (other.unique &&
                std::any_of(other.components.begin(), other.components.end(), [&](const KeyComponent& c) {
                    return c.field == moving.components.front().field;
                })) {
                s.description = QStringLiteral("Duplicate entry for the key %1").arg(other.description);
                break;
            }
        }
    }
    const Outcome o = outcomeOf(s);
    // One statement can move many records, and each counts: 25 moved records add 25.
    m_writes += quint64(moved);
    if (o == Outcome::Done && recordsChanges()) {
        const FieldValues moving = m_layout.normalised(to);
        const KeyDef& k = m_layout.keys[std::size_t(key)];
        // The new state is worked out, not read back: the change counter goes up by one and the
        // first `fields` key components take the normalised new values. With `fields` 1, a record
        // at change 4 whose first key field moves from 12 to 20 is noted at change 5 with 20
        // there, its other fields unchanged. This has to match what the engine stored, since the
        // history keeps it as the record's state.
        for (StoredRecord& was : before) {
            StoredRecord now = was;
            ++now.change;
            for (int c = 0; c < fields; ++c) {
                const std::size_t field = std::size_t(k.components[std::size_t(c)].field);
                now.values[field] = moving[field];
            }
            m_history->note({m_historyFile, RecordChange::Kind::Changed, std::move(was), std::move(now)});
        }
    }
    return o;
}

Outcome FileManager::remove()
{
    // The position is enough, so a record still in the cursor's row need not be copied out.
    return removeAt(currentPosition());
}

Outcome FileManager::removeAt(qint64 position)
{
    if (!ensureOpen())
        return Outcome::NotOpen;
    if (writeRefused())
        return Outcome::Failed;
    StoredRecord removed;
    // The deleted record's values are asked for only when the history will keep them. The current
    // record is not cleared, so current() still returns the deleted one.
    const Outcome o = outcomeOf(m_file->remove(position, recordsChanges() ? &removed : nullptr));
    if (o == Outcome::Done) {
        ++m_writes;
        if (recordsChanges())
            m_history->note({m_historyFile, RecordChange::Kind::Removed, std::move(removed), {}});
    }
    return o;
}

bool FileManager::recordsChanges() const
{
    return m_history && m_history->isRecording();
}

void FileManager::setUndoHistory(UndoHistory& history, CatalogueFile file)
{
    m_history = &history;
    m_historyFile = file;
}

qint64 FileManager::records()
{
    // A file that cannot be opened gives 0, just like an empty one, so 0 alone does not prove that
    // there are no records.
    if (!ensureOpen())
        return 0;
    qint64 n = 0;
    // Called only to keep the status in lastError(); the outcome itself is dropped.
    outcomeOf(m_file->count(&n));
    return n;
}

void FileManager::setOrder(int key)
{
    if (!ensureOpen())
        return;
    dropCursor();
    m_cursor = std::make_unique<KeyCursor>(*m_file, key);
}

void FileManager::setOrderFrom(int key, const FieldValues& start)
{
    setOrder(key);
    // setOrder() may have returned without making a cursor.
    if (m_cursor)
        m_cursor->startAt(start);
}

Outcome FileManager::readOne(bool forward)
{
    if (!ensureOpen())
        return Outcome::NotOpen;
    // Reading without a chosen order goes by key 0.
    if (!m_cursor)
        m_cursor = std::make_unique<KeyCursor>(*m_file, 0);
    const Outcome o = outcomeOf(forward ? m_cursor->next() : m_cursor->previous());
    // Only the flag is set: the values stay in the cursor's row until current() copies them or a
    // caller takes them from there.
    if (o == Outcome::Done)
        m_currentInRow = true;
    return o;
}

const StoredRecord& FileManager::current() const
{
    // The copy is made once per record read. The reference returned is to m_current, so a later
    // read or write can change what it shows; a caller that needs the old state takes a copy, as
    // update() does.
    if (m_currentInRow) {
        m_current = m_cursor->row().record();
        m_currentInRow = false;
    }
    return m_current;
}

qint64 FileManager::currentPosition() const
{
    return m_currentInRow ? m_cursor->row().position() : m_current.position;
}

void FileManager::dropCursor()
{
    current(); // the record last read outlives the cursor it was read by
    m_cursor.reset();
}

void FileManager::setCurrent(const StoredRecord& record)
{
    m_current = record;
    // With the flag left set, the next current() would overwrite this record with the cursor's
    // row.
    m_currentInRow = false;
}

Outcome FileManager::next(FieldValues& record)
{
    const Outcome o = readOne(true);
    // At the end of the order, or on a failure, `record` keeps what the caller had in it.
    if (o == Outcome::Done)
        record = m_cursor->row().values();
    return o;
}

Outcome FileManager::previous(FieldValues& record)
{
    const Outcome o = readOne(false);
    if (o == Outcome::Done)
        record = m_cursor->row().values();
    return o;
}

} // namespace zendrel
