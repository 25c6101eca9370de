#pragma once

#include "engine/import/CategoryAssignment.h"
#include "engine/import/DocumentLines.h"
#include "engine/import/ImportSummary.h"
#include "engine/import/ImportText.h"
#include "store/FileManager.h"
#include "store/Records.h"
#include "store/UndoHistory.h"

#include <memory>
#include <optional>
#include <vector>

namespace zendrel {

class EngineTransaction;
class Store;

// The kinds of document an import reads, by the first character of the name the import window gives
// it, in capitals: "H" (HTML Document), "C" (Comma-delimited file), "A" (Any ASCII text file). With any
// other the lines are read and nothing is done with them.
enum class ImportType
{
    Html,
    CommaDelimited,
    Text,
    Unknown
};
ImportType importTypeNamed(const QString& text);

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
    NotStarted,      // the document or a data file could not be opened (reported)
    CategoryMissing, // under "Selected Category" the category is not in Categories (message 14)
};

// The import run: reads the document that its options name, line by line, turns what its reader
// finds into locations, gives each its category (CategoryAssignment) and keyword, and adds it quietly
// through the file manager of the locations: a location already stored is passed over. In a bookmark
// file a "<DD>" line becomes the site information of the location added just before it.
//
// It writes in batches, each inside one transaction, so Cancel keeps what was added and a failure
// loses at most the batch in hand. Nothing of the document is held beyond the line in hand.
//
// A window drives it: start(), then processBatch() on its timer until it answers Done; when it answers
// NeedsCategory (method "Ask for Each URL") the window asks the user about pendingLocation() and hands
// the answer to categoryAnswered() before the next batch. cancel() from its Cancel button,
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
    static constexpr int kBatchLines = 500;

    ImportRun(Store& store, const ImportOptions& options);
    ~ImportRun();
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

    ImportType type() const { return m_type; }
    CategoryMethod method() const { return m_assignment.method(); }

    // Opens the document and the data files; false when the run cannot begin (the reason was shown),
    // and then only finish() is left to call.
    bool start();
    // Reads up to `lines` lines and stores what they hold.
    Batch processBatch(int lines = kBatchLines);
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
    struct Item
    {
        enum class Kind
        {
            Guess,
            Location
        };
        Kind kind = Kind::Location;
        QString guess;
        FoundLocation found;
    };

    void readLine(const QString& line);
    void describeLastAdded(const QString& siteInfo);
    // false when the location waits for the user's category.
    bool takeLocation(const FoundLocation& found);
    bool isStored(const QString& location);
    void store();
    void storeHeld();
    void storeLocation();
    Outcome insertLocation();
    void noteRefusal(Outcome outcome, std::size_t shownBefore);
    void beginBatch();
    void endBatch();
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

    QString m_guess; // the category guess for the next location
    bool m_bookmarkFile = false;
    qint64 m_lastAdded = 0; // the position of the location this run added last; 0 after a refusal
    std::optional<LocationRecord> m_held; // a bookmark-file location waiting for its "<DD>" line
    std::vector<Item> m_items;            // what the line in hand holds, taken one at a time
    std::size_t m_nextItem = 0;
    LocationRecord m_pending;
    LocationRecord m_location; // the location in hand, as it is to be added

    std::unique_ptr<DocumentLines> m_lines;
    std::unique_ptr<EngineTransaction> m_batch;
    std::unique_ptr<BulkWork> m_bulkWork; // from start() to closeFiles()
    bool m_filesOpen = false;
    bool m_documentOpen = false;
    bool m_quickScanWasOn = false;
    int m_percent = 0;
};

} // namespace zendrel
