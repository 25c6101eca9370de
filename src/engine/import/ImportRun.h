#pragma once

#include "database/WriteBatch.h"
#include "engine/import/BrowserBookmarks.h"
#include "engine/import/CategoryAssignment.h"
#include "engine/import/ImportSource.h"
#include "engine/import/ImportSummary.h"
#include "engine/import/ImportText.h"
#include "engine/import/ImportType.h"
#include "store/FileManager.h"
#include "store/Records.h"
#include "store/UndoHistory.h"

#include <QElapsedTimer>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace zendrel {

class EngineTransaction;
class Store;

// What one import run reads and how, handed to it by the options window (from its choices) or the
// command line.
struct ImportOptions
{
    QString fileName;
    ImportType type = ImportType::Html;
    CategoryMethod categoryMethod = CategoryMethod::BestGuess;
    QString selectedCategory; // the category that CategoryMethod::Selected files every location under
};

enum class ImportResult
{
    Completed,       // the document was read to its end
    Cancelled,       // cancel() before the end; what was added stays
    NotFound,        // the document does not exist (reported); nothing was created in its place
    NotStarted,      // the document or a data file could not be opened or read (reported)
    CategoryMissing, // under "Selected Category" the category is not in Categories (message 14)
    WriteFailed,     // stopped at a write that failed (a full disk, a damaged file); what was committed
                     // before stays, and the summary counts only that
};

// The import run: reads the document that its options name through the reader of its kind (an
// ImportSource), turns what the reader finds into locations, gives each its category
// (CategoryAssignment) and keyword (the document's, else the one its address gives), and adds it
// quietly through the file manager of the locations: a location already stored is passed over. In a
// bookmark file a "<DD>" line becomes the site information of the location added just before it.
// Documents that are read whole (XBEL, JSON) come to it as the bookmarks they hold.
//
// It writes in batches by the rule of WriteBatch, each inside one transaction, so Cancel keeps what was
// added and a failure loses at most the batch in hand. Of a document read line by line nothing is held
// beyond the line in hand.
//
// A window drives it: start(), then processBatch() (one step) on its timer until it answers Done; when it
// answers NeedsCategory (method "Ask for Each URL") the window asks the user about pendingLocation() and
// hands the answer to categoryAnswered() before the next batch. cancel() from its Cancel button,
// percentDone() for its progress bar, and finish(). run() does all of it at once (not for "Ask").
class ImportRun
{
public:
    enum class Batch
    {
        More,
        NeedsCategory,
        Done
    };
    // A step reads at most so many lines (or bookmarks); it ends sooner when its time is up
    // (WriteBatch::kStepMs), inside a line if need be.
    static constexpr int kStepLines = std::numeric_limits<int>::max();

    ImportRun(Store& store, const ImportOptions& options);
    ~ImportRun();
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

    ImportType type() const { return m_type; }
    CategoryMethod method() const { return m_assignment.method(); }

    // Opens the document and the data files; false when the run cannot begin (the reason was shown),
    // and then only finish() is left to call.
    bool start();
    // Starts on bookmarks already read, in place of the document.
    bool start(BrowserReading reading);
    // Reads up to `lines` lines (or bookmarks) and stores what they hold.
    Batch processBatch(int lines = kStepLines);
    // The location the user is asked about, and the guess to show.
    const LocationRecord& pendingLocation() const { return m_pending; }
    const QString& pendingGuess() const { return m_guess; }
    // The category assignment window's answer: the category chosen, or none.
    void categoryAnswered(const std::optional<QString>& chosen);
    void cancel();
    // The share of the document's bytes read, 0 to 100.
    int percentDone() const { return m_percent; }
    ImportResult finish();
    ImportResult run();

    const ImportSummary& summary() const { return m_summary; }

private:
    enum class State
    {
        Ready,
        Reading,
        Asking,
        Read,
        Finished
    };
    bool documentIsReadable(const QString& name);
    bool openDataFiles();
    bool selectedCategoryExists();
    void beginReading(std::unique_ptr<ImportSource> source);
    void showNotice(const QString& text);
    // false when the location waits for the user's category.
    bool takeItem(const ImportItem& item);
    void describeLastAdded(const QString& siteInfo);
    bool takeLocation(const FoundLocation& found);
    bool isStored(const QString& location);
    void store();
    void storeHeld();
    void storeLocation();
    Outcome insertLocation();
    void noteRefusal(Outcome outcome, std::size_t shownBefore);
    // Ends the run at a write that failed: the batch in hand is rolled back, nothing more is read.
    void stopOnFailedWrite(const QString& cause);
    void beginBatch();
    // Writes the location waiting for its "<DD>" line, then commits.
    void endBatch();
    // Commits the batch in hand and counts what it added; after a failure, rolls it back.
    void commitBatch();
    // At the end of a step: the batch is committed when it is due, else left open for the next step.
    void endStep();
    void updatePercent();
    void closeFiles();

    Store& m_store;
    QString m_fileName;
    ImportType m_type;
    CategoryAssignment m_assignment;
    RunStep m_undoStep; // what the run adds, one step of the undo history
    State m_state = State::Ready;
    ImportResult m_result = ImportResult::Completed;
    ImportSummary m_summary;

    QString m_guess;        // the category guess for the next location
    qint64 m_lastAdded = 0; // the position of the location this run added last; 0 after a refusal
    std::optional<LocationRecord> m_held; // a bookmark-file location waiting for its "<DD>" line
    LocationRecord m_pending;
    LocationRecord m_location; // the location in hand, as it is to be added

    std::unique_ptr<ImportSource> m_source;
    WriteBatch m_batch;
    bool m_filesOpen = false;
    bool m_documentOpen = false;
    bool m_quickScanWasOn = false;
    int m_percent = 0;
    QElapsedTimer m_stepClock;
    bool m_unframed = false; // a batch was begun without a transaction: its writes went in one by one
    qint64 m_batchAdded = 0; // locations added in the batch in hand, not yet committed
    qint64 m_categoriesCommitted = 0; // categories the assignment added, as far as committed
};

} // namespace zendrel
