// Measures the export run against the bare work beneath it, in one run on generated data: 100,000
// locations in 2,000 categories that each carry fragments of all five kinds, exported in every layout
// and both orders. The floor beside each export reads the same rows in the same order with raw SQLite
// (the locations, and the fragments at each change of category) and writes the same bytes with one
// buffered write per file, put on the disk as the run puts its files there. Each export's time is printed
// beside its floor and their ratio; then the store's reading alone against the raw read, and how much the
// heap in use grows while a run reads. Exit status: 0 when every ratio meets its goal, 1 when one misses it,
// 2 when a step failed.
//
// Usage: zendrel_export_bench [LOCATIONS [LAYOUT]]   (LAYOUT: one layout alone, as "HTML - Frame")

#include "database/KeyedFile.h"
#include "database/Sqlite.h"
#include "database/StructureCheck.h"
#include "engine/export/ExportRun.h"
#include "platform/FileSync.h"
#include "platform/MessageService.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>

using namespace zendrel;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCategories = 2000;
constexpr int kRounds = 5;
constexpr double kGoal = 1.5;

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

double bestOf(int rounds, const std::function<bool()>& step)
{
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < rounds; ++round) {
        const Clock::time_point start = Clock::now();
        if (!step())
            return -1;
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

// Notices are acknowledged and questions answered No; nothing should be asked.
class QuietMessages : public MessageService
{
public:
    MessageAnswer show(MessageLevel level, const QString& caption, const QString& text) override
    {
        out() << "message: " << caption << ": " << text << Qt::endl;
        ++shown;
        return level == MessageLevel::Question ? MessageAnswer::No : MessageAnswer::Ok;
    }
    int shown = 0;
};

class CountingStop : public ErrorStop
{
public:
    StopChoice stop(const QString& text) override
    {
        out() << "stop: " << text << Qt::endl;
        ++stops;
        return StopChoice::GoOn;
    }
    int stops = 0;
};

// The bytes of the heap in use: what the run holds, not what the allocator keeps in reserve.
qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks);
}

// A catalogue that looks like a real one: categories of uneven size, descriptions of a few words with
// some left blank, notes on a third of the sites, ratings 0 to 10. The same seed gives the same data.
class Catalogue
{
public:
    QStringList categories;

    bool build(Store& store, int locations)
    {
        std::mt19937 random(20240611);
        const auto pick = [&random](int below) { return int(random() % unsigned(below)); };
        static const char* const words[] = {
            "alpha",   "Bravo", "charlie", "Delta",  "echo",     "Foxtrot", "golf",   "Hotel",  "india",
            "Juliett", "kilo",  "Lima",    "mike",   "November", "oscar",   "Papa",   "quebec", "Romeo",
            "sierra",  "Tango", "uniform", "Victor", "whiskey",  "X-ray",   "yankee", "Zulu"};
        const auto sentence = [&](int minWords, int maxWords) {
            QStringList parts;
            const int n = minWords + pick(maxWords - minWords + 1);
            for (int i = 0; i < n; ++i)
                parts << QString::fromLatin1(words[pick(26)]);
            return parts.join(QLatin1Char(' '));
        };
        for (int c = 0; c < kCategories; ++c)
            categories << QStringLiteral("%1 %2")
                              .arg(QString::fromLatin1(words[c % 26]))
                              .arg(c, 4, 10, QLatin1Char('0'));

        RecordEngine& engine = store.engine();
        store.locations().open();
        FileManager& urls = store.locations().fileManager();
        FileManager& cats = store.categories().fileManager();
        FileManager& html = store.fragments().fileManager();
        if (!urls.ensureOpen() || !cats.ensureOpen() || !html.ensureOpen())
            return false;
        EngineTransaction transaction(engine, 5000);
        StoredRecord stored;
        const auto addFragment = [&](const QString& category, const char* kind, const QString& text) {
            FragmentRecord h;
            h.category = category;
            h.typeOfHtml = QString::fromLatin1(kind);
            h.htmlToAdd = text;
            return html.file()->add(h.toValues(), &stored).ok();
        };
        for (const QString& special :
             {QString::fromLatin1(kBeforeAllCategory), QString::fromLatin1(kAfterAllCategory)}) {
            CategoryRecord c;
            c.category = special;
            if (!cats.file()->add(c.toValues(), &stored).ok())
                return false;
        }
        if (!addFragment(QString::fromLatin1(kBeforeAllCategory), "Replace Title",
                         QStringLiteral("Benchmark Sites")) ||
            !addFragment(QString::fromLatin1(kBeforeAllCategory), "Before Category",
                         QStringLiteral("<p>Hello</p>")) ||
            !addFragment(QString::fromLatin1(kAfterAllCategory), "After Category",
                         QStringLiteral("<p>Bye</p>")))
            return false;
        for (const QString& name : categories) {
            CategoryRecord c;
            c.category = name;
            c.description = sentence(2, 6);
            if (!cats.file()->add(c.toValues(), &stored).ok())
                return false;
            for (const char* kind : kHtmlKinds)
                if (!addFragment(
                        name, kind,
                        QStringLiteral("<!-- %1: %2 -->").arg(QString::fromLatin1(kind), sentence(1, 4))))
                    return false;
        }
        for (int i = 0; i < locations; ++i) {
            // Squaring a uniform number makes the first categories far bigger than the last.
            const double u = double(random()) / double(std::mt19937::max());
            LocationRecord r;
            r.category = categories[std::min(kCategories - 1, int(u * u * kCategories))];
            r.location = QStringLiteral("https://www.%1.example/%2/%3")
                             .arg(QString::fromLatin1(words[pick(26)]).toLower())
                             .arg(QString::fromLatin1(words[pick(26)]))
                             .arg(i);
            r.description = pick(50) == 0 ? QString() : sentence(2, 8);
            r.rating = pick(11);
            r.keyword = QStringLiteral("https");
            r.siteInfo = pick(3) == 0 ? sentence(5, 30) : QString();
            if (!urls.file()->add(r.toValues(), &stored).ok())
                return false;
        }
        const bool committed = transaction.commit().ok();
        store.locations().close();
        return committed;
    }
};

// The same rows in the same order, read with raw SQLite on a connection of its own.
class FloorReader
{
public:
    explicit FloorReader(const QString& dataFolder)
    {
        const QByteArray path = QDir(dataFolder).filePath(QStringLiteral("URL_L.TPS")).toUtf8();
        sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        registerSqlFunctions(m_db);
        const QByteArray fragments = QDir(dataFolder).filePath(QStringLiteral("URL_H.TPS")).toUtf8();
        sqlite3_stmt* attach = nullptr;
        sqlite3_prepare_v2(m_db, "ATTACH DATABASE ? AS h", -1, &attach, nullptr);
        sqlite3_bind_text(attach, 1, fragments.constData(), int(fragments.size()), SQLITE_TRANSIENT);
        sqlite3_step(attach);
        sqlite3_finalize(attach);

        const FileLayout& layout = fragmentsLayout();
        const KeyDef& key = layout.keys[FragmentKey::ByCategoryKind];
        const QStringList terms = StructureCheck::keyTerms(layout, key);
        // The key's own condition too, or its partial index is not used.
        const QString sql =
            QStringLiteral("SELECT ") +
            sqlIdentifier(StructureCheck::columnName(layout.fields[FragmentField::HtmlToAdd])) +
            QStringLiteral(" FROM h.data WHERE ") + terms.join(QStringLiteral(" = ? AND ")) +
            QStringLiteral(" = ? AND ") + StructureCheck::blankFilter(layout, key) +
            QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", ")) +
            QStringLiteral(", rowid LIMIT 1");
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_prepare_v2(m_db, utf8.constData(), -1, &m_fragment, nullptr);
        for (int k = 0; k < 5; ++k)
            m_kinds[k] = keyFold(QString::fromLatin1(kHtmlKinds[k])).toUtf8();
    }
    ~FloorReader()
    {
        sqlite3_finalize(m_fragment);
        sqlite3_close(m_db);
    }
    FloorReader(const FloorReader&) = delete;
    FloorReader& operator=(const FloorReader&) = delete;

    // Reads every location in the key's order, touching each column, and, when `fragments`, the five
    // fragments of each category at each change of it; the rows read, -1 on failure.
    qint64 read(int key, bool fragments)
    {
        const FileLayout& layout = locationsLayout();
        const KeyDef& k = layout.keys[std::size_t(key)];
        QStringList columns;
        for (const FieldDef& f : layout.fields)
            columns << sqlIdentifier(StructureCheck::columnName(f));
        QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM main.data");
        const QString filter = StructureCheck::blankFilter(layout, k);
        if (!filter.isEmpty())
            sql += QStringLiteral(" WHERE ") + filter;
        sql += QStringLiteral(" ORDER BY ") + StructureCheck::keyTerms(layout, k).join(QStringLiteral(", ")) +
               QStringLiteral(", rowid");
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return -1;
        qint64 rows = 0;
        qint64 touched = 0;
        QByteArray category;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < int(layout.fields.size()); ++c) {
                if (layout.fields[std::size_t(c)].isText())
                    touched += sqlite3_column_bytes(stmt, c) + (sqlite3_column_text(stmt, c) ? 1 : 0);
                else
                    touched += sqlite3_column_int64(stmt, c);
            }
            if (!fragments)
                continue;
            const auto* text =
                reinterpret_cast<const char*>(sqlite3_column_text(stmt, LocationField::Category));
            const QByteArray now(text ? text : "", sqlite3_column_bytes(stmt, LocationField::Category));
            if (now != category) {
                category = now;
                const QByteArray folded = keyFold(QString::fromUtf8(now)).toUtf8();
                for (const QByteArray& kind : m_kinds) {
                    sqlite3_bind_text(m_fragment, 1, folded.constData(), int(folded.size()), SQLITE_STATIC);
                    sqlite3_bind_text(m_fragment, 2, kind.constData(), int(kind.size()), SQLITE_STATIC);
                    if (sqlite3_step(m_fragment) == SQLITE_ROW)
                        touched += sqlite3_column_bytes(m_fragment, 0);
                    sqlite3_reset(m_fragment);
                }
            }
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE && touched >= 0 ? rows : -1;
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_fragment = nullptr;
    QByteArray m_kinds[5];
};

struct OutputFile
{
    QString name;
    QByteArray bytes;
};

std::vector<OutputFile> filesIn(const QString& folder)
{
    std::vector<OutputFile> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile f(QDir(folder).filePath(name));
        if (f.open(QIODevice::ReadOnly))
            files.push_back({name, f.readAll()});
    }
    return files;
}

// Writes every file as the run does, with its durability: each one whole under a new name beside the
// file it replaces, all of them put on the disk (their writing started together, then each one
// waited for), then each moved over the earlier file, and the folder's names put on the disk.
bool writeAll(const QString& folder, const std::vector<OutputFile>& files)
{
    QStringList paths;
    QStringList stagings;
    for (const OutputFile& file : files) {
        paths << QDir(folder).filePath(file.name);
        stagings << paths.back() + QStringLiteral(".part");
        std::FILE* f = std::fopen(stagings.back().toLocal8Bit().constData(), "wbx");
        if (!f)
            return false;
        const bool written = std::fwrite(file.bytes.constData(), 1, std::size_t(file.bytes.size()), f) ==
                             std::size_t(file.bytes.size());
        if (std::fclose(f) != 0 || !written)
            return false;
    }
    for (const QString& staging : stagings)
        startWritingToDisk(staging);
    for (const QString& staging : stagings)
        if (!syncFileToDisk(staging).isEmpty())
            return false;
    for (qsizetype i = 0; i < paths.size(); ++i)
        if (std::rename(stagings[i].toLocal8Bit().constData(), paths[i].toLocal8Bit().constData()) != 0)
            return false;
    return syncFolderToDisk(folder).isEmpty();
}

ExportOptions exportOptions(const QString& fileName, const QString& type, const QString& order)
{
    ExportSettings settings;
    settings.fileName = fileName;
    settings.type = type;
    settings.order = order;
    settings.categories = QStringLiteral("All");
    settings.siteInfo = 1;
    settings.ratings = 1;
    return ExportOptions::fromSettings(settings, QString(), FrameBodyTags::With);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int locations = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const QString onlyLayout = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (locations <= 0) {
        out() << "usage: zendrel_export_bench [LOCATIONS [LAYOUT]]" << Qt::endl;
        return 2;
    }
    QTemporaryDir folder;
    const QString data = folder.filePath(QStringLiteral("data"));
    const QString programOut = folder.filePath(QStringLiteral("program"));
    const QString floorOut = folder.filePath(QStringLiteral("floor"));
    QDir().mkpath(data);
    QDir().mkpath(programOut);
    QDir().mkpath(floorOut);

    QuietMessages messages;
    Store store(data, messages);
    Catalogue catalogue;
    const Clock::time_point built = Clock::now();
    if (!catalogue.build(store, locations)) {
        out() << "could not build the catalogue" << Qt::endl;
        return 2;
    }
    out() << locations << " locations in " << kCategories << " categories with five fragments each, built in "
          << qRound(std::chrono::duration<double>(Clock::now() - built).count()) << " s" << Qt::endl;
    out() << "best of " << kRounds
          << " rounds; floor = raw SQLite read of the same rows + one buffered write per file,"
          << " synced and moved over the earlier file" << Qt::endl
          << Qt::endl;
    out() << QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg("layout", -16)
                 .arg("order", -12)
                 .arg("files", 6)
                 .arg("export ms", 10)
                 .arg("floor ms", 10)
                 .arg("ratio", 7)
          << Qt::endl;

    FloorReader floor(data);
    bool met = true;
    const QStringList types = {QStringLiteral("HTML - Table"),    QStringLiteral("HTML - Simple"),
                               QStringLiteral("HTML - Frame"),    QStringLiteral("ASCII"),
                               QStringLiteral("Comma-Delimited"), QStringLiteral("Bookmark File")};
    for (const QString& type : types) {
        if (!onlyLayout.isEmpty() && type != onlyLayout)
            continue;
        for (const QString& order : {QStringLiteral("Location"), QStringLiteral("Description")}) {
            // A bookmark file is written in category order whatever the order asked for.
            if (type == QLatin1String("Bookmark File") && order == QLatin1String("Description"))
                continue;
            const bool html = type.startsWith(QLatin1Char('H'));
            const QString fileName =
                QDir(programOut).filePath(html ? QStringLiteral("Sites.htm") : QStringLiteral("sites.txt"));
            for (const QFileInfo& old : QDir(programOut).entryInfoList(QDir::Files))
                QFile::remove(old.filePath());
            CountingStop stop;
            const auto exportOnce = [&] {
                ExportRun run(store, stop, exportOptions(fileName, type, order));
                return run.run() == ExportResult::Completed && stop.stops == 0 && messages.shown == 0;
            };
            // The floor writes what the program wrote.
            if (!exportOnce()) {
                out() << type << " " << order << ": the export failed" << Qt::endl;
                return 2;
            }
            const std::vector<OutputFile> files = filesIn(programOut);
            const bool byDescription = order == QLatin1String("Description");
            const auto floorOnce = [&] {
                const qint64 rows =
                    floor.read(byDescription ? LocationKey::ByDescription : LocationKey::ByCategoryLocation,
                               html && !byDescription);
                return rows > 0 && writeAll(floorOut, files);
            };
            // Rounds of the two taken in turn, so that both meet the machine in the same state.
            double program = std::numeric_limits<double>::max();
            double bare = std::numeric_limits<double>::max();
            for (int round = 0; round < kRounds && program >= 0 && bare >= 0; ++round) {
                const double p = bestOf(1, exportOnce);
                const double f = bestOf(1, floorOnce);
                program = p < 0 ? p : std::min(program, p);
                bare = f < 0 ? f : std::min(bare, f);
            }
            if (program < 0 || bare < 0) {
                out() << type << " " << order << ": a step failed" << Qt::endl;
                return 2;
            }
            const double ratio = program / bare;
            met = met && ratio <= kGoal;
            out() << QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(type, -16)
                         .arg(order, -12)
                         .arg(files.size(), 6)
                         .arg(program, 10, 'f', 0)
                         .arg(bare, 10, 'f', 0)
                         .arg(ratio, 7, 'f', 2)
                  << Qt::endl;
            // For scripts/bench.sh: measure, program, floor, goal.
            out() << "figure\texport " << type << " by " << order
                  << " (floor: raw read + one buffered write)\t" << QString::number(program, 'f', 1) << "\t"
                  << QString::number(bare, 'f', 1) << "\t" << QString::number(kGoal, 'f', 2) << Qt::endl;
        }
    }

    // Where the gap lies: the store's reading alone (its reading position, each record decoded into
    // the record buffer's form), against the raw read of the same rows.
    out() << Qt::endl << "reading alone, the store's reading position against raw SQLite:" << Qt::endl;
    store.locations().open();
    FileManager& locationsFile = store.locations().fileManager();
    if (!locationsFile.ensureOpen())
        return 2;
    store.engine().sendCommand(QStringLiteral("QUICKSCAN=on"));
    for (const int key : {int(LocationKey::ByCategoryLocation), int(LocationKey::ByDescription)}) {
        const double cursor = bestOf(kRounds, [&] {
            KeyCursor reading(*locationsFile.file(), key);
            LocationRecord record;
            qint64 rows = 0;
            while (reading.next().ok()) {
                record.fromRow(reading.row());
                ++rows;
            }
            return rows > 0;
        });
        const double raw = bestOf(kRounds, [&] { return floor.read(key, false) > 0; });
        out() << QStringLiteral("  %1 %2 ms, raw %3 ms, ratio %4")
                     .arg(key == LocationKey::ByDescription ? "Description" : "Location", -12)
                     .arg(cursor, 6, 'f', 0)
                     .arg(raw, 6, 'f', 0)
                     .arg(cursor / raw, 5, 'f', 2)
              << Qt::endl;
    }
    store.engine().sendCommand(QStringLiteral("QUICKSCAN=off"));
    store.locations().close();

    // Memory while the run reads: the heap in use after each quarter of the records, against the heap
    // in use after the first batch (the head written, every file open). "ASCII" keeps nothing per
    // category, so its growth is the engine's page cache filling up; the frame set adds its lists of
    // index entries, contents entries and pages, one entry per category.
    for (const QString& type : {QStringLiteral("ASCII"), QStringLiteral("HTML - Frame")}) {
        out() << Qt::endl
              << "heap in use while reading, against after the first batch (" << type
              << ", category order):" << Qt::endl;
        CountingStop stop;
        ExportRun run(store, stop,
                      exportOptions(QDir(programOut).filePath(QStringLiteral("Sites.htm")), type,
                                    QStringLiteral("Location")));
        if (!run.start())
            return 2;
        qint64 read = 0;
        qint64 first = -1;
        qint64 nextReport = locations / 4;
        while (run.processBatch(ExportRun::kBatchRecords) == ExportRun::Batch::More) {
            read += ExportRun::kBatchRecords;
            if (first < 0)
                first = heapInUse();
            if (read >= nextReport) {
                out() << "  after " << read << " records: " << Qt::forcesign << (heapInUse() - first) / 1024
                      << Qt::noforcesign << " kB" << Qt::endl;
                nextReport += locations / 4;
            }
        }
        run.finish();
    }

    out() << Qt::endl
          << (met ? "every ratio meets the goal of " : "a ratio misses the goal of ") << kGoal << Qt::endl;
    return met ? 0 : 1;
}
