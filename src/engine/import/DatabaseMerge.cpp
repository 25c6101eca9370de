/*
 * Copies locations, and on request missing categories with their fragments, from another database
 * through this one's file managers. open() connects the other files, starts a read snapshot and
 * adds categories; each step() reads on from m_lastPosition and inserts into a write batch that
 * may stay open across steps; finish() closes everything. A refused record is counted and the run
 * goes on, while a failed write fills m_failure, which rolls the batch back and ends the run.
 * While records are added, OnceMessages takes the place of the store's message service and can ask
 * for a stop.
 */
#include "engine/import/DatabaseMerge.h"

#include "database/KeyedFile.h"
#include "database/Sqlite.h"
#include "platform/FileIdentity.h"
#include "store/DataDictionary.h"
#include "store/LocationTags.h"
#include "store/Store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <deque>
#include <map>

namespace zendrel {

namespace {

// The names the other database's files go by on m_other. They also name the copies openOther()
// makes, so they must differ from one another.
const QString kLocationsAlias = QStringLiteral("ImportZENDRL");
const QString kCategoriesAlias = QStringLiteral("ImportCategories");
const QString kFragmentsAlias = QStringLiteral("ImportCatHTML");

// Reads a file's records in stored order, a batch after a position.
EngineStatus readStoredOrder(KeyedFile& file, qint64 after, int limit, std::deque<StoredRecord>* out)
{
    // Reading on by rowid lets each call use a statement of its own, with none left open between
    // batches. Records are appended to `out`, so a caller that reuses the queue must clear it
    // first.
    SqliteStatement stmt(file.engine().handle(),
                         QStringLiteral("SELECT %1 FROM %2 WHERE rowid > ? ORDER BY rowid LIMIT ?")
                             .arg(file.selectList(), file.table()));
    if (!stmt.isValid())
        return EngineStatus::fromSqlite(stmt.prepareResult(), file.engine().lastError().description);
    stmt.bindInt(1, after);
    stmt.bindInt(2, limit);
    int rc = sqlite::Row;
    while ((rc = stmt.step()) == sqlite::Row)
        out->push_back(file.readRow(stmt));
    // Anything but Done is an error, even if some records were already put into `out`.
    if (rc != sqlite::Done)
        return EngineStatus::fromSqlite(rc, file.engine().lastError().description);
    return EngineStatus::success();
}

// Whether two names reach one file (through links too).
bool isSameFile(const QString& a, const QString& b)
{
    const std::optional<FileIdentity> ia = fileIdentity(a);
    // A name without an identity matches nothing, so two files that cannot be identified do not
    // count as one.
    return ia && ia == fileIdentity(b);
}

} // namespace

// Stands in for the store's message service during the run: a refusal is shown the first time its
// kind occurs, followed by the question whether to go on without it; after that it is counted only.
class DatabaseMerge::OnceMessages : public MessageService
{
public:
    OnceMessages(MessageService& user, RefusalQuestion question) : m_user(user), m_question(question) {}

    MessageAnswer show(MessageLevel level, const QString& caption, const QString& text) override
    {
        if (level != MessageLevel::Notice)
            return m_user.show(level, caption, text);
        // A kind is the caption plus the text up to its first full stop. "Already stored. A" and
        // "Already stored. B" under one caption are the same kind, and the second is only counted.
        auto [it, first] =
            m_seen.emplace(caption + QLatin1Char('\n') + text.section(QLatin1Char('.'), 0, 0), true);
        if (!first) {
            ++notShown;
            return MessageAnswer::Ok;
        }
        // Which record was refused, so that the user can find it.
        const QString shown = record.isEmpty() ? text : text + QStringLiteral("\n\n") + record;
        if (m_question == RefusalQuestion::GoOn) {
            m_user.show(level, caption, shown);
            return MessageAnswer::Ok;
        }
        const MessageAnswer answer = m_user.show(
            MessageLevel::Question, caption,
            shown + QStringLiteral("\n\nGo on with the merge without showing this message again?"));
        // Only noted here, because the message comes up in the middle of an insert. readBatch()
        // looks at the flag once the insert has returned, and any answer but No means going on.
        if (answer == MessageAnswer::No)
            stopRequested = true;
        return MessageAnswer::Ok;
    }

    qint64 notShown = 0;
    bool stopRequested = false;
    QString record; // the record being added, as a refusal names it

private:
    MessageService& m_user;
    RefusalQuestion m_question;
    std::map<QString, bool> m_seen;
};

bool DatabaseMerge::isMergeableName(const QString& name)
{
    return name.toUpper().contains(QLatin1String("URL_L.TPS"));
}

QString DatabaseMerge::companionFile(const QString& locationsFile, const QString& kind)
{
    const QFileInfo info(locationsFile);
    QString name = info.fileName();
    // The search ignores letter case and takes the last match, and the rest of the name stays as
    // it is: "myurl_l.tps" with "URL_C" gives "myURL_C.tps".
    const qsizetype at = name.toUpper().lastIndexOf(QLatin1String("URL_L"));
    if (at < 0)
        return QString();
    name.replace(at, 5, kind);
    return info.dir().filePath(name);
}

DatabaseMerge::DatabaseMerge(Store& store, MessageService& messages, const QString& path,
                             MergeCategories categories, RefusalQuestion question)
    : m_store(store), m_path(path), m_categories(categories),
      m_once(std::make_unique<OnceMessages>(messages, question)),
      m_undoStep(store.undo(), QStringLiteral("Merge of ") + QDir::toNativeSeparators(path)),
      m_batch(store.engine(), kTransactionWaitMs)
{
}

DatabaseMerge::~DatabaseMerge()
{
    // A run that is dropped halfway ends as a cancelled one does: the batch in hand is committed
    // unless a failure was recorded. After an earlier finish() this does nothing.
    finish();
}

bool DatabaseMerge::open()
{
    const QFileInfo info(m_path);
    if (!info.exists()) {
        m_failure = QStringLiteral("%1 does not exist").arg(m_path);
        return false;
    }
    const EngineStatus s = openOther(kLocationsAlias, info.absoluteFilePath(), importedLocationsLayout());
    if (!s.ok()) {
        m_failure = QStringLiteral("%1 cannot be read: %2").arg(m_path, s.errorText());
        return false;
    }
    // The other database's categories and fragments are opened before the snapshot begins: inside it
    // a refused open could not let its file go again.
    if (m_categories == MergeCategories::AddMissing) {
        // A companion that is missing or cannot be opened does not fail the merge. addCategories()
        // asks isOpen() and does without it.
        const QString categoriesPath = companionFile(m_path, QStringLiteral("URL_C"));
        const QString fragmentsPath = companionFile(m_path, QStringLiteral("URL_H"));
        if (QFileInfo::exists(categoriesPath))
            openOther(kCategoriesAlias, categoriesPath, categoriesLayout());
        if (QFileInfo::exists(fragmentsPath))
            openOther(kFragmentsAlias, fragmentsPath, fragmentsLayout());
    }
    // One snapshot from the first record to the last; a read transaction takes no write lock. It would
    // keep this database's own adds from committing, though, when the other file is this one (the
    // window's default name): then each batch is read on its own, and only this run writes to it.
    m_readsOwnFile = isSameFile(info.absoluteFilePath(), m_store.dataFilePath(QStringLiteral("URL_L")));
    if (!m_readsOwnFile &&
        SqliteStatement(m_other.handle(), QStringLiteral("BEGIN")).step() != sqlite::Done) {
        m_failure = QStringLiteral("%1 cannot be read: %2").arg(m_path, m_other.lastError().errorText());
        return false;
    }
    m_otherLocations = std::make_unique<KeyedFile>(m_other, importedLocationsLayout(), kLocationsAlias);
    // A file of 3,970,000 bytes is taken to hold 10,000 records. The lower bound of 1 keeps
    // percent() from dividing by zero when the file is very small.
    m_estimate = std::max<qint64>(1, info.size() / kRecordBytes);
    m_store.locations().open();
    // Set before the check below, because finish() returns early without it and would leave the
    // snapshot and the files open.
    m_opened = true;
    if (!m_store.locations().fileManager().ensureOpen()) {
        m_failure = QStringLiteral("The locations of this database cannot be opened");
        finish();
        return false;
    }
    if (m_categories == MergeCategories::AddMissing) {
        // The writes made here, in step() and in finish() are each recorded under the same
        // m_undoStep, which makes the merge one step of the undo history.
        const RunStep::Scope recording(m_undoStep);
        addCategories();
    }
    return true;
}

EngineStatus DatabaseMerge::openOther(const QString& alias, const QString& path, const FileLayout& layout)
{
    const EngineStatus s = m_other.open(alias, path, layout, OpenMode::ReadOnly);
    // From here on, wherever the copy cannot be made or opened, the first status is returned, so
    // the reason shown is the one the original file gave.
    if (s.ok() || !QFileInfo(path).isFile())
        return s;
    // A file of an earlier layout cannot be brought forward where it is without writing it: a copy in a
    // folder of the run's own is, and is read in its place. A file that is not ours stays refused.
    if (!m_copies) {
        m_copies = std::make_unique<QTemporaryDir>();
        if (!m_copies->isValid())
            return s;
    }
    const QString copy = m_copies->filePath(alias + QLatin1String(".TPS"));
    if (!QFile::copy(path, copy))
        return s;
    // QFile::copy() carries the permissions over. A copy of a write-protected file could not be
    // opened for writing, which bringing it forward needs.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    m_other.close(alias); // the refused open may still hold the name
    const EngineStatus carried = m_other.open(alias, copy, layout, OpenMode::ReadWrite);
    if (!carried.ok()) {
        m_other.close(alias);
        return s;
    }
    return carried;
}

void DatabaseMerge::addCategories()
{
    // These adds run before the first write batch begins, so beginBatch() saves a summary that
    // already holds them and a later rollback does not take them out of the count.
    if (!m_other.isOpen(kCategoriesAlias))
        return;
    KeyedFile otherCategories(m_other, categoriesLayout(), kCategoriesAlias);
    std::vector<QString> added;
    FileManager& categories = m_store.categories().fileManager();
    std::deque<StoredRecord> batch;
    for (qint64 after = 0;
         readStoredOrder(otherCategories, after, kReadRecords, &batch).ok() && !batch.empty();) {
        for (const StoredRecord& r : batch) {
            // A refusal, such as for a category already stored here, shows no message and is
            // passed over. Only a failed write ends the loop.
            const Outcome o = categories.insert(r.values, InsertMode::Quiet);
            if (o == Outcome::Done) {
                ++m_summary.categoriesAdded;
                added.push_back(r.values[CategoryField::Category].toString());
            } else if (isFailedWrite(o)) {
                // open() still returns true after this. The first step() finds m_failure set,
                // reads nothing and finishes the run.
                stopAt(categories.lastError().errorText());
                return;
            }
            after = r.position;
        }
        // readStoredOrder() appends, so records left in the queue would be inserted a second time.
        batch.clear();
    }

    // Fragments are taken only for categories added just now; a category this database already had
    // keeps its own.
    if (added.empty() || !m_other.isOpen(kFragmentsAlias))
        return;
    KeyedFile otherFragments(m_other, fragmentsLayout(), kFragmentsAlias);
    m_store.fragments().open();
    FileManager& fragments = m_store.fragments().fileManager();
    // Letter case is ignored, so a fragment stored under "news" belongs to the added category
    // "News".
    const auto wasAdded = [&added](const QString& category) {
        for (const QString& a : added)
            if (a.compare(category, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    for (qint64 after = 0;
         readStoredOrder(otherFragments, after, kReadRecords, &batch).ok() && !batch.empty();) {
        for (const StoredRecord& r : batch) {
            if (!wasAdded(r.values[FragmentField::Category].toString()))
                continue;
            const Outcome o = fragments.insert(r.values, InsertMode::Quiet);
            if (o == Outcome::Done) {
                ++m_summary.fragmentsAdded;
            } else if (isFailedWrite(o)) {
                stopAt(fragments.lastError().errorText());
                break;
            }
            after = r.position;
        }
        batch.clear();
    }
    m_store.fragments().close();
}

bool DatabaseMerge::step(int records)
{
    // False before a successful open() and after the end, so a loop on step() stops in either
    // case.
    if (m_done || !m_opened)
        return false;
    bool more = false;
    {
        const RunStep::Scope recording(m_undoStep);
        more = readBatch(records);
    }
    // The step that reaches the end also finishes the run: once false is returned, the files are
    // closed and cancel() has nothing left to do.
    if (!more || m_done) {
        finish();
        return false;
    }
    return true;
}

bool DatabaseMerge::beginBatch()
{
    // Asked before begin(), which would make both cases look alike. The summary is saved only for
    // a new batch: if 500 were added when it began and it spans three steps, a rollback must
    // return to 500, not to the count at the last step.
    const bool resumed = m_batch.inHand();
    if (!m_batch.begin(m_store.locations().fileManager().file())) {
        m_failure = QStringLiteral("This database is busy: %1").arg(m_batch.status().errorText());
        return false;
    }
    if (!resumed)
        m_atBatchStart = m_summary;
    return true;
}

void DatabaseMerge::endBatch()
{
    if (!m_batch.inHand())
        return;
    // A failure recorded earlier skips the commit, so the rollback below undoes the whole batch.
    const EngineStatus s = m_failure.isEmpty() ? m_batch.commit() : EngineStatus::success();
    m_batch.rollback();
    if (m_failure.isEmpty() && s.ok())
        return;
    // The batch is rolled back: the summary counts what earlier batches stored.
    const qint64 notShown = m_summary.messagesNotShown;
    // These two describe the run and not what was stored, so they survive the return to the saved
    // summary. With 500 added at the start of the batch and 740 now, `added` goes back to 500
    // while the messages passed over stay counted.
    const bool stopped = m_summary.stopped;
    m_summary = m_atBatchStart;
    m_summary.messagesNotShown = notShown;
    m_summary.stopped = stopped;
    // After an earlier failure the empty cause changes nothing, since stopAt() keeps the first
    // one; a failed commit is recorded here as the cause.
    stopAt(s.ok() ? QString() : s.errorText());
}

// Records read from the other database kReadRecords at a time until the step is over, added in the
// batch in hand (WriteBatch), which is committed when due and held open otherwise.
bool DatabaseMerge::readBatch(int records)
{
    if (!m_failure.isEmpty() || !beginBatch())
        return false;
    // Kept so that it can be put back after the loop. The loop must be left by `break` and not by
    // `return`, or the store would go on using m_once.
    MessageService& service = m_store.reporter().messageService();
    m_store.reporter().setMessageService(*m_once);
    QElapsedTimer clock;
    clock.start();
    bool more = true;
    // The clock is looked at between reads, so a step can run over its time by up to kReadRecords
    // inserts.
    for (int read = 0;
         more && read < records && m_failure.isEmpty() && !m_done && clock.elapsed() < WriteBatch::kStepMs;) {
        std::deque<StoredRecord> batch;
        // With `records` at 1200 the reads ask for 500, 500 and 200.
        const int wanted = std::min(kReadRecords, records - read);
        if (const EngineStatus s = readStoredOrder(*m_otherLocations, m_lastPosition, wanted, &batch);
            !s.ok()) {
            m_failure = QStringLiteral("%1 cannot be read: %2").arg(m_path, s.errorText());
            break;
        }
        // Only an empty read means the end. A file of 700 records gives 500, then 200, then none.
        more = !batch.empty();
        read += int(batch.size());
        for (const StoredRecord& r : batch) {
            // Moved on before the insert, so a refused record is not read again by the next batch.
            m_lastPosition = r.position;
            ++m_summary.read;
            addLocation(r.values);
            // The records added before the stop are kept: m_failure is still empty, so endBatch()
            // below commits them.
            if (m_once->stopRequested) {
                m_summary.stopped = true;
                m_done = true;
                break;
            }
            if (!m_failure.isEmpty())
                break;
        }
    }
    m_store.reporter().setMessageService(service);
    m_summary.messagesNotShown = m_once->notShown;
    if (!more || m_done || !m_failure.isEmpty() || m_batch.due()) {
        endBatch();
        return more && m_failure.isEmpty();
    }
    // The transaction stays open after this step. The callback ends it if that has to happen
    // between steps, and opens its own Scope because the one in step() is gone by then.
    m_batch.hold([this] {
        const RunStep::Scope recording(m_undoStep);
        endBatch();
    });
    return true;
}

void DatabaseMerge::addLocation(const FieldValues& stored)
{
    // Another program may have written the other file's tags: they come in as this one keeps them.
    FieldValues values = stored;
    // The size is checked first because a record may come without a Tags field; it is then added
    // as it is.
    if (values.size() > LocationField::Tags)
        values[LocationField::Tags] = LocationTags::normalised(values[LocationField::Tags].toString());
    // Compared after the insert to tell whether this record put a message into the history, so
    // that an older one is not taken for its reason.
    const std::size_t shownBefore = m_store.reporter().history().size();
    m_once->record = QStringLiteral("Location: %1\nCategory: %2")
                         .arg(values[LocationField::Location].toString().trimmed(),
                              values[LocationField::Category].toString().trimmed());
    // Refusals of one record are counted and the run goes on. Failed, Busy and NotOpen concern the
    // write itself and end it; the list must agree with isFailedWrite().
    switch (m_store.locations().fileManager().insert(values, InsertMode::Ordinary)) {
    case Outcome::Done:
        ++m_summary.added;
        break;
    case Outcome::Duplicate:
        ++m_summary.alreadyStored;
        break;
    case Outcome::FieldCheckFailed:
        ++m_summary.missingCategory;
        break;
    case Outcome::Failed:
    case Outcome::Busy:
    case Outcome::NotOpen:
        stopAt(m_store.locations().fileManager().lastError().errorText());
        break;
    default:
        // Only the first refusal of this sort can supply the text. If it left no message,
        // firstOtherRefusal stays empty even when later ones have one.
        if (m_summary.otherRefusals++ == 0 && m_store.reporter().history().size() > shownBefore)
            m_summary.firstOtherRefusal = m_store.reporter().history().back().text;
        break;
    }
}

bool DatabaseMerge::isFailedWrite(Outcome outcome)
{
    return outcome == Outcome::Failed || outcome == Outcome::Busy || outcome == Outcome::NotOpen;
}

void DatabaseMerge::stopAt(const QString& cause)
{
    // The first cause is kept, because a later error is often only a result of it.
    if (m_failure.isEmpty())
        m_failure = QStringLiteral("The merge stopped at a write that failed: ") + cause;
    m_summary.stopped = true;
}

void DatabaseMerge::cancel()
{
    if (m_done)
        return;
    // finish() commits the batch in hand if nothing has failed, which is how a cancel keeps what
    // was added.
    m_summary.stopped = true;
    finish();
}

int DatabaseMerge::percent() const
{
    if (m_done)
        return 100;
    // Records shorter than the estimate make the count run past it: with an estimate of 200, 150
    // read gives 75 and 260 read would give 130, hence the limit.
    return int(std::min<qint64>(100, m_summary.read * 100 / m_estimate));
}

void DatabaseMerge::finish()
{
    // Both flags are needed: a stop at a message sets m_done while the files are still open, and
    // they must still be closed below.
    if (m_done && !m_opened)
        return;
    m_done = true;
    if (!m_opened)
        return;
    {
        // What a cancel keeps.
        const RunStep::Scope recording(m_undoStep);
        endBatch();
    }
    // The order matters from here. The batch ends before the locations it writes to are closed,
    // and the reader and its snapshot end before the other files are closed, since they cannot be
    // let go inside a transaction. A run on its own file began no snapshot and has none to commit.
    m_batch.end();
    m_opened = false;
    m_otherLocations.reset();
    if (!m_readsOwnFile)
        SqliteStatement(m_other.handle(), QStringLiteral("COMMIT")).step();
    m_other.close(kLocationsAlias);
    m_other.close(kCategoriesAlias);
    m_other.close(kFragmentsAlias);
    m_store.locations().close();
    // Ended last, after the final batch has been written under it.
    m_undoStep.end();
}

} // namespace zendrel
