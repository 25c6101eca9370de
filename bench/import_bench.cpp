// Measures bringing in other collections, on generated data: the merge of a 100,000-location database
// into an empty one (its categories there) and into itself, and the load of a favourites folder of
// 10,000 shortcuts in 500 folders. The floor beside the merge reads the other file with raw SQLite in
// stored order and inserts the same rows in one transaction (the full-text index filled once, the
// program's page cache for bulk work) into a bare table with the locations file's columns and indexes:
// the physical floor of the same work; beside the favourites load, the same walk and reads of the files
// and the same insert of the shortcuts' rows, likewise.
// Prints one line per measure: name, program ms, floor ms, ratio, and the run's summary.
//
// Usage: zendrel_import_bench [LOCATIONS]

#include "database/KeyedFile.h"
#include "engine/import/DatabaseMerge.h"
#include "engine/import/FavoritesLoad.h"
#include "FloorDatabase.h"
#include "LocationGenerator.h"
#include "store/DataDictionary.h"
#include "store/Store.h"
#include "YesToQuestions.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <functional>

using namespace zendrel;
using namespace zendrel::bench;

namespace {

using Clock = std::chrono::steady_clock;

// Counts what a run would show, and shows nothing.
double timed(const std::function<bool()>& work)
{
    const Clock::time_point start = Clock::now();
    if (!work())
        return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A floor of zero or less means there is none to compare with, which also keeps the ratio from
// dividing by zero. A program time of 300 ms over a floor of 200 ms prints 1.50.
void print(const char* measure, double program, double floor, const QString& summary)
{
    if (floor > 0)
        std::printf("%s\t%.1f ms\t%.1f ms\t%.2f\t%s\n", measure, program, floor, program / floor,
                    qPrintable(summary));
    else
        std::printf("%s\t%.1f ms\t-\t-\t%s\n", measure, program, qPrintable(summary));
}

bool fillStore(const QString& folder, const std::vector<LocationRecord>& records, bool withLocations)
{
    YesToQuestions messages;
    Store store(folder, messages);
    store.categories().open();
    store.locations().open();
    if (!store.categories().fileManager().ensureOpen() || !store.locations().fileManager().ensureOpen())
        return false;
    {
        EngineTransaction t(store.engine(), 5000);
        for (const QString& name : LocationGenerator::categoryNames()) {
            CategoryRecord cat;
            cat.category = name;
            store.categories().fileManager().insert(cat, InsertMode::Quiet);
        }
        if (!t.commit().ok())
            return false;
    }
    if (!withLocations)
        return true;
    for (std::size_t first = 0; first < records.size(); first += 5000) {
        EngineTransaction t(store.engine(), 5000);
        for (std::size_t i = first; i < std::min(records.size(), first + 5000); ++i) {
            store.locations().fileManager().insert(records[i], InsertMode::Quiet);
        }
        if (!t.commit().ok())
            return false;
    }
    store.locations().close();
    store.categories().close();
    return true;
}

// The floor of the merge: the other file read raw in stored order, then the same batched insert.
bool floorMerge(const QString& otherFile, const QString& floorFile)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(otherFile).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_stmt* stmt = nullptr;
    const char* sql =
        "SELECT Location, Description, Category, Rating, Keyword, SiteInfo FROM data ORDER BY rowid";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    std::vector<LocationRecord> records;
    const auto text = [stmt](int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                 sqlite3_column_bytes(stmt, c));
    };
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        LocationRecord r;
        r.location = text(0);
        r.description = text(1);
        r.category = text(2);
        r.rating = sqlite3_column_int64(stmt, 3);
        r.keyword = text(4);
        r.siteInfo = text(5);
        records.push_back(std::move(r));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    FloorDatabase floor(floorFile);
    return floor.isOpen() && floor.insertAtOnce(floor.rows(records));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir work;
    const QString other = work.filePath(QStringLiteral("other"));
    const QString here = work.filePath(QStringLiteral("here"));
    QDir().mkpath(other);
    QDir().mkpath(here);
    LocationGenerator generator;
    const std::vector<LocationRecord> records =
        generator.locations(count, LocationGenerator::bigCategory(), count / 20);
    if (!fillStore(other, records, true) || !fillStore(here, {}, false)) {
        std::fprintf(stderr, "could not make the databases\n");
        return 2;
    }
    const QString otherFile = QDir(other).filePath(QStringLiteral("URL_L.TPS"));

    const auto merge = [](const QString& into, const QString& from, MergeSummary* summary) {
        YesToQuestions messages;
        Store store(into, messages);
        DatabaseMerge run(store, messages, from, MergeCategories::Leave, RefusalQuestion::GoOn);
        if (!run.open())
            return false;
        while (run.step()) {
        }
        *summary = run.summary();
        return run.failure().isEmpty();
    };
    const auto describe = [](const MergeSummary& s) {
        return QStringLiteral("read %1, added %2, already stored %3, category missing %4, other %5")
            .arg(s.read)
            .arg(s.added)
            .arg(s.alreadyStored)
            .arg(s.missingCategory)
            .arg(s.otherRefusals);
    };

    MergeSummary intoEmpty;
    const double program = timed([&] { return merge(here, otherFile, &intoEmpty); });
    const double floor =
        timed([&] { return floorMerge(otherFile, work.filePath(QStringLiteral("floor.db"))); });
    print("merge into an empty database", program, floor, describe(intoEmpty));
    MergeSummary intoItself;
    const double self = timed([&] { return merge(other, otherFile, &intoItself); });
    print("merge into itself", self, -1, describe(intoItself));

    // Favourites: 10,000 shortcuts in 500 folders.
    const QString favourites = work.filePath(QStringLiteral("Favorites"));
    std::vector<LocationRecord> shortcutRows;
    for (int d = 0; d < 500; ++d) {
        QDir().mkpath(favourites + QStringLiteral("/Folder %1").arg(d));
        for (int i = 0; i < 20; ++i) {
            QFile f(favourites + QStringLiteral("/Folder %1/Site %2.url").arg(d).arg(i));
            if (!f.open(QIODevice::WriteOnly))
                return 2;
            const QString url = QStringLiteral("http://site%1-%2.example/").arg(d).arg(i);
            f.write("[InternetShortcut]\r\nURL=" + url.toUtf8() + "\r\n");
            LocationRecord r;
            r.location = url;
            r.description = QStringLiteral("Site %1").arg(i);
            r.category = QStringLiteral("Folder %1").arg(d);
            r.siteInfo = QStringLiteral("Folder %1/Site %2.url").arg(d).arg(i);
            shortcutRows.push_back(r);
        }
    }
    const QString loadFolder = work.filePath(QStringLiteral("loaded"));
    QDir().mkpath(loadFolder);
    FavoritesSummary loaded;
    const double load = timed([&] {
        YesToQuestions messages;
        Store store(loadFolder, messages);
        FavoritesLoad run(store, listFavorites(favourites));
        while (run.step()) {
        }
        loaded = run.summary();
        return loaded.failure.isEmpty();
    });
    const double loadFloor = timed([&] {
        // The same walk and reads of the files, then the same rows inserted at once.
        qint64 bytes = 0;
        QDirIterator it(favourites, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                bytes += f.readAll().size();
        }
        if (bytes == 0)
            return false;
        FloorDatabase floorDb(work.filePath(QStringLiteral("floor-favourites.db")));
        return floorDb.isOpen() && floorDb.insertAtOnce(floorDb.rows(shortcutRows));
    });
    print("favourites, 10,000 in 500 folders", load, loadFloor,
          QStringLiteral("files %1, added %2, categories %3")
              .arg(loaded.listed)
              .arg(loaded.added)
              .arg(loaded.categoriesAdded));
    return 0;
}
