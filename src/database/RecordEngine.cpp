/*
 * Holds several data files on one SQLite connection and runs their checks, snapshots and
 * transactions there. open() goes through attach(), which makes the first file the connection's
 * main database and attaches later ones under schema names, and then prepareLayout(), which
 * checks, fills or migrates the stored layout; create() builds a file under a temporary name and
 * ends in open(). Snapshots, bulk work and transactions share that connection, so a held batch is
 * ended before another one begins, and a snapshot turns writers away. Failures are read from the
 * connection's last error, so the code takes that status before it runs a ROLLBACK or closes the
 * connection.
 */
#include "database/RecordEngine.h"

#include "database/FullTextIndex.h"
#include "database/LayoutMigration.h"
#include "database/StructureCheck.h"
#include "platform/FileIdentity.h"
#include "platform/FileLock.h"
#include "platform/TextField.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <algorithm>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>
#endif

namespace zendrel {

QString EngineStatus::errorText() const
{
    return description + QStringLiteral(" (") + QString::number(code) + QLatin1Char(')');
}

EngineStatus EngineStatus::failure(EngineResult result, int code, const QString& description)
{
    EngineStatus s;
    s.result = result;
    s.code = code;
    s.description = description;
    return s;
}

// SQLITE_ROW and SQLITE_DONE count as success too, so the result of a step can be passed as it is.
// An empty description falls back to SQLite's general text for the code.
EngineStatus EngineStatus::fromSqlite(int rc, const QString& description)
{
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW)
        return success();
    const QString text = description.isEmpty() ? QString::fromUtf8(sqlite3_errstr(rc)) : description;
    EngineResult result = EngineResult::Failed;
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff gives 5, SQLITE_BUSY. The status keeps the whole code.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        result = EngineResult::Busy;
        break;
    case SQLITE_NOTADB:
        result = EngineResult::NotADatabase;
        break;
    case SQLITE_CONSTRAINT:
        // Needs the extended code. SQLITE_CONSTRAINT_UNIQUE is 2067, and its low byte 19 is shared
        // with other broken constraints such as NOT NULL, which become Failed.
        result = rc == SQLITE_CONSTRAINT_UNIQUE ? EngineResult::Duplicate : EngineResult::Failed;
        break;
    case SQLITE_CORRUPT:
        // Met at any point, damage is damage: never the end of an order or a missing record.
        result = EngineResult::Damaged;
        break;
    default:
        break;
    }
    return failure(result, rc, text);
}

RecordEngine::RecordEngine()
{
    // SQLite hands the busy handler one pointer, to m_busy, so the queue has to be reachable from
    // there. The pointers stay good because the engine cannot be copied.
    m_busy.queue = &m_queue;
}

// SQLite calls this while a lock is held elsewhere, with a count that starts at 0 for each new
// wait; that restarts the clock. Returning 1 makes SQLite try the lock again, and returning 0
// makes the statement fail with SQLITE_BUSY.
int RecordEngine::busyHandler(void* wait, int count)
{
    auto* busy = static_cast<BusyWait*>(wait);
    if (count == 0)
        busy->clock.start();
    // With a wait of 5000 ms and 4999 ms gone, 1 ms is left and the sleep is 1 ms, not 2; at 5000
    // ms nothing is left and the wait ends.
    const qint64 left = busy->waitMs - busy->clock.elapsed();
    if (left <= 0)
        return 0;
    // Short sleeps, so that the lock is taken soon after it is let go.
    busy->queue->sleepWaiting(int(std::min<qint64>(left, 2)));
    return 1;
}

// Changes the wait in force but not m_waitMs, so that a caller can set a wait for one statement
// and then go back to the ordinary one. Before a connection is open the number is just stored, and
// attach() installs the handler.
void RecordEngine::setBusyWait(int waitMs)
{
    m_busy.waitMs = waitMs;
    if (m_connection.isOpen())
        sqlite3_busy_handler(m_connection.handle(), &RecordEngine::busyHandler, &m_busy);
}

// A transaction still open here is rolled back, so its changes are lost unless commit() ran first.
// The transaction listener is not told.
RecordEngine::~RecordEngine()
{
    if (m_connection.isOpen() && inTransaction())
        m_connection.exec(QStringLiteral("ROLLBACK"));
}

// Reads the error of the latest call on the connection, so it must be taken before another
// statement replaces it. The extended code is what lets fromSqlite() tell a duplicate key from
// other constraints.
EngineStatus RecordEngine::lastError() const
{
    return EngineStatus::fromSqlite(m_connection.lastExtendedCode(), m_connection.lastErrorText());
}

// zfold(text): the letter-case-free form of a text, as the keys fold it, for filters compiled to SQL.
static void foldFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    // The text is asked for before its byte count: this call may convert the value to UTF-8, and
    // the count must be that of the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // An SQL NULL stays NULL and does not become an empty text.
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray folded = keyFold(textFromUtf8(text, sqlite3_value_bytes(argv[0]))).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which are gone when `folded` is destroyed on
    // return.
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

// A registration holds for one connection and ends with it, so attach() repeats it whenever it
// opens the connection anew.
void registerSqlFunctions(sqlite3* db)
{
    // SQLITE_DETERMINISTIC promises that the same text gives the same result. SQLite requires that
    // of a function used in an index, so a change to the folding would leave such an index out of
    // step with its records.
    sqlite3_create_function(db, "zfold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &foldFunction,
                            nullptr, nullptr);
    FullTextIndex::registerWords(db);
}

namespace {

// The new files that a process making `absolute` left when it was killed, with their journals: each
// is locked by its maker while it is made, so one whose lock can be taken is abandoned.
void removeAbandonedNewFiles(const QString& absolute)
{
    const QFileInfo info(absolute);
    const QDir folder = info.absoluteDir();
    const QString stem = info.fileName() + QStringLiteral(".");
    const QStringList names = folder.entryList(
        {stem + QStringLiteral("*.new"), stem + QStringLiteral("*.new-journal")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        // A journal in the list is dealt with together with its file, or by the second loop when
        // it has none.
        if (!name.endsWith(QLatin1String(".new")))
            continue;
        FileLock lock;
        if (lock.tryLock(folder.filePath(name))) {
            // Both are removed while the lock is held. A file whose lock is refused is still being
            // made, and keeps its journal too.
            QFile::remove(folder.filePath(name + QStringLiteral("-journal")));
            QFile::remove(folder.filePath(name));
        }
    }
    // A journal whose file is gone rolls nothing back.
    for (const QString& name : names) {
        // "-journal" has 8 characters, so "a.dat.x1.new-journal" is looked up as "a.dat.x1.new".
        // The journal of a file still being made stays, since that file exists.
        if (name.endsWith(QLatin1String("-journal")) && !folder.exists(name.chopped(8)))
            QFile::remove(folder.filePath(name));
    }
}

} // namespace

// The path is percent-encoded because SQLite reads the result as a URI: a '#' or '?' in a file
// name would otherwise end the path, so "a#b.dat" is passed as "a%23b.dat".
static QString fileUri(const QString& path, const char* mode)
{
    QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    return uri + QStringLiteral("?mode=") + QLatin1String(mode);
}

// Makes a plain SQL name of the alias: "stock-2" becomes "f_stock_2". The prefix keeps the name
// clear of SQLite's own "main" and "temp" and of a leading digit.
static QString schemaFor(const QString& alias)
{
    QString s = QStringLiteral("f_");
    for (const QChar c : alias)
        s += c.isLetterOrNumber() ? c : QLatin1Char('_');
    return s;
}

// A file counts as writable only when the file and its folder both take writes: SQLite writes its
// journal beside the file. The permission bits are honoured also for a user whom the system would let
// write anyway, as a read-only attribute is honoured on other systems.
static bool canWrite(const QString& path)
{
    const QFileInfo info(path);
    if (!(info.permissions() & QFileDevice::WriteOwner))
        return false;
    // Opening is the real test, as permission bits alone do not tell what the system allows. The
    // file must already exist, since QFile would create a missing one in this mode; open() has
    // checked that before.
    QFile probe(path);
    if (!probe.open(QIODevice::ReadWrite))
        return false;
    probe.close();
    return QFileInfo(info.absolutePath()).isWritable();
}

// The entry goes into m_files at the very end, once SQLite has taken the file, so a failed attach
// leaves no entry behind.
EngineStatus RecordEngine::attach(const QString& alias, const QString& path, OpenMode mode)
{
    // Never "rwc": a data file comes into being only whole, through create().
    const char* modeText = mode == OpenMode::ReadOnly ? "ro" : "rw";
    const QString uri = fileUri(path, modeText);
    Attached entry;
    entry.path = QFileInfo(path).absoluteFilePath();
    entry.mode = mode;
    if (!m_connection.isOpen()) {
        const int rc = m_connection.open(uri);
        if (rc != SQLITE_OK) {
            // Taken before close(), which ends the connection and its error with it.
            const EngineStatus status = lastError();
            m_connection.close();
            return status;
        }
        m_queue.setFolder(QFileInfo(path).absolutePath());
        // The wait, the SQL functions and temp_store belong to the connection, so they are set
        // once here; the journal mode belongs to each file and is set in both branches.
        setBusyWait(m_waitMs);
        registerSqlFunctions(m_connection.handle());
        m_connection.exec(QStringLiteral("PRAGMA main.journal_mode=DELETE"));
        m_connection.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
        m_mainAlias = alias;
        entry.schema = QStringLiteral("main");
    } else {
        entry.schema = schemaFor(alias);
        // Path and name are bound as parameters, so a quote in either cannot break the statement.
        SqliteStatement stmt(m_connection.handle(), QStringLiteral("ATTACH ?1 AS ?2"));
        if (!stmt.isValid())
            return lastError();
        stmt.bindText(1, uri);
        stmt.bindText(2, entry.schema);
        if (stmt.step() != SQLITE_DONE)
            return lastError();
        m_connection.exec(QStringLiteral("PRAGMA ") + sqlIdentifier(entry.schema) +
                          QStringLiteral(".journal_mode=DELETE"));
    }
    m_files[alias] = entry;
    return EngineStatus::success();
}

// Marks the file unused and drops its entry if SQLite lets it go. The main database cannot be
// detached: with A as main and B attached, closing A leaves it idle, and closing B then detaches
// B, finds nothing in use and closes the connection with A.
void RecordEngine::detach(const QString& alias)
{
    const auto it = m_files.find(alias);
    if (it == m_files.end())
        return;
    it->second.inUse = false;
    if (alias != m_mainAlias &&
        m_connection.exec(QStringLiteral("DETACH ") + sqlIdentifier(it->second.schema)) == SQLITE_OK)
        m_files.erase(it);
    // With nothing in use, the connection is closed, so that the next file opened becomes the main one
    // (another database may be bound under the same alias meanwhile).
    const bool anyInUse =
        std::any_of(m_files.begin(), m_files.end(), [](const auto& f) { return f.second.inUse; });
    // An open transaction keeps the connection, since closing it would roll the transaction back.
    // The idle entries then stay until a later detach().
    if (!anyInUse && !inTransaction()) {
        m_connection.close();
        m_files.clear();
        m_mainAlias.clear();
    }
}

// Tries the cheap answers first: an earlier refusal, then a file already held under the alias,
// then whether the file can be reached at all. Only then does SQLite open it. A result other than
// Ok does not always mean closed, see KeysDamaged below.
EngineStatus RecordEngine::open(const QString& alias, const QString& path, const FileLayout& layout,
                                OpenMode mode)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A file refused once stays refused for the process: a later open (inside a cascade, say) must not
    // find it half registered and take it for open.
    if (const auto refused = m_refused.find(absolute); refused != m_refused.end())
        return refused->second;
    if (const auto it = m_files.find(alias); it != m_files.end()) {
        // The same file in the same mode is taken up again without another layout check, also when
        // it was closed but SQLite still holds it. Opens are not counted: one close() ends the
        // use, however many opens came before.
        if (it->second.path == absolute && it->second.mode == mode) {
            it->second.inUse = true;
            return EngineStatus::success();
        }
        if (it->second.inUse)
            return EngineStatus::failure(EngineResult::Failed, SQLITE_MISUSE,
                                         QStringLiteral("%1 is open on another file").arg(alias));
        detach(alias);
        // detach() keeps the entry when SQLite cannot let the file go, for example the main
        // database while other files are in use, so the alias is still taken.
        if (m_files.count(alias))
            return EngineStatus::failure(EngineResult::Failed, SQLITE_MISUSE,
                                         QStringLiteral("%1 is still bound to another file").arg(alias));
    }
    const QFileInfo info(absolute);
    // Asked before exists(), because a file in a folder that may not be searched looks as if it
    // were missing, and the caller would get NotFound.
    if (QFileInfo::exists(info.absolutePath()) && !mayBeRead(info.absolutePath()))
        return EngineStatus::failure(EngineResult::AccessDenied, SQLITE_CANTOPEN,
                                     QStringLiteral("Permission denied"));
    if (!info.exists())
        return EngineStatus::failure(EngineResult::NotFound, SQLITE_CANTOPEN,
                                     QStringLiteral("File not found"));
    if (!mayBeRead(absolute))
        return EngineStatus::failure(EngineResult::AccessDenied, SQLITE_CANTOPEN,
                                     QStringLiteral("Permission denied"));
    // Checked here because SQLite opens a write-protected file for reading instead of failing, and
    // the refusal would come only at the first write.
    if (mode == OpenMode::ReadWrite && !canWrite(absolute))
        return EngineStatus::failure(EngineResult::AccessDenied, SQLITE_READONLY,
                                     QStringLiteral("Access denied"));
    // A maker killed after it placed the file may have left its new name beside it.
    if (mode == OpenMode::ReadWrite)
        removeAbandonedNewFiles(absolute);
    if (EngineStatus s = attach(alias, absolute, mode); !s.ok()) {
        // Just the lasting results are remembered. Others, such as Busy, may pass, so the next
        // open tries again.
        if (s.result == EngineResult::NotADatabase || s.result == EngineResult::Damaged)
            m_refused[absolute] = s;
        return s;
    }
    const EngineStatus checked = prepareLayout(alias, layout, mode);
    // With KeysDamaged the file stays attached and in use, so that rebuildKeys() can work on it;
    // the caller still gets the status. Every other failure lets the file go.
    if (!checked.ok() && checked.result != EngineResult::KeysDamaged) {
        detach(alias);
        if (checked.result == EngineResult::NotADatabase || checked.result == EngineResult::Damaged)
            m_refused[absolute] = checked;
    }
    return checked;
}

// The two cases are tested one after the other, not as alternatives: a file found empty at first
// may, once the lock is held, turn out to have been given an older layout by another process, and
// then goes on to the migration.
EngineStatus RecordEngine::prepareLayout(const QString& alias, const FileLayout& layout, OpenMode mode)
{
    EngineStatus checked = StructureCheck::check(handle(), schema(alias), layout);
    if (checked.result == EngineResult::NoRecord) {
        // An empty database (a file of no bytes, or one with no tables) takes the layout. Another
        // process may be doing the same: look again once the write lock is held.
        if (mode == OpenMode::ReadOnly)
            return EngineStatus::failure(EngineResult::NotADatabase, SQLITE_NOTADB,
                                         QStringLiteral("Empty file opened read-only"));
        // Takes the write lock at once, so that the second look and the creation are one step to
        // other processes. Inside an open transaction BEGIN fails, and that error is returned.
        if (m_connection.exec(QStringLiteral("BEGIN IMMEDIATE")) != SQLITE_OK)
            return lastError();
        checked = StructureCheck::check(handle(), schema(alias), layout);
        if (checked.result == EngineResult::NoRecord)
            checked = StructureCheck::createLayout(handle(), schema(alias), layout);
        if (m_connection.exec(QStringLiteral("COMMIT")) != SQLITE_OK) {
            // Read before the ROLLBACK, which would replace the error.
            checked = lastError();
            m_connection.exec(QStringLiteral("ROLLBACK"));
        }
        // Checked once more after the commit, so that the answer describes the file as stored.
        if (checked.ok())
            checked = StructureCheck::check(handle(), schema(alias), layout);
    }
    if (checked.result == EngineResult::OlderLayout) {
        if (mode == OpenMode::ReadOnly)
            return EngineStatus::failure(EngineResult::NotADatabase, SQLITE_NOTADB,
                                         checked.description +
                                             QStringLiteral(", which a read-only open cannot bring forward"));
        checked = LayoutMigration::migrate(handle(), schema(alias), layout, m_waitMs);
        // The migration works on the raw connection with a wait of its own. A connection has room
        // for one busy handler, so the engine's is installed again.
        setBusyWait(m_waitMs);
        if (checked.ok())
            checked = StructureCheck::check(handle(), schema(alias), layout);
    }
    return checked;
}

namespace {

// Exists is kept apart from Failed because create() does not mind it: the file that another
// process placed first is opened instead.
enum class Placement
{
    Placed,
    Exists,
    Failed
};

// Gives the file at `from` the name `to` only where no file of that name exists, in one step that no
// other process can come between.
Placement placeWhereNoneExists(const QString& from, const QString& to, QString* error)
{
#ifdef Q_OS_WIN
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken, so no file is
    // overwritten. MOVEFILE_WRITE_THROUGH holds the return back until the move is on disk.
    if (MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(from).utf16()),
                    reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(to).utf16()), MOVEFILE_WRITE_THROUGH))
        return Placement::Placed;
    // Read at once, before another system call can change it.
    const DWORD e = GetLastError();
    if (e == ERROR_ALREADY_EXISTS || e == ERROR_FILE_EXISTS)
        return Placement::Exists;
    *error = QStringLiteral("Error %1 moving the new file into place").arg(e);
    return Placement::Failed;
#else
    // A hard link fails when the name is taken; the temporary name is removed afterwards.
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return Placement::Placed;
    // `error` is filled in for Failed alone; with Exists it is left as it was.
    if (errno == EEXIST)
        return Placement::Exists;
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return Placement::Failed;
#endif
}

} // namespace

// An existing file is not overwritten: the making is skipped and the file is opened with the usual
// layout check.
EngineStatus RecordEngine::create(const QString& alias, const QString& path, const FileLayout& layout)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!QFileInfo(QFileInfo(absolute).absolutePath()).isDir())
        return EngineStatus::failure(EngineResult::Failed, SQLITE_CANTOPEN,
                                     QStringLiteral("Folder not found"));
    removeAbandonedNewFiles(absolute);
    if (!QFileInfo::exists(absolute)) {
        // Made whole under a name of its own, so that no other process ever opens it half made; locked
        // while it is made, so that a maker killed meanwhile leaves it to be removed.
        QTemporaryFile temp(absolute + QStringLiteral(".XXXXXX.new"));
        if (!temp.open())
            return EngineStatus::failure(EngineResult::Failed, SQLITE_CANTOPEN, temp.errorString());
        // Closing keeps the file and its name. `temp` removes that name when it goes out of scope,
        // so each early return below cleans up after itself, and after a hard link only the final
        // name is left.
        temp.close();
        FileLock making;
        making.tryLock(temp.fileName());
        {
            // This block closes the connection before the file gets its final name. SQLite finds a
            // journal by the name of its database, so all must be committed first, and Windows
            // does not move a file that is held open without sharing.
            SqliteConnection db;
            if (db.open(fileUri(temp.fileName(), "rw")) != SQLITE_OK)
                return EngineStatus::fromSqlite(db.lastExtendedCode(), db.lastErrorText());
            db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
            if (EngineStatus made = StructureCheck::createLayout(db.handle(), QStringLiteral("main"), layout);
                !made.ok())
                return made;
        }
        QString error;
        if (placeWhereNoneExists(temp.fileName(), absolute, &error) == Placement::Failed)
            return EngineStatus::failure(EngineResult::Failed, SQLITE_CANTOPEN, error);
        // Placed, or another process placed its own first: either way the file is whole now.
    }
    return open(alias, absolute, layout, OpenMode::ReadWrite);
}

// Static and with its own connection, so it needs no open engine and leaves the engine's
// transactions alone.
QStringList RecordEngine::integrityProblems(const QString& path, int limit)
{
    SqliteConnection db;
    if (db.open(fileUri(path, "ro")) != SQLITE_OK)
        return {db.lastErrorText()};
    SqliteStatement stmt(db.handle(), QStringLiteral("PRAGMA integrity_check(%1)").arg(limit));
    if (!stmt.isValid())
        return {db.lastErrorText()};
    QStringList problems;
    int rc;
    // A sound file gives the single row "ok", which is left out, so an empty list means that no
    // problem was found.
    while ((rc = stmt.step()) == SQLITE_ROW)
        if (stmt.columnText(0) != QLatin1String("ok"))
            problems << stmt.columnText(0);
    // A check that breaks off is itself a problem; without this line it could return an empty list
    // and look like a sound file.
    if (rc != SQLITE_DONE)
        problems << db.lastErrorText();
    return problems;
}

// Serves a file that open() left attached with KeysDamaged. The layout is checked again
// afterwards, so Ok means that the check passes and not just that the rebuild ran.
EngineStatus RecordEngine::rebuildKeys(const QString& alias, const FileLayout& layout)
{
    if (!m_files.count(alias))
        return EngineStatus::failure(EngineResult::Failed, SQLITE_MISUSE, QStringLiteral("File not open"));
    EngineStatus s = StructureCheck::rebuildKeys(handle(), schema(alias), layout);
    if (s.ok())
        s = StructureCheck::check(handle(), schema(alias), layout);
    return s;
}

void RecordEngine::close(const QString& alias)
{
    detach(alias);
}

bool RecordEngine::isOpen(const QString& alias) const
{
    const auto it = m_files.find(alias);
    return it != m_files.end() && it->second.inUse;
}

// Answers from the entry, so it also holds for a closed file that SQLite has not let go. An
// unknown alias gives false.
bool RecordEngine::isReadOnly(const QString& alias) const
{
    const auto it = m_files.find(alias);
    return it != m_files.end() && it->second.mode == OpenMode::ReadOnly;
}

// An unknown alias gives an empty name, which is no usable schema, so ask isOpen() first where
// that can happen.
QString RecordEngine::schema(const QString& alias) const
{
    const auto it = m_files.find(alias);
    return it == m_files.end() ? QString() : it->second.schema;
}

EngineStatus RecordEngine::sendCommand(const QString& command)
{
    const qsizetype eq = command.indexOf(QLatin1Char('='));
    // "QUICKSCAN = On" gives the name "QUICKSCAN" and the value "On", and case does not matter.
    // Without a '=', eq is -1 and left(-1) is the whole command; the value is then empty, and both
    // known commands are refused.
    const QString name = command.left(eq).trimmed();
    const QString value = eq < 0 ? QString() : command.mid(eq + 1).trimmed();
    if (name.compare(QLatin1String("Recover"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        value.toInt(&ok);
        if (ok)
            return EngineStatus::success();
    } else if (name.compare(QLatin1String("QUICKSCAN"), Qt::CaseInsensitive) == 0) {
        if (value.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0 ||
            value.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0) {
            m_quickScan = value.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0;
            return EngineStatus::success();
        }
    }
    return EngineStatus::failure(EngineResult::Failed, SQLITE_MISUSE,
                                 QStringLiteral("Unknown engine command ") + command);
}

EngineStatus RecordEngine::readingInOnePass()
{
    return EngineStatus::failure(
        EngineResult::Busy, SQLITE_BUSY,
        QStringLiteral("The files are being read in one pass; try again when it has finished"));
}

// The snapshot is tested first, so that a refused write leaves a held batch untouched.
EngineStatus RecordEngine::writeAllowed()
{
    if (inSnapshot())
        return readingInOnePass();
    endHeldTransaction();
    return EngineStatus::success();
}

void RecordEngine::endHeldTransaction()
{
    // Taken first: ending the batch writes, and a write ends what is held.
    if (const std::function<void()> end = std::exchange(m_heldEnd, nullptr))
        end();
}

// Each successful call needs its endSnapshot(). A failed one leaves the count as it was and needs
// none.
EngineStatus RecordEngine::beginSnapshot()
{
    if (m_snapshots > 0) {
        ++m_snapshots;
        return EngineStatus::success();
    }
    // A held batch is no snapshot: its owner would end it while the reader goes on.
    endHeldTransaction();
    ++m_snapshots;
    m_snapshotBegun = false;
    // The snapshot is counted but m_snapshotBegun stays false, so that endSnapshot() does not
    // commit a transaction that belongs to someone else.
    if (!m_connection.isOpen() || inTransaction())
        return EngineStatus::success();
    if (m_connection.exec(QStringLiteral("BEGIN")) != SQLITE_OK) {
        --m_snapshots;
        return lastError();
    }
    m_snapshotBegun = true;
    // A deferred transaction takes each file's shared lock at its first read; take them all now, so
    // that every file is read in the state it had when the snapshot began.
    for (const auto& [alias, file] : m_files) {
        SqliteStatement touch(handle(), QStringLiteral("SELECT count(*) FROM ") + sqlIdentifier(file.schema) +
                                            QStringLiteral(".sqlite_master"));
        if (touch.step() != SQLITE_ROW) {
            // The error is read before the ROLLBACK, which lets go of the shared locks already
            // taken on the files before this one.
            const EngineStatus status = lastError();
            m_connection.exec(QStringLiteral("ROLLBACK"));
            m_snapshotBegun = false;
            --m_snapshots;
            return status;
        }
    }
    return EngineStatus::success();
}

void RecordEngine::endSnapshot()
{
    // A call too many is ignored. After two begins the count is 2: the first end makes it 1 and
    // returns, the second makes it 0 and goes on to the COMMIT.
    if (m_snapshots == 0 || --m_snapshots > 0)
        return;
    // Nothing was written, so the COMMIT just lets go of the shared locks and other processes can
    // commit again.
    if (m_snapshotBegun && inTransaction())
        m_connection.exec(QStringLiteral("COMMIT"));
    m_snapshotBegun = false;
}

void RecordEngine::beginBulkWork()
{
    // The count goes up even when no file is open, so that endBulkWork() stays paired with it.
    if (m_bulkWork++ > 0 || !m_connection.isOpen())
        return;
    for (const auto& [alias, file] : m_files) {
        SqliteStatement size(handle(), QStringLiteral("PRAGMA ") + sqlIdentifier(file.schema) +
                                           QStringLiteral(".cache_size"));
        if (size.step() != SQLITE_ROW)
            continue;
        // The old size is kept by schema for endBulkWork(). A negative cache_size is in KiB and a
        // positive one in pages: 64 * 1024 is set as -65536, which is 64 MiB for each file.
        m_cacheBeforeBulk[file.schema] = size.columnInt(0);
        m_connection.exec(QStringLiteral("PRAGMA ") + sqlIdentifier(file.schema) +
                          QStringLiteral(".cache_size = ") + QString::number(-kBulkCacheKiB));
    }
}

void RecordEngine::endBulkWork()
{
    if (m_bulkWork == 0 || --m_bulkWork > 0)
        return;
    // A connection closed meanwhile took its cache sizes with it, so there is nothing to set back.
    if (m_connection.isOpen())
        for (const auto& [schema, size] : m_cacheBeforeBulk)
            m_connection.exec(QStringLiteral("PRAGMA ") + sqlIdentifier(schema) +
                              QStringLiteral(".cache_size = ") + QString::number(size));
    m_cacheBeforeBulk.clear();
}

// The order matters: a refusal for a snapshot comes before the held batch is ended, and the batch
// is ended before the test for an open transaction, which it would otherwise fail.
EngineStatus RecordEngine::beginTransaction(int waitMs)
{
    if (!m_connection.isOpen())
        return EngineStatus::failure(EngineResult::Failed, SQLITE_MISUSE, QStringLiteral("No file is open"));
    if (inSnapshot())
        return readingInOnePass();
    endHeldTransaction();
    if (inTransaction())
        return EngineStatus::failure(EngineResult::Failed, SQLITE_MISUSE,
                                     QStringLiteral("A transaction is already framed"));
    // `waitMs` covers just the BEGIN; the ordinary wait is set back after it, whether it succeeded
    // or not.
    setBusyWait(waitMs);
    // Raised before the BEGIN, so a failed attempt uses up a number too. Numbers may have gaps,
    // but two transactions do not share one.
    ++m_transactionSerial;
    // IMMEDIATE takes the write lock now and not at the first write, so a wait for another process
    // falls here, before anything has been changed.
    const int rc = m_connection.exec(QStringLiteral("BEGIN IMMEDIATE"));
    const EngineStatus status = rc == SQLITE_OK ? EngineStatus::success() : lastError();
    setBusyWait(m_waitMs);
    m_framed = status.ok();
    return status;
}

EngineStatus RecordEngine::lostTransaction()
{
    return EngineStatus::failure(EngineResult::Failed, SQLITE_ABORT,
                                 QStringLiteral("The changes in hand were rolled back after a failed write"));
}

// With no transaction open there are two cases: none was begun here, which is a success with
// nothing to do, or one was begun and the engine rolled it back, which is a failure although no
// COMMIT ran.
EngineStatus RecordEngine::commit()
{
    if (!inTransaction()) {
        if (!m_framed)
            return EngineStatus::success();
        m_framed = false;
        if (m_ended)
            m_ended(false);
        return lostTransaction();
    }
    // Cleared before the listener is called, so that transactionLost() does not answer true from
    // inside it.
    m_framed = false;
    if (m_connection.exec(QStringLiteral("COMMIT")) != SQLITE_OK) {
        const EngineStatus status = lastError();
        // A failed COMMIT, for example on SQLITE_BUSY, can leave the transaction open. Rolling it
        // back makes the failure final and frees the locks for others.
        m_connection.exec(QStringLiteral("ROLLBACK"));
        if (m_ended)
            m_ended(false);
        return status;
    }
    if (m_ended)
        m_ended(true);
    // Comes after the COMMIT, because a waiting process can take the lock only when this one has
    // let it go.
    m_queue.letWaitersIn(kLetInMs);
    return EngineStatus::success();
}

// Can be called after a failed commit(): m_framed is then false and no transaction is open, so
// nothing happens and the listener is not told twice. When the engine had rolled back a framed
// transaction itself, the listener is told here.
void RecordEngine::rollback()
{
    const bool framed = std::exchange(m_framed, false);
    if (!inTransaction()) {
        if (framed && m_ended)
            m_ended(false);
        return;
    }
    m_connection.exec(QStringLiteral("ROLLBACK"));
    if (m_ended)
        m_ended(false);
}

// Gives -1 when the number cannot be read. A value has meaning only against an earlier one from
// the same connection, so one kept from before a close must not be compared.
qint64 RecordEngine::dataVersion(const QString& schema)
{
    SqliteStatement stmt(handle(),
                         QStringLiteral("PRAGMA ") + sqlIdentifier(schema) + QStringLiteral(".data_version"));
    return stmt.isValid() && stmt.step() == SQLITE_ROW ? stmt.columnInt(0) : -1;
}

// SQLite leaves autocommit mode at BEGIN and returns to it when the transaction ends, also when it
// rolls back by itself on an error such as a full disk. transactionLost() relies on that.
bool RecordEngine::inTransaction() const
{
    return m_connection.isOpen() && sqlite3_get_autocommit(m_connection.handle()) == 0;
}

// m_waitMs is the value that beginTransaction() and prepareLayout() go back to after a wait of
// their own; it also takes effect at once.
void RecordEngine::setWait(int waitMs)
{
    m_waitMs = waitMs;
    setBusyWait(m_waitMs);
}

} // namespace zendrel
