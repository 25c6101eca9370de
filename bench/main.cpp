// Measures the store against the bare SQLite work beneath it, in one run on generated data: inserting
// locations through the locations file manager, reading them in each key order, and renaming a large
// category. Each figure is printed beside its floor and their ratio. Exit status: 0 when every ratio
// meets its goal, 1 when one misses it, 2 when a step failed.

#include "FloorDatabase.h"
#include "LocationGenerator.h"
#include "ProgramSide.h"
#include "QueryPlan.h"

#include "platform/MessageService.h"
#include "store/DataDictionary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <sqlite3.h>

using namespace zendrel;
using namespace zendrel::bench;

namespace {

using Clock = std::chrono::steady_clock;

// A rename takes about a second: more rounds of it than of the other steps steady its best.
constexpr int kRenameRounds = 9;

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One line of the table. A line without a goal explains another: it does not decide the exit status.
struct Figure
{
    QString step;
    double program = 0;
    double floor = 0;
    double goal = 0;

    double ratio() const { return program / floor; }
    bool met() const { return goal <= 0 || ratio() <= goal; }
};

void printFigures(const std::vector<Figure>& figures)
{
    // One line per figure for scripts/bench.sh: measure, program, floor, goal.
    for (const Figure& f : figures)
        if (f.goal > 0)
            out() << "figure\t" << f.step.trimmed() << "\t" << QString::number(f.program, 'f', 1) << "\t"
                  << QString::number(f.floor, 'f', 1) << "\t" << QString::number(f.goal, 'f', 2) << "\n";
    out() << Qt::left << qSetFieldWidth(48) << "step" << qSetFieldWidth(0) << Qt::right << qSetFieldWidth(12)
          << "program ms"
          << "floor ms" << qSetFieldWidth(8) << "ratio"
          << "goal" << qSetFieldWidth(0) << "\n";
    for (const Figure& f : figures) {
        out() << Qt::left << qSetFieldWidth(48) << f.step << Qt::right << qSetFieldWidth(12) << Qt::fixed
              << qSetRealNumberPrecision(1) << f.program << f.floor << qSetFieldWidth(8)
              << qSetRealNumberPrecision(2) << f.ratio()
              << (f.goal > 0 ? QString::number(f.goal, 'f', 2) : QStringLiteral("-")) << qSetFieldWidth(0)
              << (f.met() ? "" : "  missed") << "\n";
    }
    out().flush();
}

bool fail(const QString& what)
{
    out().flush();
    QTextStream(stderr) << "zendrel_bench: " << what << "\n";
    return false;
}

// One round of the insert step, in a folder of its own: the program's files and the floor's.
struct InsertRound
{
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ProgramSide> program;
    std::unique_ptr<FloorDatabase> floor;
};

void printPlan(const QueryPlan& plan, int* problems)
{
    out() << "  " << plan.sql << "\n";
    for (const QString& step : plan.steps)
        out() << "      " << step << "\n";
    if (!plan.problem.isEmpty()) {
        out() << "      PROBLEM: " << plan.problem << "\n";
        ++*problems;
    }
}

int run(int locations, int rounds)
{
    const int bigCount = locations / 10;
    const QString big = LocationGenerator::bigCategory();
    const QString renamed = LocationGenerator::renamedBigCategory();
    const std::vector<LocationRecord> records = LocationGenerator().locations(locations, big, bigCount);
    const QStringList categories = LocationGenerator::categoryNames();
    StandardErrorMessages messages(MessageAnswer::No);

    out() << "zendrel_bench: " << locations << " locations, " << categories.size() << " categories, "
          << bigCount << " in \"" << big << "\"; SQLite " << sqlite3_libversion() << "; best of " << rounds
          << " rounds\n";
    out().flush();

    std::vector<Figure> figures;

    // (a) Insert through the bulk path, committed by its rule of time, against raw inserts of the same
    // rows in one transaction, with the same durability, indexes and page cache: the physical floor.
    InsertRound kept;
    double programInsert = std::numeric_limits<double>::max();
    double floorInsert = std::numeric_limits<double>::max();
    std::vector<FloorDatabase::Row> floorRows;
    std::vector<qint64> commitPoints;
    for (int round = 0; round < rounds; ++round) {
        InsertRound r;
        r.folder =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zendrel_bench-XXXXXX"));
        if (!r.folder->isValid())
            return fail(QStringLiteral("no temporary folder")), 2;
        r.program = std::make_unique<ProgramSide>(r.folder->path(), messages);
        if (!r.program->addCategories(categories))
            return fail(r.program->failure()), 2;
        // Each side starts with the disk idle: what the other left for the kernel to write is written.
        ::sync();
        Clock::time_point start = Clock::now();
        if (!r.program->bulkInsert(records, &commitPoints))
            return fail(r.program->failure()), 2;
        const double programMs = millisecondsSince(start);

        r.floor = std::make_unique<FloorDatabase>(r.folder->filePath(QStringLiteral("floor.db")));
        if (!r.floor->isOpen() || !r.floor->setCacheKiB(RecordEngine::kBulkCacheKiB))
            return fail(r.floor->lastError()), 2;
        if (floorRows.empty())
            floorRows = r.floor->rows(records);
        ::sync();
        start = Clock::now();
        if (!r.floor->insertAtOnce(floorRows))
            return fail(r.floor->lastError()), 2;
        const double floorMs = millisecondsSince(start);
        // The best round's ratio is kept.
        if (programMs / floorMs < programInsert / floorInsert || round == 0) {
            programInsert = programMs;
            floorInsert = floorMs;
        }
        r.floor->setCacheKiB(2000);
        kept = std::move(r);
    }
    ProgramSide& program = *kept.program;
    FloorDatabase& floor = *kept.floor;
    if (program.locations().records() != locations)
        return fail(QStringLiteral("the locations file does not hold every location")), 2;
    out() << "data folder " << kept.folder->path() << "\n"
          << "program: journal_mode=" << program.pragma(QStringLiteral("journal_mode"))
          << " synchronous=" << program.pragma(QStringLiteral("synchronous"))
          << " cache_size=" << program.pragma(QStringLiteral("cache_size"))
          << "; floor: journal_mode=" << floor.pragma(QStringLiteral("journal_mode"))
          << " synchronous=" << floor.pragma(QStringLiteral("synchronous"))
          << " cache_size=" << floor.pragma(QStringLiteral("cache_size")) << "\n\n";
    figures.push_back({QStringLiteral("bulk insert %1 (%2 commits; floor: same rows, one transaction)")
                           .arg(locations)
                           .arg(commitPoints.size()),
                       programInsert, floorInsert, 1.3});

    // (b) Reads in each key order, the floor and the program taking turns in every round; the program
    // reads once without and once with the engine's read-ahead.
    const FileLayout& layout = locationsLayout();
    RecordEngine& engine = program.store().engine();
    // The program reads in one snapshot with the page cache of bulk work, and gives the cache back to
    // its ordinary size after (SQLite lets the pages go); the floor sets and gives back the same around
    // each read, so that neither starts with the other's pages at hand.
    for (std::size_t key = 0; key < layout.keys.size(); ++key) {
        const int k = int(key);
        double floorMs = std::numeric_limits<double>::max();
        double plainMs = floorMs;
        double aheadMs = floorMs;
        qint64 records = 0;
        for (int round = 0; round < rounds; ++round) {
            quint64 floorOrder = 0;
            quint64 plainOrder = 0;
            quint64 aheadOrder = 0;
            Clock::time_point start = Clock::now();
            if (!floor.setCacheKiB(RecordEngine::kBulkCacheKiB))
                return fail(floor.lastError()), 2;
            records = floor.readInOrder(k, &floorOrder);
            floor.setCacheKiB(2000);
            floorMs = std::min(floorMs, millisecondsSince(start));
            engine.sendCommand(QStringLiteral("QUICKSCAN=off"));
            start = Clock::now();
            const qint64 plainRead = program.readInOrder(k, &plainOrder);
            plainMs = std::min(plainMs, millisecondsSince(start));
            engine.sendCommand(QStringLiteral("QUICKSCAN=on"));
            start = Clock::now();
            const qint64 aheadRead = program.readInOrder(k, &aheadOrder);
            aheadMs = std::min(aheadMs, millisecondsSince(start));
            engine.sendCommand(QStringLiteral("QUICKSCAN=off"));
            if (records < 0)
                return fail(floor.lastError()), 2;
            if (plainRead < 0 || aheadRead < 0)
                return fail(program.failure()), 2;
            if (plainRead != records || aheadRead != records || plainOrder != floorOrder ||
                aheadOrder != floorOrder)
                return fail(QStringLiteral("%1: the program read %2 and %3 records, the floor %4, or not in "
                                           "the same order")
                                .arg(layout.keys[key].name)
                                .arg(plainRead)
                                .arg(aheadRead)
                                .arg(records)),
                       2;
        }
        figures.push_back({QStringLiteral("read %1 (%2 records; floor: raw ordered read)")
                               .arg(layout.keys[key].name)
                               .arg(records),
                           plainMs, floorMs, 1.2});
        figures.push_back(
            {QStringLiteral("  read %1, QUICKSCAN=on").arg(layout.keys[key].name), aheadMs, floorMs, 1.2});
    }

    // (c) Rename the big category there and back again: the cascade against its floor, the same work
    // in raw SQL on copies of the program's own locations and categories files, made while no
    // transaction is open: the same pages, indexes, full-text index and triggers. In one transaction
    // over both files (the program's spans the fragments file as well, which holds nothing of the
    // category), the floor runs one UPDATE of the category's row and one of the locations filed under
    // it, with the page cache as the program's bulk work sets it for the transaction. The two take
    // turns in each round, the first of them alternating; the best round of each is kept.
    const QString floorLocations = kept.folder->filePath(QStringLiteral("rename-floor.db"));
    const QString floorCategories = kept.folder->filePath(QStringLiteral("rename-floor-categories.db"));
    if (!QFile::copy(program.locations().path(), floorLocations) ||
        !QFile::copy(program.store().categories().fileManager().path(), floorCategories))
        return fail(QStringLiteral("could not copy the program's files for the rename's floor")), 2;
    FloorDatabase renameFloor(floorLocations, FloorDatabase::Tables::Existing);
    if (!renameFloor.isOpen() || !renameFloor.attachCategories(floorCategories))
        return fail(renameFloor.lastError()), 2;
    // Both begin with the cache that the program has between its operations.
    const int idleCacheKiB = -program.pragma(QStringLiteral("cache_size")).toInt();
    if (!renameFloor.setCacheKiB(idleCacheKiB))
        return fail(renameFloor.lastError()), 2;
    const int renameRounds = std::max(rounds, kRenameRounds);
    double floorRename = std::numeric_limits<double>::max();
    double programRename = floorRename;
    QStringList renameTimes;
    for (int round = 0; round < renameRounds; ++round) {
        const QString& from = round % 2 == 0 ? big : renamed;
        const QString& to = round % 2 == 0 ? renamed : big;
        double floorMs = 0;
        double programMs = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const Clock::time_point start = Clock::now();
            if ((turn == 0) == (round % 2 == 0)) {
                if (renameFloor.renameCategory(from, to, RecordEngine::kBulkCacheKiB, idleCacheKiB) !=
                    bigCount)
                    return fail(QStringLiteral("the floor's rename did not move %1 rows").arg(bigCount)), 2;
                floorMs = millisecondsSince(start);
            } else {
                if (!program.renameCategory(from, to))
                    return fail(program.failure()), 2;
                programMs = millisecondsSince(start);
            }
        }
        if (program.countFiledUnder(to) != bigCount || program.countFiledUnder(from) != 0)
            return fail(QStringLiteral("the rename did not move all %1 locations").arg(bigCount)), 2;
        floorRename = std::min(floorRename, floorMs);
        programRename = std::min(programRename, programMs);
        renameTimes << QStringLiteral("%1/%2").arg(programMs, 0, 'f', 0).arg(floorMs, 0, 'f', 0);
    }
    const QString categoriesAlias = categoriesLayout().label;
    const QString floorSchema = QStringLiteral("categories");
    out() << "rename floor: copies of the program's locations and categories files, one transaction over "
             "both, page cache "
          << RecordEngine::kBulkCacheKiB << " KiB in it and " << idleCacheKiB << " KiB between; program: "
          << "locations journal_mode=" << program.pragma(QStringLiteral("journal_mode"))
          << " synchronous=" << program.pragma(QStringLiteral("synchronous"))
          << ", categories journal_mode=" << program.pragma(QStringLiteral("journal_mode"), categoriesAlias)
          << " synchronous=" << program.pragma(QStringLiteral("synchronous"), categoriesAlias)
          << "; floor: locations journal_mode=" << renameFloor.pragma(QStringLiteral("journal_mode"))
          << " synchronous=" << renameFloor.pragma(QStringLiteral("synchronous"))
          << ", categories journal_mode=" << renameFloor.pragma(QStringLiteral("journal_mode"), floorSchema)
          << " synchronous=" << renameFloor.pragma(QStringLiteral("synchronous"), floorSchema) << "\n  "
          << renameFloor.categoryRenameStatement() << "\n  " << renameFloor.renameStatement() << "\n"
          << "rename rounds, program/floor ms (best of " << renameRounds
          << "): " << renameTimes.join(QStringLiteral(" ")) << "\n\n";
    figures.push_back(
        {QStringLiteral("rename a category of %1 (floor: UPDATE of its rows and its record)").arg(bigCount),
         programRename, floorRename, 1.5});

    // The plans of the program's own ordered reads, as it prepared them during the steps above.
    int problems = 0;
    out() << "Query plans of the program's ordered reads:\n";
    for (const QString& sql : QueryPlan::preparedOrderedReads(engine.handle(), program.locationsTable()))
        printPlan(QueryPlan::of(engine.handle(), sql), &problems);
    out() << "Query plans of the floor:\n";
    for (std::size_t key = 0; key < layout.keys.size(); ++key)
        printPlan(QueryPlan::of(floor.handle(), floor.orderedSelect(int(key))), &problems);
    printPlan(QueryPlan::of(renameFloor.handle(), renameFloor.categoryRenameStatement()), &problems);
    printPlan(QueryPlan::of(renameFloor.handle(), renameFloor.renameStatement()), &problems);
    out() << "\n";

    printFigures(figures);
    if (problems > 0)
        return fail(QStringLiteral("%1 plans do not read through their index").arg(problems)), 2;
    return std::all_of(figures.begin(), figures.end(), [](const Figure& f) { return f.met(); }) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int locations = 100000;
    int rounds = 3;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        bool ok = false;
        const int value = args.isEmpty() ? 0 : args.takeFirst().toInt(&ok);
        if (option == QLatin1String("--locations") && ok && value >= 10)
            locations = value;
        else if (option == QLatin1String("--rounds") && ok && value >= 1)
            rounds = value;
        else {
            QTextStream(stderr) << "usage: zendrel_bench [--locations N] [--rounds N]\n";
            return 2;
        }
    }
    return run(locations, rounds);
}
