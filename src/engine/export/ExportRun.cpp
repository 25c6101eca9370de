/*
 * Drives one export from opening the files to moving the result into place. start() opens the
 * output and the store's files and writes the head; processBatch() moves a cursor over the
 * locations and passes the selected ones to the layout, which writes through the output files;
 * finish() writes the closing parts and commits or discards what was staged. The state decides
 * which of these steps still does anything, and the result decides whether the staged files are
 * kept. run() makes the calls in one go, while a caller of the single steps can cancel() between
 * batches.
 */
#include "engine/export/ExportRun.h"
#include "store/ProcedureNames.h"

#include "database/KeyedFile.h"
#include "engine/export/AsciiLayout.h"
#include "engine/export/BookmarkFileLayout.h"
#include "engine/export/CommaDelimitedLayout.h"
#include "engine/export/FragmentLookup.h"
#include "engine/export/HtmlFrameLayout.h"
#include "engine/export/HtmlSimpleLayout.h"
#include "engine/export/HtmlTableLayout.h"
#include "engine/export/XbelLayout.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"

namespace zendrel {

namespace {

// Writes nothing: the layout of an export type that has no name.
class NoLayout : public ExportLayout
{
public:
    void location(const LocationRecord& record) override { Q_UNUSED(record); }
};

// An unknown type gets a layout too, so the run can call m_layout without testing it. The layouts
// keep references to the sinks, which must therefore outlive them.
std::unique_ptr<ExportLayout> makeLayout(const ExportOptions& options, LineSink& document, PageSink& pages)
{
    switch (options.type) {
    case ExportType::HtmlTable:
        return std::make_unique<HtmlTableLayout>(document, options);
    case ExportType::HtmlSimple:
        return std::make_unique<HtmlSimpleLayout>(document, options);
    case ExportType::HtmlFrame:
        return std::make_unique<HtmlFrameLayout>(document, pages, options);
    case ExportType::Ascii:
        return std::make_unique<AsciiLayout>(document, options);
    case ExportType::CommaDelimited:
        return std::make_unique<CommaDelimitedLayout>(document, options);
    case ExportType::BookmarkFile:
        return std::make_unique<BookmarkFileLayout>(document);
    case ExportType::Xbel:
        return std::make_unique<XbelLayout>(document);
    case ExportType::Unknown:
        break;
    }
    return std::make_unique<NoLayout>();
}

// A bookmark file or XBEL is a folder per category: always in category order.
ExportOptions inOrderOfLayout(ExportOptions options)
{
    if (options.isBookmarkCollection())
        options.order = ExportOrder::Location;
    return options;
}

// Where a sort value lies in the alphabet: its first two letters as a fraction of "a" to "z".
int alphabetPercent(const QString& sortValue)
{
    // The first letter counts in 26ths and the second in 676ths: a value folded to "mu" gives
    // 12/26 + 20/676 = 0.491, so 49 percent.
    const QString folded = keyFold(sortValue);
    double fraction = 0;
    double scale = 1.0 / 26;
    for (qsizetype i = 0; i < qMin<qsizetype>(folded.size(), 2); ++i) {
        const char16_t c = folded.at(i).unicode();
        // A digit, a blank or anything else before "a" adds nothing and ends the count, so a value
        // that begins with a digit gives 0.
        if (c < u'a')
            break;
        // A character after "z" takes the full share of its place: "m" followed by one comes level
        // with "n".
        if (c > u'z') {
            fraction += 26 * scale;
            break;
        }
        fraction += (c - u'a') * scale;
        scale /= 26;
    }
    return qBound(0, int(fraction * 100), 100);
}

} // namespace

// makeLayout() reads m_options, so that member must be declared before m_layout: members are
// initialised in the order of their declaration, not in the order written here.
ExportRun::ExportRun(Store& store, ErrorStop& errorStop, const ExportOptions& options, QDate today)
    : m_store(store), m_options(inOrderOfLayout(options)), m_today(today), m_failures(errorStop),
      m_document(store.outFile(), m_staged, m_failures), m_pageFile(store.asciiFile(), m_staged, m_failures),
      m_pages(m_pageFile, m_failures), m_layout(makeLayout(m_options, m_document, m_pages))
{
}

ExportRun::~ExportRun()
{
    // A run that was never finished replaces nothing.
    m_document.abandon();
    m_pageFile.abandon();
    // Discarded only after both output files have been closed.
    m_staged.discard();
    closeFiles();
}

QString ExportRun::procedureName() const
{
    return QString::fromLatin1(m_options.order == ExportOrder::Description ? Procedure::ExportFileDescription
                                                                           : Procedure::ExportFile);
}

// Each failure leaves the state at Read and the result at NotStarted, so processBatch() reads
// nothing and finish() skips the closing parts and discards the staged output.
bool ExportRun::start()
{
    // A bookmark file's or XBEL's links must stay whole, however long.
    if (!m_document.open(m_options.fileName,
                         m_options.isBookmarkCollection() ? LineCut::Never : LineCut::AtWidth)) {
        MessageArgs args;
        args.file = m_options.fileName;
        args.errorText = m_document.openError();
        // A mistyped output name is mended in the export window: the program goes on.
        m_store.reporter().report(Message::FileAccessError, args, ReportEnding::Never);
        m_result = ExportResult::NotStarted;
        m_state = State::Read;
        return false;
    }
    m_store.fragments().open();
    m_store.locations().open();
    // Set before the checks below, so that closeFiles() closes both files even when one of them
    // could not be opened.
    m_filesOpen = true;
    FileManager& locations = m_store.locations().fileManager();
    if (!m_store.fragments().fileManager().ensureOpen() || !locations.ensureOpen()) {
        m_result = ExportResult::NotStarted;
        m_state = State::Read;
        return false;
    }
    // Taken before the cursor and the fragment lookup are made, and released by closeFiles() only
    // after both are gone.
    m_snapshot = std::make_unique<ReadSnapshot>(m_store.engine());
    if (!m_snapshot->status().ok()) {
        m_store.reporter().report(m_snapshot->status().result == EngineResult::Busy
                                      ? Message::RecordHeldElsewhere
                                      : Message::RecordRetrievalError,
                                  locations.messageArgs(m_snapshot->status()));
        m_result = ExportResult::NotStarted;
        m_state = State::Read;
        return false;
    }
    // Remembered so that closeFiles() switches quick scan off only when it was off before this
    // run.
    m_quickScanWasOn = m_store.engine().quickScan();
    m_store.engine().sendCommand(QStringLiteral("QUICKSCAN=on"));
    // The blocks depend on this key: in category order the locations of one category follow each
    // other, so a change of category marks the end of a block.
    m_cursor = std::make_unique<KeyCursor>(*locations.file(), m_options.order == ExportOrder::Description
                                                                  ? LocationKey::ByDescription
                                                                  : LocationKey::ByCategoryLocation);
    KeyedFile& fragmentsFile = *m_store.fragments().fileManager().file();
    m_fragmentLookup = std::make_unique<FragmentLookup>(fragmentsFile);
    if (m_options.hasHeadAndTail()) {
        const QString beforeAll = QString::fromLatin1(kBeforeAllCategory);
        DocumentHead head;
        head.documentTitle = fragment(beforeAll, FragmentKind::ReplaceTitle);
        // The title is already in documentTitle, so its kind is named here to keep it out of the
        // other fragments.
        head.beforeAll = fragmentsInKeyOrder(fragmentsFile, beforeAll, FragmentKind::ReplaceTitle);
        head.date = m_today;
        m_layout->head(head);
    }
    m_state = State::Reading;
    return true;
}

QString ExportRun::fragment(const QString& category, FragmentKind kind)
{
    // The lookup exists only from start() until closeFiles(), so every fragment must be fetched
    // before the files are closed.
    return (*m_fragmentLookup)(category, kind);
}

// The batch counts locations read, not written: under Selected it may write nothing and still
// return More. The caller repeats the call until it returns Done.
ExportRun::Batch ExportRun::processBatch(int records)
{
    if (m_state != State::Reading)
        return Batch::Done;
    // Kept outside the loop because the percentage below is worked out from the last record read,
    // whether or not it was exported.
    LocationRecord record;
    for (int n = 0; n < records; ++n) {
        if (m_failures.programEnding()) {
            m_state = State::Read;
            return Batch::Done;
        }
        const EngineStatus status = m_cursor->next();
        if (!status.ok()) {
            // NoRecord is the normal end and leaves the result as it is. Any other status is
            // reported and makes the result ReadFailed, for which finish() discards the output.
            if (status.result != EngineResult::NoRecord) {
                FileManager& locations = m_store.locations().fileManager();
                m_store.reporter().report(status.result == EngineResult::Busy ? Message::RecordHeldElsewhere
                                                                              : Message::RecordRetrievalError,
                                          locations.messageArgs(status));
                m_result = ExportResult::ReadFailed;
            }
            m_percent = 100;
            m_state = State::Read;
            return Batch::Done;
        }
        record.fromRow(m_cursor->row());
        if (m_options.selects(record.category))
            write(record);
    }
    m_percent =
        alphabetPercent(m_options.order == ExportOrder::Description ? record.description : record.category);
    // Catches a choice to end the program made while the last record of this batch was being
    // written.
    if (!m_failures.programEnding())
        return Batch::More;
    m_state = State::Read;
    return Batch::Done;
}

// Only stops the reading. finish() still closes the open block, writes the tail and commits the
// locations written so far, as Cancelled is not among the results that discard the output.
void ExportRun::cancel()
{
    if (m_state != State::Reading)
        return;
    m_result = ExportResult::Cancelled;
    m_state = State::Read;
}

void ExportRun::write(const LocationRecord& record)
{
    // In description order the locations of a category lie scattered, so no blocks are opened and
    // location() is called on its own.
    if (m_layout->groupsIntoBlocks() && m_options.order == ExportOrder::Location) {
        // Letter case counts here: two categories that differ only in it open blocks of their own.
        const QString category = withoutTrailingBlanks(record.category);
        if (category != m_openCategory)
            openBlock(category);
    }
    m_layout->location(record);
}

void ExportRun::openBlock(const QString& category)
{
    // The old block is closed while m_openCategory still names it, as its "After Category"
    // fragment is looked up by that name.
    if (m_categoryOpen)
        m_layout->closeBlock(fragment(m_openCategory, FragmentKind::AfterCategory),
                             BlockEnd::ChangeOfCategory);
    m_categoryOpen = true;
    BlockOpening block;
    block.category = category;
    block.beforeCategory = fragment(category, FragmentKind::BeforeCategory);
    block.beforeCategoryTitle = fragment(category, FragmentKind::BeforeCategoryTitle);
    block.replaceTitle = fragment(category, FragmentKind::ReplaceTitle);
    block.afterCategoryTitle = fragment(category, FragmentKind::AfterCategoryTitle);
    m_openCategory = category;
    m_layout->openBlock(block);
}

ExportResult ExportRun::finish()
{
    // A second call changes nothing and returns the first result.
    if (m_state == State::Finished)
        return m_result;
    if (m_state == State::Ready)
        m_result = ExportResult::NotStarted;
    if (m_result != ExportResult::NotStarted && !m_failures.programEnding()) {
        if (m_categoryOpen) {
            m_layout->closeBlock(fragment(m_openCategory, FragmentKind::AfterCategory), BlockEnd::EndOfRun);
            m_layout->index();
        }
        if (m_options.hasHeadAndTail())
            m_layout->tail(fragmentsInKeyOrder(*m_store.fragments().fileManager().file(),
                                               QString::fromLatin1(kAfterAllCategory)));
    }
    // Closing can still fail on lines held back, and the user may then choose to end the program.
    // The test whether to commit must therefore come after both calls.
    m_document.close();
    m_pageFile.close();
    // A run that could not read every location it was to write replaces nothing: the earlier export
    // stays as it was.
    if (m_result == ExportResult::NotStarted || m_result == ExportResult::ReadFailed ||
        m_failures.programEnding()) {
        m_staged.discard();
    } else {
        m_staged.commit([this](const QString& name, const QString& error) {
            m_failures.report(QStringLiteral("Error opening "), name, error);
            return !m_failures.programEnding();
        });
    }
    // Comes after the commit, whose errors can also lead to this choice, and replaces whatever
    // result the run had.
    if (m_failures.programEnding())
        m_result = ExportResult::ProgramEnding;
    closeFiles();
    m_state = State::Finished;
    return m_result;
}

void ExportRun::closeFiles()
{
    // The cursor and the lookup read from the store's files, so they go before the snapshot and
    // the files themselves. Calling this again is harmless: the pointers are empty by then and
    // m_filesOpen is false.
    m_cursor.reset();
    m_fragmentLookup.reset();
    m_snapshot.reset();
    if (!m_filesOpen)
        return;
    m_filesOpen = false;
    if (!m_quickScanWasOn && m_store.engine().quickScan())
        m_store.engine().sendCommand(QStringLiteral("QUICKSCAN=off"));
    m_store.locations().close();
    m_store.fragments().close();
}

ExportResult ExportRun::run()
{
    if (start()) {
        while (processBatch() == Batch::More) {
        }
    }
    // Called even when start() failed, since it also closes what was opened and returns
    // NotStarted.
    return finish();
}

} // namespace zendrel
