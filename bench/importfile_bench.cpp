// Measures importing a browser's bookmark file: a generated file of 100,000 bookmarks (about 22 MB) in
// nested folders, with "<DD>" lines, character references and non-ASCII titles, imported as an HTML
// document with "Make Best Guess" through the import run, as the command line runs it. The floor does
// the same work by hand in the same run: the document's lines read through the same line reader
// (LineFileReader), and the same locations and categories inserted with raw SQLite in one transaction
// (both files on one connection, the full-text index filled once at its end) into bare tables with the
// locations and categories files' columns and indexes. The rows are made ready before its clock starts.
// Each side runs twice, taking turns, and its faster run counts. After the timing the stored locations are
// compared with the floor's, so that both did the same work.
//
// Prints the document, then: measure, program ms, floor ms, ratio, goal, met or missed, the summary;
// then the processor time of both sides.
//
// Usage: zendrel_importfile_bench [BOOKMARKS]
//        zendrel_importfile_bench --write BOOKMARKS FILE   (writes the document alone, for the peers)

#include "BookmarkFileWriter.h"
#include "database/KeyedFile.h"
#include "engine/import/ImportRun.h"
#include "FloorDatabase.h"
#include "platform/LineFile.h"
#include "store/DataDictionary.h"
#include "store/Store.h"
#include "YesToQuestions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>

using namespace zendrel;
using namespace zendrel::bench;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kGoal = 1.2;
constexpr int kRounds = 2;

// Counts what a run would show, and shows nothing.
// Wall-clock time, with the processor time beside it: most of the wall time can be the waits for the
// disk at each commit, which are the same on both sides.
struct Timing
{
    Clock::time_point start = Clock::now();
    std::clock_t cpuStart = std::clock();
    double ms = -1;
    double cpuMs = -1;

    void stop()
    {
        ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        cpuMs = double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC;
    }
};

// The run as the command line's import starts it, on a store of its own.
Timing importDocument(const QString& dataFolder, const QString& document, ImportSummary* summary,
                      ImportResult* result)
{
    Timing timing;
    YesToQuestions messages;
    Store store(dataFolder, messages);
    ImportOptions options;
    options.fileName = document;
    options.type = ImportType::Html;
    options.categoryMethod = CategoryMethod::BestGuess;
    ImportRun run(store, options);
    *result = run.run();
    *summary = run.summary();
    timing.stop();
    return timing;
}

struct FloorBatch
{
    std::vector<FloorDatabase::Row> categories;
    std::vector<FloorDatabase::Row> locations;
};

// The document's lines through the line reader, each batch's rows inserted when its lines are read, all
// in one transaction with the program's page cache for bulk work, and the full-text index filled once
// at its end: the physical floor of the same work with the same schema.
Timing floorImport(const QString& folder, const QString& document, const std::vector<FloorBatch>& batches,
                   qint64* lines)
{
    Timing timing;
    FloorDatabase floor(QDir(folder).filePath(QStringLiteral("URL_L.db")));
    if (!floor.isOpen() || !floor.attachCategories(QDir(folder).filePath(QStringLiteral("URL_C.db"))) ||
        !floor.setCacheKiB(RecordEngine::kBulkCacheKiB) || !floor.begin())
        return timing;
    LineFileReader reader;
    if (!reader.open(document))
        return timing;
    std::size_t next = 0;
    QString line;
    qint64 read = 0;
    qint64 chars = 0;
    const auto insertNext = [&] {
        const bool ok = floor.addTogether(batches[next].categories, batches[next].locations);
        ++next;
        return ok;
    };
    while (reader.readLine(&line)) {
        ++read;
        chars += line.size();
        if (read % BookmarkFileWriter::kBatchLines == 0 && next < batches.size() && !insertNext())
            return timing;
    }
    while (next < batches.size()) {
        if (!insertNext())
            return timing;
    }
    if (!floor.commitIndexed())
        return timing;
    *lines = read;
    // The character count keeps the reads from being optimised away.
    if (chars > 0)
        timing.stop();
    return timing;
}

// Whether the program stored what the floor did: every location, field by field.
bool storedAsFloor(const QString& dataFolder, const std::vector<ExpectedBatch>& batches, QString* why)
{
    std::map<QString, FieldValues> expected;
    for (const ExpectedBatch& b : batches) {
        for (const LocationRecord& r : b.locations)
            expected[r.location] = locationsLayout().normalised(r.toValues());
    }
    YesToQuestions messages;
    Store store(dataFolder, messages);
    store.locations().open();
    FileManager& fm = store.locations().fileManager();
    if (!fm.ensureOpen()) {
        *why = QStringLiteral("the locations file did not open");
        return false;
    }
    KeyCursor cursor(*fm.file(), LocationKey::ByLocation);
    StoredRecord stored;
    std::size_t count = 0;
    while (cursor.next(&stored).ok()) {
        ++count;
        LocationRecord r;
        r.fromValues(stored.values);
        const auto it = expected.find(r.location);
        if (it == expected.end() || locationsLayout().normalised(stored.values) != it->second) {
            *why = QStringLiteral("stored differently: ") + r.location;
            return false;
        }
    }
    store.locations().close();
    if (count != expected.size()) {
        *why = QStringLiteral("%1 stored, %2 expected").arg(count).arg(expected.size());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The same document for the programs it is compared with (scripts/bench.sh).
    const bool writeOnly = argc == 4 && QByteArrayView(argv[1]) == "--write";
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[writeOnly ? 2 : 1]).toInt() : 100000;
    QTemporaryDir work;
    const QString document =
        writeOnly ? QString::fromLocal8Bit(argv[3]) : work.filePath(QStringLiteral("bookmarks.html"));

    QFile file(document);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(document));
        return 2;
    }
    BookmarkFileWriter writer(file, count);
    if (!writer.write()) {
        std::fprintf(stderr, "could not write the bookmark file\n");
        return 2;
    }
    file.close();
    std::printf("document\t%d bookmarks, %d folders, %d <DD> lines, %lld lines, %.1f MB\n", count,
                writer.folders(), writer.descriptions(), writer.lines(), double(file.size()) / 1e6);
    if (writeOnly)
        return 0;

    // The floor's rows, made ready before its clock starts.
    std::vector<FloorBatch> floorBatches;
    {
        FloorDatabase shapes(QStringLiteral(":memory:"));
        if (!shapes.isOpen() || !shapes.attachCategories(QStringLiteral(":memory:"))) {
            std::fprintf(stderr, "could not make the floor's rows: %s\n", qPrintable(shapes.lastError()));
            return 2;
        }
        for (const ExpectedBatch& b : writer.batches())
            floorBatches.push_back({shapes.categoryRows(b.categories), shapes.rows(b.locations)});
    }

    // The waits for the disk vary from run to run: each side runs twice, taking turns, on new files each
    // time, and the faster of its two runs counts.
    ImportSummary summary;
    ImportResult result = ImportResult::NotStarted;
    Timing program;
    Timing floor;
    qint64 floorLines = 0;
    QString programFolder;
    for (int round = 0; round < kRounds; ++round) {
        programFolder = work.filePath(QStringLiteral("program%1").arg(round));
        const QString floorFolder = work.filePath(QStringLiteral("floor%1").arg(round));
        QDir().mkpath(programFolder);
        QDir().mkpath(floorFolder);
        const Timing p = importDocument(programFolder, document, &summary, &result);
        const Timing f = floorImport(floorFolder, document, floorBatches, &floorLines);
        if (result != ImportResult::Completed || f.ms < 0)
            break;
        if (round == 0 || p.ms < program.ms)
            program = p;
        if (round == 0 || f.ms < floor.ms)
            floor = f;
    }
    if (result != ImportResult::Completed || floor.ms < 0) {
        std::fprintf(stderr, "the import did not complete: %s\n", qPrintable(summary.text()));
        return 1;
    }
    QString why;
    if (!storedAsFloor(programFolder, writer.batches(), &why) || floorLines != summary.lines) {
        std::fprintf(stderr, "the program and the floor did different work: %s\n",
                     qPrintable(why.isEmpty() ? QStringLiteral("lines read differ") : why));
        return 1;
    }
    const double ratio = program.ms / floor.ms;
    std::printf("bookmark file, Make Best Guess\t%.1f ms\t%.1f ms\t%.2f\tgoal %.1f\t%s\t%s\n", program.ms,
                floor.ms, ratio, kGoal, ratio <= kGoal ? "met" : "missed", qPrintable(summary.text()));
    std::printf("processor time of the same\t%.1f ms\t%.1f ms\t%.2f\n", program.cpuMs, floor.cpuMs,
                program.cpuMs / floor.cpuMs);
    return ratio <= kGoal ? 0 : 1;
}
