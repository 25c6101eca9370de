#pragma once

#include "database/RecordEngine.h"
#include "database/WriteBatch.h"
#include "platform/MessageService.h"
#include "store/FileManager.h"
#include "store/UndoHistory.h"

#include <QString>

#include <QTemporaryDir>

#include <limits>
#include <memory>

namespace zendrel {

class KeyedFile;
class Store;

enum class MergeCategories
{
    Leave,     // only locations are copied: those of a category this database lacks are refused
    AddMissing // the other database's missing categories, with their fragments, are added first
};

// What the user is asked when a kind of refusal first occurs.
enum class RefusalQuestion
{
    Ask, // whether to go on without showing it again (Yes, the default) or to stop (No)
    GoOn // nothing: the refusal is shown once and the run goes on (the command line)
};

struct MergeSummary
{
    qint64 read = 0;             // locations read from the other database
    qint64 added = 0;            // of them added here
    qint64 alreadyStored = 0;    // refused as already stored
    qint64 missingCategory = 0;  // refused because this database lacks their category
    qint64 otherRefusals = 0;    // refused for another reason
    QString firstOtherRefusal;   // the first of those, as its message said it
    qint64 categoriesAdded = 0;  // with MergeCategories::AddMissing
    qint64 fragmentsAdded = 0;   // the added categories' HTML fragments
    qint64 messagesNotShown = 0; // messages passed over after the user chose to go on without them
    bool stopped = false;        // cancelled, or stopped at a message
};

// Copies the locations of another copy of the program's database into this one: each record's
// location, description, category, rating, keyword and site information, added through the
// locations' file manager with its checks. The other database is only read: opened read-only on a
// connection of its own and read as one snapshot, so nothing of it is created, changed or locked for
// writing. Each kind of refusal is shown the first time it occurs, with the choice to go on without
// showing it again (the default) or to stop; what was not shown is counted in the summary.
//
// The adds go in batches by the rule of WriteBatch, each one transaction, so a crash loses at most the
// batch in hand. Call order: open(), then step() until it returns false; cancel() between steps stops
// the run and keeps what was added.
class DatabaseMerge
{
public:
    // Records read from the other database at a time.
    static constexpr int kReadRecords = 500;
    static constexpr qint64 kRecordBytes = 397; // for the estimate of the progress bar
    static constexpr int kTransactionWaitMs = 2000;

    // The name a database's locations file must hold, in upper case, to be merged.
    static bool isMergeableName(const QString& name);
    // The file of another kind beside the locations file (`kind` "URL_C" or "URL_H").
    static QString companionFile(const QString& locationsFile, const QString& kind);

    // `messages` asks the user whether to go on; the refusals themselves are shown through the
    // store's error reporter.
    DatabaseMerge(Store& store, MessageService& messages, const QString& path, MergeCategories categories,
                  RefusalQuestion question = RefusalQuestion::Ask);
    ~DatabaseMerge();
    DatabaseMerge(const DatabaseMerge&) = delete;
    DatabaseMerge& operator=(const DatabaseMerge&) = delete;

    // Opens the other database; false when it cannot be read, with the reason in failure().
    bool open();
    const QString& failure() const { return m_failure; }
    // One step: reads until its time is up (WriteBatch::kStepMs) or `records` records were read.
    bool step(int records = std::numeric_limits<int>::max());
    void cancel();
    bool finished() const { return m_done; }
    int percent() const;
    const MergeSummary& summary() const { return m_summary; }

private:
    class OnceMessages;
    // Opens a file of the other database read-only, or a copy of it carried forward to this layout.
    EngineStatus openOther(const QString& alias, const QString& path, const FileLayout& layout);
    bool readBatch(int records);
    bool beginBatch();
    // Commits the batch in hand; after a failure, rolls it back and counts what was stored before it.
    void endBatch();
    void addLocation(const FieldValues& values);
    // A write that failed ends the run (a full disk, a damaged file): not a refusal of one record.
    static bool isFailedWrite(Outcome outcome);
    void stopAt(const QString& cause);
    void addCategories();
    void finish();

    Store& m_store;
    QString m_path;
    MergeCategories m_categories;
    // Copies of files of an earlier layout, brought forward; they outlive the engine that reads them.
    std::unique_ptr<QTemporaryDir> m_copies;
    RecordEngine m_other;
    std::unique_ptr<KeyedFile> m_otherLocations;
    std::unique_ptr<OnceMessages> m_once;
    RunStep m_undoStep;
    qint64 m_lastPosition = 0;
    qint64 m_estimate = 1;
    bool m_readsOwnFile = false;
    bool m_opened = false;
    bool m_done = false;
    QString m_failure;
    MergeSummary m_summary;
    MergeSummary m_atBatchStart; // what was stored before the batch in hand
    // Last: the batch in hand is rolled back before the files it writes are let go.
    WriteBatch m_batch;
};

} // namespace zendrel
