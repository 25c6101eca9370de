// Measures the load of a web browser's bookmarks on generated files: a places.sqlite and a Bookmarks
// JSON of 100,000 bookmarks each, in 500 folders two deep, into an empty catalogue. The floor beside
// each reads the same file with raw SQLite (the same query) or QJsonDocument (the same walk) and
// inserts the same rows in one transaction (the full-text index filled once, the program's page cache
// for bulk work) into a bare table with the locations file's columns and indexes: the physical floor. Prints
// one line per measure as scripts/bench.sh tabulates it ("figure", measure, program ms, floor ms, goal), then
// the run's summary after "#".
//
// Usage: zendrel_browser_bench [BOOKMARKS]

#include "engine/import/BrowserLoad.h"
#include "FloorDatabase.h"
#include "platform/MessageService.h"
#include "store/Store.h"
#include "YesToQuestions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <unordered_map>

using namespace zendrel;
using namespace zendrel::bench;

namespace {

using Clock = std::chrono::steady_clock;
// Bookmark i goes to folder i % kFolders at position i / kFolders, so 100,000 bookmarks give 200
// per folder. Folder ids start at 10 and bookmark ids at 1000 in the same table, so more than 990
// folders would make the ids collide.
constexpr int kFolders = 500;
// Each measure runs this many times, and the fastest program run and the fastest floor run are
// kept.
constexpr int kRounds = 3;

// Returns elapsed milliseconds, or -1 if the work reports failure. The steady clock never runs
// backwards, so a negative result can't be a real time. Objects local to the work are destroyed
// before the clock is read again, so their cleanup counts too.
double timed(const std::function<bool()>& work)
{
    const Clock::time_point start = Clock::now();
    if (!work())
        return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

QString folderName(int f)
{
    return QStringLiteral("Folder %1").arg(f);
}

// Builds the tree root (1), toolbar (2), Top (3), then the numbered folders, with the bookmarks
// spread over them. Bookmark 1234, for instance, gets place 1235, bookmark id 2234, parent 10 +
// 234 = 244 and position 2.
bool writePlaces(const QString& path, int count)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return false;
    // The script ends inside an open transaction that lasts until the COMMIT below. Without it
    // each insert would commit on its own and making the file would take far longer.
    bool ok =
        sqlite3_exec(db,
                     "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR);"
                     "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, "
                     "parent INTEGER, position INTEGER, title LONGVARCHAR, guid TEXT);"
                     "CREATE TABLE moz_keywords (id INTEGER PRIMARY KEY, keyword TEXT, place_id INTEGER);"
                     "BEGIN;"
                     "INSERT INTO moz_bookmarks VALUES (1, 2, NULL, 0, 0, '', 'root________');"
                     "INSERT INTO moz_bookmarks VALUES (2, 2, NULL, 1, 0, 'toolbar', 'toolbar_____');"
                     "INSERT INTO moz_bookmarks VALUES (3, 2, NULL, 2, 0, 'Top', 'f_top');",
                     nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* folder = nullptr;
    sqlite3_stmt* place = nullptr;
    sqlite3_stmt* mark = nullptr;
    // Statements are compiled against the existing schema, so the tables have to be created before
    // these calls.
    sqlite3_prepare_v2(db, "INSERT INTO moz_bookmarks VALUES (?, 2, NULL, 3, ?, ?, ?)", -1, &folder, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO moz_places VALUES (?, ?)", -1, &place, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO moz_bookmarks VALUES (?, 1, ?, ?, ?, ?, ?)", -1, &mark, nullptr);
    for (int f = 0; ok && f < kFolders; ++f) {
        const QByteArray name = folderName(f).toUtf8();
        const QByteArray guid = "f" + QByteArray::number(f);
        sqlite3_bind_int(folder, 1, 10 + f);
        sqlite3_bind_int(folder, 2, f);
        // SQLITE_TRANSIENT makes SQLite copy the bytes. The arrays die at the end of each pass,
        // while a binding outlives sqlite3_reset.
        sqlite3_bind_text(folder, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(folder, 4, guid.constData(), int(guid.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(folder) == SQLITE_DONE;
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(folder);
    }
    for (int i = 0; ok && i < count; ++i) {
        const QByteArray url =
            "https://site" + QByteArray::number(i) + ".example/page?q=" + QByteArray::number(i);
        const QByteArray title = "Site number " + QByteArray::number(i);
        const QByteArray guid = "b" + QByteArray::number(i);
        sqlite3_bind_int(place, 1, i + 1);
        sqlite3_bind_text(place, 2, url.constData(), int(url.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(place) == SQLITE_DONE;
        sqlite3_reset(place);
        sqlite3_bind_int(mark, 1, 1000 + i);
        sqlite3_bind_int(mark, 2, i + 1);
        sqlite3_bind_int(mark, 3, 10 + i % kFolders);
        sqlite3_bind_int(mark, 4, i / kFolders);
        sqlite3_bind_text(mark, 5, title.constData(), int(title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(mark, 6, guid.constData(), int(guid.size()), SQLITE_TRANSIENT);
        // Testing ok first keeps a failed place insert from being hidden by a bookmark insert that
        // succeeds.
        ok = ok && sqlite3_step(mark) == SQLITE_DONE;
        sqlite3_reset(mark);
    }
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so these
    // come first. Finalizing a null statement does nothing.
    sqlite3_finalize(folder);
    sqlite3_finalize(place);
    sqlite3_finalize(mark);
    // After a failure the COMMIT is skipped, and closing the connection rolls the open transaction
    // back.
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Writes the same titles, addresses and folder spread as writePlaces, so both measures load
// equivalent bookmarks. Only the bookmark bar has content; the other two roots are empty folders.
bool writeChromium(const QString& path, int count)
{
    QJsonArray folders;
    // Children are collected per folder first, because putting an array into a QJsonObject stores
    // its value at that moment; later appends wouldn't reach the folder.
    std::vector<QJsonArray> children(kFolders);
    for (int i = 0; i < count; ++i)
        children[std::size_t(i % kFolders)].append(
            QJsonObject{{"type", "url"},
                        {"name", QStringLiteral("Site number %1").arg(i)},
                        {"url", QStringLiteral("https://site%1.example/page?q=%1").arg(i)}});
    for (int f = 0; f < kFolders; ++f)
        folders.append(
            QJsonObject{{"type", "folder"}, {"name", folderName(f)}, {"children", children[std::size_t(f)]}});
    const QJsonObject top{{"type", "folder"}, {"name", "Top"}, {"children", folders}};
    const QJsonObject roots{
        {"bookmark_bar",
         QJsonObject{{"type", "folder"}, {"name", "Bookmarks bar"}, {"children", QJsonArray{top}}}},
        {"other", QJsonObject{{"type", "folder"}, {"name", "Other bookmarks"}, {"children", QJsonArray{}}}},
        {"synced",
         QJsonObject{{"type", "folder"}, {"name", "Mobile bookmarks"}, {"children", QJsonArray{}}}}};
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(QJsonDocument(QJsonObject{{"roots", roots}, {"version", 1}}).toJson()) > 0;
}

// Builds the record for one bookmark from its direct folder and its root. Folder "Folder 7" under
// "Bookmarks bar" gives category "Top: Folder 7" and site info "Bookmarks bar/Top/Folder 7". The
// keyword is fixed because every generated address starts with https.
LocationRecord row(const QString& url, const QString& title, const QString& folder, const QString& root)
{
    LocationRecord r;
    r.location = url;
    r.description = title;
    r.category = QStringLiteral("Top: ") + folder;
    r.keyword = QStringLiteral("https");
    r.siteInfo = root + QStringLiteral("/Top/") + folder;
    return r;
}

// Works in two passes: the query loop collects folder titles by id and records that hold only
// their parent's id, then a second loop swaps ids for titles. The result therefore doesn't depend
// on a folder's row coming before its bookmarks.
bool floorPlaces(const QString& places, const QString& floorFile)
{
    sqlite3* db = nullptr;
    // immutable=1 lets SQLite skip locking and change checks, which holds here because the file is
    // finished before any measuring. The parameters only take effect with SQLITE_OPEN_URI.
    const QByteArray uri = "file:" + QFile::encodeName(places) + "?mode=ro&immutable=1";
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt* stmt = nullptr;
    // The LEFT JOIN keeps folder rows, whose fk is NULL; an inner join would drop them and leave
    // no titles to look up.
    sqlite3_prepare_v2(db,
                       "SELECT b.id, b.type, b.parent, b.title, b.guid, b.fk, p.url FROM moz_bookmarks b "
                       "LEFT JOIN moz_places p ON p.id = b.fk ORDER BY b.parent, b.position, b.id",
                       -1, &stmt, nullptr);
    const auto text = [&stmt](int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                 sqlite3_column_bytes(stmt, c));
    };
    std::unordered_map<qint64, QString> folders;
    std::vector<LocationRecord> records;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // Type 2 marks a folder, as writePlaces stores it; any other row is taken as a bookmark.
        if (sqlite3_column_int64(stmt, 1) == 2)
            folders[sqlite3_column_int64(stmt, 0)] = text(3);
        else
            records.push_back(row(text(6), text(3), QString::number(sqlite3_column_int64(stmt, 2)),
                                  QStringLiteral("Bookmarks Toolbar")));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    for (LocationRecord& r : records) {
        // The parent id travels in the category: "Top: 244" without its first five characters is
        // "244", the key of the folder's title. This relies on the exact prefix that row() writes.
        const QString folder = folders[r.category.mid(5).toLongLong()];
        r.category = QStringLiteral("Top: ") + folder;
        r.siteInfo = QStringLiteral("Bookmarks Toolbar/Top/") + folder;
    }
    FloorDatabase floor(floorFile);
    return floor.isOpen() && floor.insertAtOnce(floor.rows(records));
}

// Recurses depth first and hands down only the nearest folder's name, since row() supplies the
// "Top" level itself. A node with no children yields an empty array, which ends the recursion.
void walk(const QJsonObject& node, const QString& folder, std::vector<LocationRecord>& records)
{
    for (const QJsonValue& v : node.value(QLatin1String("children")).toArray()) {
        const QJsonObject child = v.toObject();
        if (child.value(QLatin1String("type")).toString() == QLatin1String("folder"))
            walk(child, child.value(QLatin1String("name")).toString(), records);
        else
            records.push_back(row(child.value(QLatin1String("url")).toString(),
                                  child.value(QLatin1String("name")).toString(), folder,
                                  QStringLiteral("Bookmarks bar")));
    }
}

bool floorChromium(const QString& path, const QString& floorFile)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject roots =
        QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("roots")).toObject();
    std::vector<LocationRecord> records;
    for (const char* name : {"bookmark_bar", "other", "synced"})
        walk(roots.value(QLatin1String(name)).toObject(), QString(), records);
    FloorDatabase floor(floorFile);
    return floor.isOpen() && floor.insertAtOnce(floor.rows(records));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    // Holds the generated files, stores and floor databases, and deletes them all when main
    // returns.
    QTemporaryDir work;
    const QString places = work.filePath(QStringLiteral("places.sqlite"));
    const QString bookmarks = work.filePath(QStringLiteral("Bookmarks"));
    // The files are made before any clock starts. Exit code 2 means a step failed, while 1 means
    // the runs worked but missed the goal.
    if (!writePlaces(places, count) || !writeChromium(bookmarks, count)) {
        std::fprintf(stderr, "could not make the browser files\n");
        return 2;
    }
    bool met = true;
    // Shared by both measures and never restarted: the first uses store0 to store2, the second
    // store3 to store5. Each run thus starts with its own empty folder and floor file.
    int round = 0;
    // Alternates program and floor within each round, so a change in machine load tends to touch
    // both sides. Returns false only when a run fails; a missed goal is recorded in met instead.
    const auto measure = [&](const char* name, const QString& file,
                             const std::function<bool(const QString&, const QString&)>& floorRun) {
        double program = 1e30;
        double floor = 1e30;
        QString summary;
        for (int r = 0; r < kRounds; ++r, ++round) {
            const QString folder = work.filePath(QStringLiteral("store%1").arg(round));
            QDir().mkpath(folder);
            // The timed part covers opening the store, reading the bookmarks file, every load step
            // and the destruction of these objects.
            const double p = timed([&] {
                // Declared before the store that is given it, so it is destroyed after the store.
                YesToQuestions messages;
                Store store(folder, messages);
                BrowserLoad load(store, readBookmarksFile(file));
                while (load.step()) {
                }
                summary = load.summary().text();
                // Requiring the exact count makes an incomplete load a failure instead of a fast
                // time.
                return load.summary().failure.isEmpty() && load.summary().added == count;
            });
            const double f =
                timed([&] { return floorRun(file, work.filePath(QStringLiteral("floor%1.db").arg(round))); });
            if (p < 0 || f < 0) {
                std::fprintf(stderr, "%s: a step failed (%s)\n", name, qPrintable(summary));
                return false;
            }
            program = std::min(program, p);
            floor = std::min(floor, f);
        }
        // Compares the best times, which may come from different rounds. 900 ms against a floor of
        // 600 ms is exactly 1.5 and still passes. Once one measure misses, met stays false.
        met = met && program / floor <= 1.5;
        // The fields are separated by tabs. The printed goal of 1.5 repeats the limit tested
        // above, so the two have to change together.
        std::printf("figure\tbrowser load of %d bookmarks from %s\t%.1f\t%.1f\t1.5\n", count, name, program,
                    floor);
        std::printf("# %s\n", qPrintable(summary));
        return true;
    };
    // A failure in the first measure skips the second, and the verdict line isn't printed.
    if (!measure("places.sqlite", places, floorPlaces) ||
        !measure("Bookmarks JSON", bookmarks, floorChromium))
        return 2;
    std::printf("goal (within 1.5x of the floor): %s\n", met ? "met" : "NOT met");
    return met ? 0 : 1;
}
