// Measures the undo of two large steps against the same writes in raw SQLite:
//  - an import of a generated 100,000-bookmark file (the import run's one step, recording on, as the
//    desktop program records), whose undo deletes every location and category the run added, by
//    position and change counter, in one transaction; the floor deletes the same rows by rowid, in
//    the same order, in one transaction;
//  - a category delete of 10,000 locations (the cascade), whose undo puts every record back at its
//    old position with its change counter; the floor inserts the same rows with the same columns
//    (the fields, the shadow columns, rowid and zchange), in the same order, in one transaction.
// The floor works on copies of the program's own locations and categories files made in the state the
// undo starts from, so that it meets the same pages, indexes, full-text index and triggers, with the
// program's journal mode and synchronous setting and the page cache of its bulk work. Only the undo is
// timed. Each side runs in turns, on new files each round, and its best round counts; the disk is left
// idle before each. After each round both copies must hold the same rows.
//
// Prints "figure<TAB>measure<TAB>program ms<TAB>floor ms<TAB>goal" for scripts/bench.sh, and the
// details beside them. Exit status: 0 when both ratios meet their goal, 1 when one misses, 2 on failure.
//
// Usage: zendrel_undo_bench [BOOKMARKS [CATEGORY_LOCATIONS]]

#include "BookmarkFileWriter.h"
#include "LocationGenerator.h"
#include "UndoFloor.h"
#include "YesToQuestions.h"

#include "database/KeyedFile.h"
#include "database/Sqlite.h"
#include "engine/import/ImportRun.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>

using namespace zendrel;
using namespace zendrel::bench;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kGoal = 1.5;
constexpr int kImportRounds = 2;
constexpr int kDeleteRounds = 3;
// The other categories' locations beside the big category's.
constexpr int kOtherLocations = 5000;
constexpr int kBuildBatch = 10000;

int fail(const QString& why)
{
    std::fprintf(stderr, "zendrel_undo_bench: %s\n", qPrintable(why));
    return 2;
}

// Shows nothing; a question is answered yes.
// Wall-clock time of one side, with its processor time beside it.
struct Timing
{
    double ms = std::numeric_limits<double>::max();
    double cpuMs = 0;
};

class Stopwatch
{
public:
    Timing stop() const
    {
        return {std::chrono::duration<double, std::milli>(Clock::now() - m_start).count(),
                double(std::clock() - m_cpuStart) * 1000.0 / CLOCKS_PER_SEC};
    }

private:
    Clock::time_point m_start = Clock::now();
    std::clock_t m_cpuStart = std::clock();
};

void keepBest(Timing& best, const Timing& t)
{
    if (t.ms < best.ms)
        best = t;
}

QString tableOf(Store& store, const FileLayout& layout)
{
    return sqlIdentifier(store.engine().schema(layout.label)) + QStringLiteral(".data");
}

qint64 countRows(sqlite3* db, const QString& table)
{
    SqliteStatement stmt(db, QStringLiteral("SELECT count(*) FROM ") + table);
    return stmt.step() == SQLITE_ROW ? stmt.columnInt(0) : -1;
}

QString pragma(sqlite3* db, const QString& schema, const QString& name)
{
    SqliteStatement stmt(db, QStringLiteral("PRAGMA ") + sqlIdentifier(schema) + QLatin1Char('.') + name);
    return stmt.step() == SQLITE_ROW ? stmt.columnText(0) : QString();
}

// The program's data and the floor's copy of it, in a folder of their own.
struct Round
{
    explicit Round(const QString& folder)
        : folder(folder), store(made(folder, QStringLiteral("program")), messages)
    {
        made(folder, QStringLiteral("floor"));
    }

    static QString made(const QString& folder, const QString& name)
    {
        const QString path = QDir(folder).filePath(name);
        QDir().mkpath(path);
        return path;
    }

    QString floorPath(const QString& name) const
    {
        return QDir(folder).filePath(QStringLiteral("floor/") + name);
    }

    // Copies the program's locations and categories files for the floor while no transaction is open.
    bool copyForFloor()
    {
        return QFile::copy(store.locations().fileManager().path(),
                           floorPath(QStringLiteral("locations.db"))) &&
               QFile::copy(store.categories().fileManager().path(),
                           floorPath(QStringLiteral("categories.db")));
    }

    quint64 programDigest()
    {
        return tableDigest(store.engine().handle(), tableOf(store, categoriesLayout()),
                           tableDigest(store.engine().handle(), tableOf(store, locationsLayout()), 0));
    }

    // The cache the program holds between its operations, which the floor starts from too.
    int idleCacheKiB()
    {
        return -pragma(store.engine().handle(), store.engine().schema(locationsLayout().label),
                       QStringLiteral("cache_size"))
                    .toInt();
    }

    QString folder;
    YesToQuestions messages{YesToQuestions::Shown::Printed};
    Store store;
};

// One round of the program's undo against the floor's same work, timed each from a synced disk, the
// one first that the round's turn says; the best of the rounds is kept.
bool timeBothSides(int round, Store& store, Timing& program, Timing& floor,
                   const std::function<bool()>& floorWork)
{
    const auto programSide = [&] {
        ::sync();
        const Stopwatch clock;
        if (const Outcome o = store.undo().undo(); o != Outcome::Done) {
            std::fprintf(stderr, "the program's undo ended with outcome %d\n", int(o));
            return false;
        }
        keepBest(program, clock.stop());
        return true;
    };
    const auto floorSide = [&] {
        ::sync();
        const Stopwatch clock;
        if (!floorWork())
            return false;
        keepBest(floor, clock.stop());
        return true;
    };
    return round % 2 == 0 ? programSide() && floorSide() : floorSide() && programSide();
}

void printDurability(Round& r, UndoFloor& floor)
{
    sqlite3* program = r.store.engine().handle();
    const QString locations = r.store.engine().schema(locationsLayout().label);
    const QString categories = r.store.engine().schema(categoriesLayout().label);
    std::printf(
        "durability\tprogram: journal_mode=%s/%s synchronous=%s/%s; floor: journal_mode=%s/%s "
        "synchronous=%s/%s (locations/categories)\n",
        qPrintable(pragma(program, locations, QStringLiteral("journal_mode"))),
        qPrintable(pragma(program, categories, QStringLiteral("journal_mode"))),
        qPrintable(pragma(program, locations, QStringLiteral("synchronous"))),
        qPrintable(pragma(program, categories, QStringLiteral("synchronous"))),
        qPrintable(floor.database().pragma(QStringLiteral("journal_mode"))),
        qPrintable(floor.database().pragma(QStringLiteral("journal_mode"), QStringLiteral("categories"))),
        qPrintable(floor.database().pragma(QStringLiteral("synchronous"))),
        qPrintable(floor.database().pragma(QStringLiteral("synchronous"), QStringLiteral("categories"))));
}

void printFigure(const QString& measure, const Timing& program, const Timing& floor)
{
    std::printf("figure\t%s\t%.1f\t%.1f\t%.2f\n", qPrintable(measure), program.ms, floor.ms, kGoal);
    std::printf("processor time of the same\t%.1f ms\t%.1f ms\t%.2f\n", program.cpuMs, floor.cpuMs,
                program.cpuMs / floor.cpuMs);
}

// The undo of an import run: the program's rows added by the run, deleted again.
int importUndo(const QString& work, int bookmarks, double* ratio)
{
    const QString document = QDir(work).filePath(QStringLiteral("bookmarks.html"));
    QFile file(document);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("could not write ") + document);
    BookmarkFileWriter writer(file, bookmarks);
    if (!writer.write())
        return fail(QStringLiteral("could not write the bookmark file"));
    file.close();

    Timing program;
    Timing floor;
    QString step;
    for (int round = 0; round < kImportRounds; ++round) {
        Round r(QDir(work).filePath(QStringLiteral("import%1").arg(round)));
        r.store.undo().setRecording(true);
        ImportOptions options;
        options.fileName = document;
        options.type = ImportType::Html;
        options.categoryMethod = CategoryMethod::BestGuess;
        ImportRun run(r.store, options);
        if (run.run() != ImportResult::Completed)
            return fail(QStringLiteral("the import did not complete: ") + run.summary().text());
        if (r.store.undo().undoSteps().size() != 1)
            return fail(QStringLiteral("the import is not one step"));
        step = r.store.undo().undoText();
        // The floor deletes what the step added, in the order the undo deletes it: the last first.
        // The desktop program keeps both files open between its operations.
        r.store.locations().open();
        r.store.categories().open();
        if (!r.store.locations().fileManager().ensureOpen() ||
            !r.store.categories().fileManager().ensureOpen())
            return fail(QStringLiteral("the files did not open after the import"));
        std::vector<UndoFloor::Record> added;
        std::size_t changedToo = 0; // changes of records the run added: the "<DD>" lines
        {
            const std::vector<RecordChange>& changes = r.store.undo().undoSteps().back().changes;
            for (auto c = changes.rbegin(); c != changes.rend(); ++c) {
                if (c->kind == RecordChange::Kind::Added)
                    added.push_back({c->file, c->after.position, c->after.change, {}});
                else
                    ++changedToo;
            }
        }
        if (!r.copyForFloor())
            return fail(QStringLiteral("could not copy the program's files"));
        UndoFloor copy(r.floorPath(QStringLiteral("locations.db")),
                       r.floorPath(QStringLiteral("categories.db")));
        if (!copy.isOpen())
            return fail(QStringLiteral("the floor's copies did not open: ") + copy.lastError());
        const int idleCache = r.idleCacheKiB();
        if (!copy.database().setCacheKiB(idleCache))
            return fail(copy.lastError());
        if (round == 0)
            printDurability(r, copy);

        if (!timeBothSides(round, r.store, program, floor, [&] {
                if (copy.deleteAll(added, idleCache))
                    return true;
                std::fprintf(stderr, "the floor's deletes failed: %s\n", qPrintable(copy.lastError()));
                return false;
            }))
            return fail(QStringLiteral("an undo failed"));
        if (countRows(r.store.engine().handle(), tableOf(r.store, locationsLayout())) != 0 ||
            r.programDigest() != copy.digest())
            return fail(QStringLiteral("the program and the floor did not delete the same rows"));
        if (round == 0)
            std::printf("import undo\t\"%s\": %zu records deleted; the step holds %zu changes of them "
                        "besides\n  %s\n  %s\n",
                        qPrintable(step), added.size(), changedToo,
                        qPrintable(copy.deleteStatement(CatalogueFile::Locations)),
                        qPrintable(copy.deleteStatement(CatalogueFile::Categories)));
    }
    printFigure(QStringLiteral("undo of an import of %1 locations (floor: the same deletes raw)")
                    .arg(QLocale(QLocale::English).toString(bookmarks)),
                program, floor);
    *ratio = program.ms / floor.ms;
    return 0;
}

// Builds the catalogue quietly, with recording off: the categories, `big` holding `bigCount` locations.
bool build(Store& store, int bigCount)
{
    for (const QString& name : LocationGenerator::categoryNames()) {
        CategoryRecord cat;
        cat.category = name;
        cat.description = QStringLiteral("Sites about ") + name.toLower();
        if (store.categories().fileManager().insert(cat, InsertMode::Quiet) != Outcome::Done)
            return false;
    }
    FileManager& file = store.locations().fileManager();
    if (!file.ensureOpen() || !store.categories().openRelatedFiles())
        return false;
    const std::vector<LocationRecord> records =
        LocationGenerator().locations(bigCount + kOtherLocations, LocationGenerator::bigCategory(), bigCount);
    for (std::size_t first = 0; first < records.size(); first += kBuildBatch) {
        EngineTransaction transaction(store.engine(), RelationManager::kTransactionWaitMs);
        const std::size_t end = std::min(records.size(), first + kBuildBatch);
        for (std::size_t i = first; i < end; ++i)
            if (!file.file()->add(records[i].toValues(), nullptr).ok())
                return false;
        if (!transaction.commit().ok())
            return false;
    }
    return true;
}

// The undo of a category delete: the category and its locations put back.
int categoryDeleteUndo(const QString& work, int bigCount, double* ratio)
{
    Timing program;
    Timing floor;
    for (int round = 0; round < kDeleteRounds; ++round) {
        Round r(QDir(work).filePath(QStringLiteral("delete%1").arg(round)));
        r.store.locations().open();
        r.store.categories().open();
        if (!build(r.store, bigCount))
            return fail(QStringLiteral("could not build the catalogue"));
        const quint64 before = r.programDigest();
        r.store.undo().setRecording(true);
        CategoryRecord cat;
        cat.category = LocationGenerator::bigCategory();
        if (r.store.categories().fileManager().fetch(CategoryKey::ByCategory, cat) != Outcome::Done ||
            r.store.categories().deleteRecord() != Outcome::Done)
            return fail(QStringLiteral("the category delete failed"));
        if (r.store.undo().undoSteps().size() != 1)
            return fail(QStringLiteral("the delete is not one step"));
        if (!r.copyForFloor())
            return fail(QStringLiteral("could not copy the program's files"));
        UndoFloor copy(r.floorPath(QStringLiteral("locations.db")),
                       r.floorPath(QStringLiteral("categories.db")));
        if (!copy.isOpen())
            return fail(QStringLiteral("the floor's copies did not open: ") + copy.lastError());
        // The floor puts back what the step removed, in the order the undo puts it back: the last first.
        std::vector<UndoFloor::Record> removed;
        const std::vector<RecordChange>& changes = r.store.undo().undoSteps().back().changes;
        for (auto c = changes.rbegin(); c != changes.rend(); ++c)
            removed.push_back(copy.record(c->file, c->before));
        const QString step = r.store.undo().undoText();
        const int idleCache = r.idleCacheKiB();
        if (!copy.database().setCacheKiB(idleCache))
            return fail(copy.lastError());
        if (round == 0)
            printDurability(r, copy);

        if (!timeBothSides(round, r.store, program, floor, [&] {
                if (copy.insertAll(removed, idleCache))
                    return true;
                std::fprintf(stderr, "the floor's inserts failed: %s\n", qPrintable(copy.lastError()));
                return false;
            }))
            return fail(QStringLiteral("an undo failed"));
        if (r.programDigest() != before || copy.digest() != before)
            return fail(QStringLiteral("the program and the floor did not put back the same rows"));
        if (round == 0)
            std::printf("category delete undo\t\"%s\": %zu records put back\n  %s\n  %s\n", qPrintable(step),
                        removed.size(), qPrintable(copy.insertStatement(CatalogueFile::Locations)),
                        qPrintable(copy.insertStatement(CatalogueFile::Categories)));
        r.store.categories().close();
        r.store.locations().close();
    }
    printFigure(QStringLiteral("undo of a category delete of %1 locations (floor: the same inserts raw)")
                    .arg(QLocale(QLocale::English).toString(bigCount)),
                program, floor);
    *ratio = program.ms / floor.ms;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int bookmarks = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int bigCount = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10000;
    if (bookmarks < 1 || bigCount < 1) {
        std::fprintf(stderr, "usage: zendrel_undo_bench [BOOKMARKS [CATEGORY_LOCATIONS]]\n");
        return 2;
    }
    QTemporaryDir work;
    double importRatio = 0;
    double deleteRatio = 0;
    if (const int failed = importUndo(work.path(), bookmarks, &importRatio))
        return failed;
    if (const int failed = categoryDeleteUndo(work.path(), bigCount, &deleteRatio))
        return failed;
    return importRatio <= kGoal && deleteRatio <= kGoal ? 0 : 1;
}
