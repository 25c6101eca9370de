// Measures finding locations through the full-text index on generated data: the first page (and the
// count the browse shows) of three kinds of search, each beside the same FTS5 query run in raw SQLite
// on a connection of its own; the index's share of the file; bulk inserts with the index against the
// same inserts with it dropped; the search command against the sqlite3 shell. Run by hand:
//   zendrel_search_bench [LOCATIONS [INSERTED [FOLDER]]]   (1,000,000 and 100,000 unless given)
// FOLDER: a catalogue of LOCATIONS built before (by zendrel_browse_bench --build), measured in place
// of building one; the rows of the bulk inserts and the command are left out.

#include "LocationGenerator.h"
#include "ProgramSide.h"

#include "database/KeyedView.h"
#include "database/StructureCheck.h"
#include "engine/locations/LocationSearch.h"
#include "platform/MessageService.h"
#include "store/DataDictionary.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <sqlite3.h>

using namespace zendrel;
using namespace zendrel::bench;

namespace {

using Clock = std::chrono::steady_clock;

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Prints the text without its caption and answers Ok, so no message can hold up a timing.
class SilentMessages : public MessageService
{
public:
    MessageAnswer show(MessageLevel, const QString&, const QString& text) override
    {
        out() << "message: " << text << Qt::endl;
        return MessageAnswer::Ok;
    }
};

// One row of scripts/bench.sh's table: a ratio goal, or a goal in milliseconds ("30ms").
void figure(const QString& measure, double program, double floor, const QString& goal)
{
    // The fields are split by tabs, so a measure's name must not hold one. The line is flushed at
    // once and stands even if a later step fails.
    out() << "figure\t" << measure << '\t' << program << '\t' << floor << '\t' << goal << Qt::endl;
}

// The best of `runs` timings of `work`, which returns the rows it read (-1 on failure).
template <class Work> double best(int runs, qint64* rows, Work work)
{
    // A start value above any real timing, so the first run replaces it. `rows` keeps the result
    // of the last run, not of the fastest one.
    double fastest = 1e12;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        *rows = work();
        fastest = std::min(fastest, millisecondsSince(start));
    }
    return fastest;
}

// Runs one query to its end, with `match` bound to its first parameter. Preparing is part of the
// timed work, and a statement that can't be prepared gives -1.
qint64 stepAll(sqlite3* db, const QString& sql, const QString& match)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return -1;
    const QByteArray bound = match.toUtf8();
    sqlite3_bind_text(stmt, 1, bound.constData(), int(bound.size()), SQLITE_TRANSIENT);
    qint64 rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // Each column is fetched as text, so that the raw side pays for reading the values and not
        // just for finding the rows.
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            sqlite3_column_text(stmt, c);
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

// The term of the index whose number of locations lies nearest `wanted`.
QString termNear(sqlite3* db, qint64 wanted, qint64* documents)
{
    // The 'row' form of fts5vocab has one row per term, with the number of rows holding it in doc.
    // It is made in the temp schema, which a read-only connection may still write to. On a second
    // call the CREATE fails because the table is there, and the first one is used.
    sqlite3_exec(db, "CREATE VIRTUAL TABLE temp.words USING fts5vocab(main, data_fts, 'row')", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // Sorts by distance from the wanted number: for 500,000, a term in 480,000 locations comes
    // before one in 530,000. Terms of up to three letters are passed over.
    sqlite3_prepare_v2(
        db, "SELECT term, doc FROM temp.words WHERE length(term) > 3 ORDER BY abs(doc - ?) LIMIT 1", -1,
        &stmt, nullptr);
    sqlite3_bind_int64(stmt, 1, wanted);
    QString term;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        term = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        *documents = sqlite3_column_int64(stmt, 1);
    }
    sqlite3_finalize(stmt);
    return term;
}

// The first column of the first row, or -1 when the statement can't be prepared or gives no row,
// for instance where SQLite was built without dbstat. A NULL, such as a sum over nothing, reads as
// 0.
qint64 scalar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

// The best of three whole runs, with the start of the process included, since a user of the
// command waits for that too.
double timedRun(const QString& program, const QStringList& args, qint64* lines)
{
    double fastest = 1e12;
    for (int i = 0; i < 3; ++i) {
        QProcess p;
        const auto start = Clock::now();
        p.start(program, args);
        // -1 lifts QProcess's default limit of 30 seconds. The output gathers in the object
        // meanwhile, and its lines are counted after the clock has been read.
        p.waitForFinished(-1);
        fastest = std::min(fastest, millisecondsSince(start));
        *lines = p.readAllStandardOutput().count('\n');
    }
    return fastest;
}

// Makes a catalogue in `folder` and gives in `ms` the time of the bulk insert alone; creating the
// files, adding the categories and dropping the triggers come before the clock starts.
bool build(const QString& folder, const std::vector<LocationRecord>& records, MessageService& messages,
           bool withIndex, double* ms)
{
    QDir().mkpath(folder);
    ProgramSide side(folder, messages);
    if (!side.addCategories(LocationGenerator::categoryNames()))
        return false;
    if (!withIndex) {
        // Without its three triggers the table data_fts stays in the file, but inserts no longer
        // write to it, and that writing is the cost being compared. The names need the schema in
        // front because the engine's connection holds the file under one.
        const QString schema = side.locations().file()->schema();
        for (const char* object : {"data_fts_insert", "data_fts_update", "data_fts_delete"})
            sqlite3_exec(side.store().engine().handle(),
                         (QStringLiteral("DROP TRIGGER ") + sqlIdentifier(schema) + QLatin1Char('.') +
                          QLatin1String(object))
                             .toUtf8()
                             .constData(),
                         nullptr, nullptr, nullptr);
    }
    const auto start = Clock::now();
    std::vector<qint64> commitPoints;
    // The commit points are required by the call and not used here.
    const bool done = side.bulkInsert(records, &commitPoints);
    *ms = millisecondsSince(start);
    if (!done)
        out() << "insert failed: " << side.failure() << Qt::endl;
    return done;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int inserted = argc > 2 ? std::atoi(argv[2]) : 100000;
    const QString existing = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    QTemporaryDir dir;
    SilentMessages messages;
    LocationGenerator generator;
    // With a catalogue given, no records are generated and `some` below is empty too. Otherwise
    // `some` is the first part of the same records, cut to their number when INSERTED is larger
    // than LOCATIONS.
    const std::vector<LocationRecord> records =
        generator.locations(existing.isEmpty() ? count : 0, LocationGenerator::bigCategory(), count / 10);

    // Bulk inserts, committed in the bulk path's batches, with and without the index's triggers.
    const std::vector<LocationRecord> some(records.begin(),
                                           records.begin() + std::min<int>(inserted, int(records.size())));
    if (existing.isEmpty()) {
        // Both sides insert the same records into new folders. The folder "with" is used again at
        // the end, as the smaller catalogue for the command.
        double withMs = 0, withoutMs = 0;
        if (!build(dir.filePath(QStringLiteral("without")), some, messages, false, &withoutMs) ||
            !build(dir.filePath(QStringLiteral("with")), some, messages, true, &withMs))
            return 2;
        out() << "bulk insert of " << some.size() << " locations: with the index " << withMs
              << " ms, without " << withoutMs << " ms, ratio " << withMs / withoutMs << " (goal 1.5)"
              << Qt::endl;
        figure(
            QStringLiteral("search: bulk insert of %1 with the index, against without it").arg(some.size()),
            withMs, withoutMs, QStringLiteral("1.5"));
    }

    const QString folder = existing.isEmpty() ? dir.filePath(QStringLiteral("big")) : existing;
    if (existing.isEmpty()) {
        double buildMs = 0;
        if (!build(folder, records, messages, true, &buildMs))
            return 2;
        out() << "built " << count << " locations with the index in " << buildMs << " ms" << Qt::endl;
    }
    // Whatever its extension says, this is an SQLite database, and the raw side opens it directly.
    const QString path = QDir(folder).filePath(QStringLiteral("URL_L.TPS"));

    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const qint64 pages = scalar(raw, "PRAGMA page_count");
    const qint64 pageSize = scalar(raw, "PRAGMA page_size");
    // dbstat gives a row per page, with the table or index it belongs to. The pattern gathers the
    // tables FTS5 keeps its index in, whose names all begin with that of the virtual table.
    const qint64 indexBytes = scalar(raw, "SELECT sum(pgsize) FROM dbstat WHERE name LIKE 'data_fts%'");
    // Two shares of the same size: an index of 50 MiB in a file of 200 MiB is 25% of the file and
    // 0.33 of the rest.
    out() << "file " << pages * pageSize / 1048576.0 << " MiB, full-text index " << indexBytes / 1048576.0
          << " MiB: " << 100.0 * double(indexBytes) / double(pages * pageSize) << "% of the file, "
          << double(indexBytes) / double(pages * pageSize - indexBytes) << " of the rest" << Qt::endl;

    qint64 rareDocs = 0, halfDocs = 0;
    const QString rare = termNear(raw, 3, &rareDocs);
    // Half of the LOCATIONS argument, even for a catalogue built before, so the argument has to
    // match that catalogue for the label and the load to be as meant.
    const QString half = termNear(raw, count / 2, &halfDocs);
    // `kind` is the label in the table and in the figure line; `typed` is the text as a user would
    // enter it.
    struct Search
    {
        QString kind;
        QString typed;
    };
    const std::vector<Search> searches{
        {QStringLiteral("rare word ") + rare, rare},
        {QStringLiteral("word in ") + QString::number(halfDocs) + QStringLiteral(" locations: ") + half,
         half},
        {QStringLiteral("one-letter prefix s"), QStringLiteral("s")},
        {QStringLiteral("two words: ") + half + QStringLiteral(" s"), half + QStringLiteral(" s")}};

    // The program's side has its own connection to the file, beside the raw one that is still
    // open.
    ProgramSide side(folder, messages);
    if (!side.locations().ensureOpen())
        return 2;
    KeyedFile& file = *side.locations().file();
    // The width goes back to 0 before the line end, which would otherwise be padded like a column.
    out() << Qt::left << qSetFieldWidth(44) << "search (description order, first 100)" << qSetFieldWidth(12)
          << "program ms"
          << "raw ms"
          << "ratio"
          << "count ms"
          << "raw count"
          << "found" << qSetFieldWidth(0) << Qt::endl;
    // Rows with an empty Description_k are left out and ties go by rowid, to give the rows of the
    // program's description order. The inner SELECT lets the index choose the rows before they are
    // sorted and cut to 100.
    const QString rawPage = QStringLiteral(
        "SELECT rowid, zchange, Location, Description, Category, Rating, Keyword, SiteInfo FROM data WHERE "
        "Description_k <> '' AND rowid IN (SELECT rowid FROM data_fts WHERE data_fts MATCH ?1) ORDER BY "
        "Description_k, rowid LIMIT 100");
    // Counts the matches in the index alone, without looking at the descriptions, so it does less
    // than the page query.
    const QString rawCount = QStringLiteral("SELECT count(*) FROM data_fts WHERE data_fts MATCH ?1");
    for (const Search& s : searches) {
        // Both sides take their match from this one object: the view through condition(), the raw
        // queries through matchQuery(). A change in how typed text is read reaches both.
        const LocationSearch search(s.typed);
        KeyedView view(file);
        view.setKeyOrder(LocationKey::ByDescription);
        view.setFilter(search.condition(file.schema()));
        qint64 rows = 0, rawRows = 0, found = 0, ignored = 0;
        // A failed page gives -1, which shows up below as a difference in rows.
        const double program = best(5, &rows, [&view] {
            std::deque<StoredRecord> page;
            return view.page(nullptr, true, 100, &page).ok() ? qint64(page.size()) : -1;
        });
        const double floor = best(5, &rawRows, [&] { return stepAll(raw, rawPage, search.matchQuery()); });
        const double counted = best(3, &found, [&view] {
            qint64 n = 0;
            return view.count(&n).ok() ? n : -1;
        });
        // Prepares the statement anew in each run, as stepAll does for the page. Its count goes to
        // `ignored` and is not compared with the program's.
        const double rawCounted = best(3, &ignored, [&] {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(raw, rawCount.toUtf8().constData(), -1, &stmt, nullptr);
            const QByteArray q = search.matchQuery().toUtf8();
            sqlite3_bind_text(stmt, 1, q.constData(), int(q.size()), SQLITE_TRANSIENT);
            sqlite3_step(stmt);
            const qint64 n = sqlite3_column_int64(stmt, 0);
            sqlite3_finalize(stmt);
            return n;
        });
        out() << Qt::left << qSetFieldWidth(44) << s.kind << qSetFieldWidth(12) << program << floor
              << program / floor << counted << rawCounted << found << qSetFieldWidth(0) << Qt::endl;
        // The goal here is a time, not a ratio: the page should be there within 30 ms. The ratio
        // to the raw query is printed in the table for information only.
        figure(QStringLiteral("search: first page, ") + s.kind, program, floor, QStringLiteral("30ms"));
        // Only the numbers of rows are compared, not the rows. A difference is printed and leaves
        // the exit status as it is.
        if (rows != rawRows)
            out() << "  rows differ: program " << rows << ", raw " << rawRows << Qt::endl;
    }
    sqlite3_close(raw);
    // A catalogue built before stops here, because the folder "with" was not made in this run.
    if (!existing.isEmpty())
        return 0;

    // The command against the sqlite3 shell on the same query, on the smaller catalogue.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/zendrel");
    const QString small = dir.filePath(QStringLiteral("with"));
    qint64 commandLines = 0, shellLines = 0;
    // The word was picked from the big catalogue; in the smaller one it may be in a different
    // share of the locations.
    const QString word = half;
    const double command =
        timedRun(program, {QStringLiteral("--data"), small, QStringLiteral("search"), word}, &commandLines);
    // The quotes and the star make a prefix search: for the word "abcd" the shell gets MATCH
    // '"abcd"*'. There is no LIMIT, so all matching rows are printed.
    const double shell = timedRun(
        QStringLiteral("sqlite3"),
        {QDir(small).filePath(QStringLiteral("URL_L.TPS")),
         QStringLiteral(
             "SELECT Location, Description, Category, Rating, Keyword FROM data WHERE Description_k <> "
             "'' AND rowid IN (SELECT rowid FROM data_fts WHERE data_fts MATCH '\"%1\"*') ORDER BY "
             "Description_k, rowid")
             .arg(word)},
        &shellLines);
    // The line counts stand beside the times so that a reader can see whether both sides printed a
    // similar amount.
    out() << "search command on " << some.size() << " locations (" << word << "): " << command << " ms, "
          << commandLines << " lines; sqlite3 shell " << shell << " ms, " << shellLines << " lines; ratio "
          << command / shell << " (goal 1.5)" << Qt::endl;
    figure(QStringLiteral("search: the command on %1, against the sqlite3 shell").arg(some.size()), command,
           shell, QStringLiteral("1.5"));
    // A missed goal doesn't change the exit status; the goals are in the figure lines, for the
    // script that reads them.
    return 0;
}
