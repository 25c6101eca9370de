// Measures importing a browser's bookmark file: a generated file of 100,000 bookmarks (about 22 MB) in
// nested folders, with "<DD>" lines, character references and non-ASCII titles, imported as an HTML
// document with "Make Best Guess" through the import run, as the command line runs it. The floor does
// the same work by hand in the same run: the document's lines read through the same line reader
// (LineFileReader), and the same locations and categories inserted with raw SQLite in the same batches
// (one transaction per batch of lines, both files on one connection) into bare tables with the
// locations and categories files' columns and indexes. The rows are made ready before its clock starts.
// Each side runs twice, taking turns, and its faster run counts. After the timing the stored locations are
// compared with the floor's, so that both did the same work.
//
// Prints the document, then: measure, program ms, floor ms, ratio, goal, met or missed, the summary;
// then the processor time of both sides.
//
// Usage: zendrel_importfile_bench [BOOKMARKS]

#include "database/KeyedFile.h"
#include "engine/import/ImportRun.h"
#include "engine/locations/ProposedKeyword.h"
#include "FloorDatabase.h"
#include "platform/LineFile.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>

using namespace zendrel;
using namespace zendrel::bench;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kGoal = 1.5;
constexpr int kRounds = 2;

// Counts what a run would show, and shows nothing.
class SilentMessages : public MessageService
{
public:
    MessageAnswer show(MessageLevel level, const QString&, const QString&) override
    {
        ++shown;
        return level == MessageLevel::Question ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
    int shown = 0;
};

// What one batch of the run's lines adds: the categories met first there, then its locations.
struct ExpectedBatch
{
    std::vector<CategoryRecord> categories;
    std::vector<LocationRecord> locations;
};

// Writes the bookmark file and keeps what an import of it must store, batch by batch.
class BookmarkFileWriter
{
public:
    BookmarkFileWriter(QFile& file, int bookmarks) : m_file(file), m_wanted(bookmarks) {}

    bool write()
    {
        line("<!DOCTYPE NETSCAPE-Bookmark-file-1>");
        line("<!-- This is an automatically generated file.");
        line("     It will be read and overwritten.");
        line("     DO NOT EDIT! -->");
        line(R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">)");
        line("<TITLE>Bookmarks</TITLE>");
        line("<H1>Bookmarks Menu</H1>");
        line("");
        line("<DL><p>");
        while (m_added < m_wanted)
            folder(1);
        line("</DL>");
        return m_ok;
    }

    const std::vector<ExpectedBatch>& batches() const { return m_batches; }
    qint64 lines() const { return m_lines; }
    int folders() const { return m_folders; }
    int descriptions() const { return m_descriptions; }

private:
    void line(const QString& text)
    {
        // Every line fits one record of the line file, so that a line of the run is a line here.
        if (text.size() >= kLineWidth)
            m_ok = false;
        const QByteArray bytes = text.toUtf8() + '\n';
        m_ok = m_ok && m_file.write(bytes) == bytes.size();
        ++m_lines;
    }

    ExpectedBatch& batch()
    {
        const std::size_t index = std::size_t((m_lines - 1) / ImportRun::kBatchLines);
        if (m_batches.size() <= index)
            m_batches.resize(index + 1);
        return m_batches[index];
    }

    // A folder of 24 bookmarks, holding three folders (two at the second level) between its first
    // and its last twelve; the bookmarks after an inner folder take that folder's heading, as the
    // document's last heading.
    void folder(int depth)
    {
        const QString indent(depth * 4, QLatin1Char(' '));
        const int n = ++m_folders;
        static const char* const kinds[] = {
            "Café",      "Recettes &amp; Idées", "Straße", "日本語", "Ελληνικά", "Noticias", "Projets",
            "Références"};
        const QString name = QStringLiteral("%1 %2").arg(QString::fromUtf8(kinds[n % 8])).arg(n);
        m_guess = QString(name).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        line(indent + QStringLiteral(R"(<DT><H3 ADD_DATE="%1" LAST_MODIFIED="%2">%3</H3>)")
                          .arg(1700000000 + n)
                          .arg(1700000100 + n)
                          .arg(name));
        line(indent + QStringLiteral("<DL><p>"));
        bookmarks(depth + 1, 12);
        if (depth < 3) {
            for (int i = 0; i < (depth == 1 ? 3 : 2) && m_added < m_wanted; ++i)
                folder(depth + 1);
        }
        bookmarks(depth + 1, 12);
        line(indent + QStringLiteral("</DL><p>"));
    }

    void bookmarks(int depth, int count)
    {
        const QString indent(depth * 4, QLatin1Char(' '));
        static const char* const titles[] = {
            "Le café du coin — menu", "Über die Straße",    "日本語のページ", "Ελληνικά νέα",
            "Crème brûlée &amp; co",  "Noticias de España", "Москва сегодня", "Plain article"};
        for (int i = 0; i < count && m_added < m_wanted; ++i) {
            const int n = ++m_added;
            const QString title = QString::fromUtf8(titles[n % 8]);
            const QString address =
                QStringLiteral("https://www.site%1.example.com/articles/%2/page-%3.html?ref=bm&amp;id=%3")
                    .arg(n % 5000)
                    .arg(2000 + n % 25)
                    .arg(n);
            QString attributes = QStringLiteral(R"(ADD_DATE="%1")").arg(1700000000 + n);
            if (n % 2 == 0)
                attributes += QStringLiteral(R"( LAST_MODIFIED="%1")").arg(1700500000 + n);
            if (n % 4 == 0)
                attributes +=
                    QStringLiteral(R"( ICON_URI="https://www.site%1.example.com/favicon.ico")").arg(n % 5000);
            if (n % 5 == 0)
                attributes += QStringLiteral(R"( TAGS="reading,later,%1")").arg(n % 100);
            line(indent +
                 QStringLiteral(R"(<DT><A HREF="%1" %2>%3 %4</A>)").arg(address, attributes, title).arg(n));
            LocationRecord r;
            r.location = QString(address).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            r.description = QString(title + QStringLiteral(" %1").arg(n))
                                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            r.category = m_guess;
            r.keyword = proposedKeyword(r.location);
            ExpectedBatch& b = batch();
            if (m_categories.insert(m_guess).second) {
                CategoryRecord c;
                c.category = m_guess;
                b.categories.push_back(c);
            }
            // The site information is set on the location added just before the "<DD>" line, even
            // when that line falls in the next batch: the floor inserts it with the location.
            if (n % 3 == 0) {
                ++m_descriptions;
                r.siteInfo = QStringLiteral("Notes sur l'article %1 : résumé — 概要, à relire").arg(n);
                b.locations.push_back(r);
                line(indent +
                     QStringLiteral("<DD>Notes sur l&#39;article %1 : résumé — 概要, à relire").arg(n));
            } else {
                b.locations.push_back(r);
            }
        }
    }

    QFile& m_file;
    int m_wanted;
    int m_added = 0;
    int m_folders = 0;
    int m_descriptions = 0;
    qint64 m_lines = 0;
    bool m_ok = true;
    QString m_guess;
    std::set<QString> m_categories;
    std::vector<ExpectedBatch> m_batches;
};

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
    SilentMessages messages;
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

// The document's lines through the line reader, each batch's rows inserted when its lines are read.
Timing floorImport(const QString& folder, const QString& document, const std::vector<FloorBatch>& batches,
                   qint64* lines)
{
    Timing timing;
    FloorDatabase floor(QDir(folder).filePath(QStringLiteral("URL_L.db")));
    if (!floor.isOpen() || !floor.attachCategories(QDir(folder).filePath(QStringLiteral("URL_C.db"))))
        return timing;
    LineFileReader reader;
    if (!reader.open(document))
        return timing;
    std::size_t next = 0;
    QString line;
    qint64 read = 0;
    qint64 chars = 0;
    const auto insertNext = [&] {
        const bool ok = floor.insertTogether(batches[next].categories, batches[next].locations);
        ++next;
        return ok;
    };
    while (reader.readLine(&line)) {
        ++read;
        chars += line.size();
        if (read % ImportRun::kBatchLines == 0 && next < batches.size() && !insertNext())
            return timing;
    }
    while (next < batches.size()) {
        if (!insertNext())
            return timing;
    }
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
    SilentMessages messages;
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
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir work;
    const QString document = work.filePath(QStringLiteral("bookmarks.html"));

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
