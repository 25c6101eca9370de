/*
 * Imports a document's bookmarks into the store in short steps that a window can call one after
 * another. start() checks the document, opens the files and makes an ImportSource; processBatch()
 * draws items from it, and takeItem() turns them into location records that pass through store()
 * to the insert. m_state steers it all: Reading goes on, Asking waits for categoryAnswered(), Read
 * has nothing more to read, and finish() leaves Finished. Additions are counted in m_batchAdded
 * and reach the summary only when commitBatch() has them stored. A failed write ends the run
 * through stopOnFailedWrite().
 */
#include "engine/import/ImportRun.h"

#include "database/KeyedFile.h"
#include "engine/import/BookmarkListSource.h"
#include "engine/import/CommaDelimitedSource.h"
#include "engine/import/HtmlDocumentSource.h"
#include "engine/import/ReadingPlan.h"
#include "engine/import/TextDocumentSource.h"
#include "engine/import/UnreadDocumentSource.h"
#include "engine/locations/ProposedKeyword.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/LocationTags.h"
#include "store/RelationManager.h"
#include "store/Store.h"

#include <QFileInfo>

#include <utility>

namespace zendrel {

// The undo step is named after the last part of the path: "docs/links.html" gives "Import of
// links.html".
ImportRun::ImportRun(Store& store, const ImportOptions& options)
    : m_store(store), m_fileName(options.fileName), m_type(options.type),
      m_assignment(store, options.categoryMethod, options.selectedCategory),
      m_undoStep(store.undo(),
                 QStringLiteral("Import of ") + QFileInfo(options.fileName.trimmed()).fileName()),
      m_batch(store.engine(), RelationManager::kTransactionWaitMs)
{
}

// A run that is dropped without finish() still commits what is in hand and closes its files. After
// finish() no location is held, no addition is uncounted and the files are closed already.
ImportRun::~ImportRun()
{
    const RunStep::Scope recording(m_undoStep);
    endBatch();
    closeFiles();
}

void ImportRun::showNotice(const QString& text)
{
    m_store.reporter().messageService().show(MessageLevel::Notice, QStringLiteral("Import"), text);
}

// A name that is no regular file is said so, and never opened: a named pipe would wait for a writer.
bool ImportRun::documentIsReadable(const QString& name)
{
    const QFileInfo info(name);
    if (!info.exists()) {
        showNotice(QStringLiteral("File not found: ") + name);
        m_result = ImportResult::NotFound;
        return false;
    }
    // A start that fails from here on leaves this result, except for a missing category, which
    // sets its own.
    m_result = ImportResult::NotStarted;
    if (info.isDir()) {
        showNotice(name + QStringLiteral(" is a folder"));
        return false;
    }
    if (!info.isFile()) {
        showNotice(name + QStringLiteral(" is not a regular file"));
        return false;
    }
    return true;
}

bool ImportRun::openDataFiles()
{
    m_store.locations().open();
    m_store.categories().open();
    // Set before the files are known to be open, so that closeFiles() undoes both open() calls
    // even when one of them failed.
    m_filesOpen = true;
    // Both are open before the first batch's transaction, which covers the files open when it starts.
    return m_store.locations().fileManager().ensureOpen() && m_store.categories().fileManager().ensureOpen();
}

bool ImportRun::selectedCategoryExists()
{
    if (m_assignment.method() != CategoryMethod::Selected)
        return true;
    // Checked once here rather than refused with the same message for every location.
    CategoryRecord cat;
    cat.category = m_assignment.selected();
    // An empty name counts as missing without a lookup.
    if (!m_assignment.selected().isEmpty() &&
        m_store.categories().fileManager().tryFetch(CategoryKey::ByCategory, cat) == Outcome::Done)
        return true;
    // The message is worded as for a location whose category is not in the Categories file.
    MessageArgs args;
    args.file = m_store.locations().fileManager().name();
    args.field = locationsLayout().fieldLabel(LocationField::Category);
    args.message = QStringLiteral("Categories");
    m_store.reporter().report(Message::FieldNotInFile, args);
    m_result = ImportResult::CategoryMissing;
    return false;
}

// The last step of both start() functions, once nothing more can refuse the run. The engine's
// quick-scan setting is noted before it is changed, so that closeFiles() can put it back.
void ImportRun::beginReading(std::unique_ptr<ImportSource> source)
{
    m_quickScanWasOn = m_store.engine().quickScan();
    m_store.engine().sendCommand(QStringLiteral("QUICKSCAN=on"));
    m_source = std::move(source);
    m_result = ImportResult::Completed;
    m_state = State::Reading;
}

// True means that processBatch() may be called. After false, finish() is still needed: it gives
// the result and closes whatever was opened on the way.
bool ImportRun::start()
{
    // Set first, so that after a failed start processBatch() answers Done instead of reading from
    // a source that was never made.
    m_state = State::Read;
    const QString name = withoutTrailingBlanks(m_fileName);
    if (!documentIsReadable(name))
        return false;
    const ReadingPlan plan = planReading(name, m_type);
    switch (plan.way) {
    case ReadingPlan::Way::Lines:
        break;
    case ReadingPlan::Way::Refused:
        showNotice(plan.refusal);
        return false;
    case ReadingPlan::Way::Whole: {
        BrowserReading reading = readWholeDocument(name, plan.kind);
        if (!reading.failure.isEmpty()) {
            showNotice(unreadableDocument(name, plan.kind, reading.failure));
            // What was read before the fault is kept.
            if (reading.bookmarks.empty())
                return false;
        }
        return start(std::move(reading));
    }
    }
    if (!openDataFiles())
        return false;
    LineFileManager& document = m_store.asciiFile();
    if (!document.open(m_fileName, LineFileManager::Access::Read)) {
        MessageArgs args;
        args.file = name;
        args.errorText = document.errorString();
        m_store.reporter().report(Message::FileLoadError, args);
        return false;
    }
    // Set only after the open succeeded, as closeFiles() closes the document by this flag.
    m_documentOpen = true;
    if (!selectedCategoryExists())
        return false;
    std::unique_ptr<ImportSource> source;
    // Goes by what the plan settled on, not by m_type.
    switch (plan.lines) {
    case ImportType::Html:
        source = std::make_unique<HtmlDocumentSource>(document);
        break;
    case ImportType::CommaDelimited:
        source = std::make_unique<CommaDelimitedSource>(document);
        break;
    case ImportType::Text:
        source = std::make_unique<TextDocumentSource>(document);
        break;
    default:
        source = std::make_unique<UnreadDocumentSource>(document);
        break;
    }
    beginReading(std::move(source));
    return true;
}

// Takes bookmarks that are already in memory, so no document is checked or opened here. The data
// files and the selected category are still needed.
bool ImportRun::start(BrowserReading reading)
{
    m_state = State::Read;
    m_result = ImportResult::NotStarted;
    if (!openDataFiles() || !selectedCategoryExists())
        return false;
    beginReading(std::make_unique<BookmarkListSource>(std::move(reading)));
    return true;
}

// Reads up to `lines` pieces, or until the step's time is up. The items of a piece are drawn
// before the next piece is read; items left when time runs out are drawn by the next call.
// NeedsCategory asks the caller for categoryAnswered() before reading can go on.
ImportRun::Batch ImportRun::processBatch(int lines)
{
    const RunStep::Scope recording(m_undoStep);
    if (m_state == State::Asking)
        return Batch::NeedsCategory;
    if (m_state != State::Reading)
        return Batch::Done;
    beginBatch();
    int read = 0;
    for (;;) {
        ImportItem item;
        // The clock is tested before the item is drawn. The other way round, an item drawn just as
        // time ran out would be lost.
        if (m_stepClock.elapsed() < WriteBatch::kStepMs && m_source->nextItem(&item)) {
            // Only a location that needs a category gives false. The batch is ended first, so that
            // no transaction stays open while somebody makes up their mind.
            if (!takeItem(item)) {
                endBatch();
                m_state = State::Asking;
                updatePercent();
                return Batch::NeedsCategory;
            }
            // A failed write does not show in takeItem()'s result, only in the state.
            if (m_state != State::Reading)
                break;
            continue;
        }
        if (read == lines || m_stepClock.elapsed() >= WriteBatch::kStepMs)
            break;
        if (!m_source->nextPiece()) {
            // The last location may still be waiting for a description that will not come;
            // endBatch() stores it.
            endBatch();
            m_state = State::Read;
            m_percent = 100;
            return Batch::Done;
        }
        ++read;
        ++m_summary.lines;
    }
    // Reached after a write failed in the loop: endBatch() rolls the open transaction back.
    if (m_state != State::Reading) {
        endBatch();
        return Batch::Done;
    }
    // If a commit fails in here this call still answers More; the state is then Read, and the next
    // call answers Done.
    endStep();
    updatePercent();
    return Batch::More;
}

bool ImportRun::takeItem(const ImportItem& item)
{
    switch (item.kind) {
    case ImportItem::Kind::Guess:
        // The guess holds for the locations after it until another one replaces it.
        m_guess = item.text;
        return true;
    case ImportItem::Kind::Description:
        // A held location takes the description before it is written. One already written, as
        // happens when a batch ended in between, is changed in the file. With m_lastAdded at 0 the
        // location before was not added, so its description is dropped.
        if (m_held)
            m_held->siteInfo = item.text;
        else if (m_lastAdded != 0)
            describeLastAdded(item.text);
        return true;
    case ImportItem::Kind::Location:
        break;
    }
    return takeLocation(item.found);
}

void ImportRun::describeLastAdded(const QString& siteInfo)
{
    FileManager& locations = m_store.locations().fileManager();
    // The file manager may have moved to another record since the insert. Without fetching the
    // right one, the update would describe the wrong location.
    if (locations.current().position != m_lastAdded) {
        StoredRecord stored;
        if (!locations.file()->get(m_lastAdded, &stored).ok())
            return;
        locations.setCurrent(stored);
    }
    LocationRecord described;
    described.fromValues(locations.current().values);
    described.siteInfo = siteInfo;
    // Only a write that could not be made stops the run. If the update is refused for another
    // reason, the location stays without its site information.
    if (const Outcome o = locations.update(described, WriteMode::Ordinary);
        o == Outcome::Failed || o == Outcome::Busy || o == Outcome::NotOpen)
        stopOnFailedWrite(locations.lastError().errorText());
}

bool ImportRun::takeLocation(const FoundLocation& found)
{
    // Passed over before a category is given: a blank address, or a place in a document.
    if (found.location.isEmpty() || found.location.startsWith(QLatin1Char('#')))
        return true;
    LocationRecord& url = m_location;
    // The record is used again for each location, so fields the new one does not set must not keep
    // the last one's values.
    url.clear();
    url.location = found.location;
    url.description = found.description;
    url.siteInfo = found.siteInfo;
    url.rating = found.rating;
    // A keyword the document gave is kept as given; otherwise the address gives one below.
    url.keyword = found.keyword.trimmed();
    if (!found.tags.isEmpty())
        url.tags = LocationTags::joined(found.tags);
    if (m_assignment.method() == CategoryMethod::Ask) {
        // Nobody is asked about a location that would then be passed over.
        if (isStored(url.location)) {
            ++m_summary.alreadyStored;
            // Otherwise a description that follows would go to the location added before this one.
            m_lastAdded = 0;
            return true;
        }
        // Kept apart from m_location, because ending the batch before the question may store a
        // held location, and that overwrites m_location.
        m_pending = url;
        return false;
    }
    url.category = m_assignment.assign(m_guess);
    // Returns true although nothing was stored: false would make processBatch() ask for a
    // category.
    if (m_assignment.writeFailed()) {
        stopOnFailedWrite(m_store.categories().fileManager().lastError().errorText());
        return true;
    }
    if (url.keyword.isEmpty())
        url.keyword = proposedKeyword(url.location);
    store();
    return true;
}

// Looks the address up by its key alone. A read that fails counts as not stored, which leaves the
// decision to the insert.
bool ImportRun::isStored(const QString& location)
{
    LocationRecord probe;
    probe.location = location;
    StoredRecord found;
    return m_store.locations()
        .fileManager()
        .file()
        ->fetch(LocationKey::ByLocation, probe.toValues(), &found)
        .ok();
}

// No value stands for a window closed without a choice. A call when no question is open does
// nothing.
void ImportRun::categoryAnswered(const std::optional<QString>& chosen)
{
    if (m_state != State::Asking)
        return;
    const RunStep::Scope recording(m_undoStep);
    m_state = State::Reading;
    // The batch was ended before the question, so the answer's writes need one of their own.
    beginBatch();
    LocationRecord& url = m_location;
    url = m_pending;
    url.category = m_assignment.assignAnswered(chosen, m_guess);
    if (m_assignment.writeFailed()) {
        stopOnFailedWrite(m_store.categories().fileManager().lastError().errorText());
    } else {
        if (url.keyword.isEmpty())
            url.keyword = proposedKeyword(url.location);
        store();
    }
    // Stores the location at once even if it was only held, so a "<DD>" line after it goes through
    // describeLastAdded().
    endBatch();
}

void ImportRun::store()
{
    // In a bookmark file the next line may be the location's "<DD>": the location waits for it, so
    // that it is written once with its site information rather than added and then changed.
    if (m_source && m_source->describesAfter()) {
        // Taken out of m_location first, because storeHeld() puts the earlier location there.
        LocationRecord next = std::move(m_location);
        storeHeld();
        m_held = std::move(next);
        return;
    }
    storeLocation();
}

void ImportRun::storeHeld()
{
    if (!m_held)
        return;
    m_location = std::move(*m_held);
    // Moving the record out leaves the optional set, so without the reset the same location would
    // be stored again.
    m_held.reset();
    storeLocation();
}

void ImportRun::storeLocation()
{
    // The number of messages before the insert lets noteRefusal() tell whether the insert itself
    // reported one.
    const std::size_t shownBefore = m_store.reporter().history().size();
    const Outcome outcome = insertLocation();
    switch (outcome) {
    case Outcome::Done:
        // Counted for the batch only, since a rollback can still take it back.
        ++m_batchAdded;
        m_lastAdded = m_store.locations().fileManager().current().position;
        return;
    case Outcome::Duplicate:
        ++m_summary.alreadyStored;
        break;
    default:
        noteRefusal(outcome, shownBefore);
        break;
    }
    // Nothing was added, so a description that follows has no location to go to.
    m_lastAdded = 0;
}

// Every location of a run is added here.
Outcome ImportRun::insertLocation()
{
    return m_store.locations().fileManager().insert(m_location, InsertMode::Quiet);
}

void ImportRun::noteRefusal(Outcome outcome, std::size_t shownBefore)
{
    // A write that failed is no refusal of one location: nothing after it would be stored either.
    if (outcome == Outcome::Failed || outcome == Outcome::Busy || outcome == Outcome::NotOpen) {
        stopOnFailedWrite(m_store.locations().fileManager().lastError().errorText());
        return;
    }
    ++m_summary.refused;
    // Only the first refusal's reason is kept; later ones are just counted.
    if (!m_summary.firstRefusal.isEmpty())
        return;
    const auto& shown = m_store.reporter().history();
    // A failed field check that reported a message gives that message as the reason. Otherwise the
    // last error of the Locations file does.
    if (outcome == Outcome::FieldCheckFailed && shown.size() > shownBefore)
        m_summary.firstRefusal = shown.back().text;
    else
        m_summary.firstRefusal = m_store.locations().fileManager().lastError().errorText();
}

void ImportRun::stopOnFailedWrite(const QString& cause)
{
    // The first cause is kept, as later failures may only follow from it.
    if (m_summary.failure.isEmpty())
        m_summary.failure = cause;
    m_result = ImportResult::WriteFailed;
    m_state = State::Read;
    m_held.reset();
}

// The clock started here is the one processBatch() measures its step by. When no transaction can
// be had, m_unframed notes that the writes stand by themselves.
void ImportRun::beginBatch()
{
    m_stepClock.start();
    // A batch held open since the last step goes on.
    if (!m_batch.begin(m_store.locations().fileManager().file()))
        m_unframed = true;
}

// Between two steps a batch may stay open, so that many short steps share one commit. It is
// committed here when it is due, or when there is no transaction to hold.
void ImportRun::endStep()
{
    // A location waiting for its "<DD>" line goes on waiting: written at the commit, it would be
    // changed in the next batch, and the full-text index's change of it would make every later add of
    // that batch a savepoint of the index's own.
    if (!m_batch.inHand() || m_batch.due()) {
        commitBatch();
        return;
    }
    // The function given here may run outside processBatch(), so it opens a recording scope of its
    // own for the undo step.
    m_batch.hold([this] {
        const RunStep::Scope recording(m_undoStep);
        commitBatch();
    });
}

// Unlike commitBatch() alone, this also writes the waiting location, for the points where the run
// pauses or ends.
void ImportRun::endBatch()
{
    // The result must be tested even though stopOnFailedWrite() empties m_held: when storing the
    // earlier location fails inside store(), the new one is held right after.
    if (m_result != ImportResult::WriteFailed)
        storeHeld();
    commitBatch();
}

void ImportRun::commitBatch()
{
    // Without a transaction (another process held the files) each location was written as it came;
    // with no batch begun since the last one ended, nothing is in hand.
    bool stored = std::exchange(m_unframed, false) || m_result != ImportResult::WriteFailed;
    if (m_batch.inHand()) {
        stored = true;
        // After a failed write the whole batch is given up. With 40 additions in hand, the summary
        // gains none of them; without a transaction the 40 are in the file already and are
        // counted.
        if (m_result == ImportResult::WriteFailed) {
            stored = false;
        } else if (const EngineStatus committed = m_batch.commit(); !committed.ok()) {
            m_store.reporter().report(Message::RecordNotUpdated,
                                      m_store.locations().fileManager().messageArgs(committed));
            stopOnFailedWrite(committed.errorText());
            stored = false;
        }
    }
    m_batch.rollback(); // what was not committed
    if (stored) {
        m_summary.added += m_batchAdded;
        // Set, not added to: the assignment counts over the whole run, while m_batchAdded counts
        // one batch.
        m_categoriesCommitted = m_assignment.categoriesAdded();
    }
    m_batchAdded = 0;
}

void ImportRun::updatePercent()
{
    m_percent = m_source ? m_source->percentDone() : 100;
}

// Stops the reading but takes nothing back: finish() still commits the batch in hand. A location
// waiting for its category is not stored.
void ImportRun::cancel()
{
    if (m_state != State::Reading && m_state != State::Asking)
        return;
    m_result = ImportResult::Cancelled;
    m_state = State::Read;
}

// May be called again: later calls only repeat the result. The undo step is ended after the last
// commit, so that the commit is still recorded in it.
ImportResult ImportRun::finish()
{
    if (m_state == State::Finished)
        return m_result;
    {
        const RunStep::Scope recording(m_undoStep);
        endBatch();
    }
    m_undoStep.end();
    closeFiles();
    // Takes the number noted at the last successful commit, so categories that were rolled back
    // are not counted.
    m_summary.categoriesAdded = m_categoriesCommitted;
    m_state = State::Finished;
    return m_result;
}

// The source is asked for its figures and destroyed before the document it reads from is closed,
// and the batch ends before the data files close. The flags are cleared on the way, so a second
// call closes nothing twice.
void ImportRun::closeFiles()
{
    if (m_source) {
        switch (m_source->piece()) {
        case ImportSource::Piece::Line:
            m_summary.unit = ImportSummary::Unit::Lines;
            break;
        case ImportSource::Piece::Record:
            m_summary.unit = ImportSummary::Unit::Records;
            break;
        case ImportSource::Piece::Bookmark:
            m_summary.unit = ImportSummary::Unit::Bookmarks;
            break;
        }
        m_summary.leftOut = m_source->leftOut();
        m_summary.leftOutReason = m_source->leftOutReason();
    }
    m_source.reset();
    m_batch.end();
    if (m_documentOpen) {
        m_documentOpen = false;
        m_store.asciiFile().close();
    }
    if (!m_filesOpen)
        return;
    m_filesOpen = false;
    // Switched off only if this run switched it on and it is still on.
    if (!m_quickScanWasOn && m_store.engine().quickScan())
        m_store.engine().sendCommand(QStringLiteral("QUICKSCAN=off"));
    m_store.categories().close();
    m_store.locations().close();
}

// Does the whole import without a window. finish() is called after a failed start too, since it
// closes the files and gives the reason as the result.
ImportResult ImportRun::run()
{
    if (start()) {
        for (;;) {
            const Batch batch = processBatch();
            if (batch == Batch::Done)
                break;
            // Nobody is there to ask: the location gets what closing the window gives.
            if (batch == Batch::NeedsCategory)
                categoryAnswered(std::nullopt);
        }
    }
    return finish();
}

} // namespace zendrel
