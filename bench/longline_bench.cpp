// Measures the import of one text written two ways: a generated file of addresses (50 MB unless told
// otherwise), each followed by a note of more than a thousand characters, once with one address and its
// note per line and once with all of them on one line, separated by blanks. Both are imported as "Any
// ASCII text file" with "Make Best Guess" through the import run, as the command line runs it, each into
// a catalogue of its own. The text after an address gives its description and site information, and
// each note is long enough to give both, so the same records are stored either way (checked after the
// first round). The one-line file is the program's side and the file of lines its floor: the reading
// must cost the same whatever the lines' lengths. Each side runs twice, taking turns, and its faster
// run counts.
// The peak memory of the process is printed after each side's first run (the one-line side runs
// second, so its peak covers the longest line).
//
// Prints the document, then: measure, one-line ms, per-line ms, ratio, goal, met or missed; the
// summaries; the peak memory.
//
// Usage: zendrel_longline_bench [MEGABYTES]

#include "database/KeyCursor.h"
#include "database/KeyedFile.h"
#include "engine/import/ImportRun.h"
#include "platform/MessageService.h"
#include "store/DataDictionary.h"
#include "store/Store.h"
#include "YesToQuestions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>

using namespace zendrel;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kGoal = 1.5;
constexpr int kRounds = 2;

// The note after address `n`: words enough for a site information of its own (1,000 characters),
// and no address in it.
QByteArray note(qint64 n)
{
    QByteArray text = "notes on page " + QByteArray::number(n) + ":";
    static const char* const kWords[] = {" reading", " later",  " recipe", " travel",  " music",  " archive",
                                         " review",  " manual", " garden", " history", " weather"};
    for (qint64 i = n; text.size() < 1040; ++i)
        text += kWords[i % 11];
    return text;
}

// Writes addresses with their notes until the file holds `bytes`, each followed by `separator`; how
// many were written.
qint64 writeAddresses(const QString& path, qint64 bytes, char separator)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    QByteArray block;
    qint64 written = 0;
    qint64 n = 0;
    while (written < bytes) {
        block += "https://site" + QByteArray::number(n) +
                 ".example/path/page?id=" + QByteArray::number(n * 7) + ' ' + note(n) + separator;
        ++n;
        if (block.size() >= 1 << 20) {
            written += file.write(block);
            block.clear();
        }
    }
    file.write(block);
    return n;
}

// The records of a catalogue by address, for the two sides to be compared.
std::map<QString, FieldValues> storedRecords(const QString& dataFolder)
{
    std::map<QString, FieldValues> out;
    bench::YesToQuestions messages;
    Store store(dataFolder, messages);
    store.locations().open();
    FileManager& fm = store.locations().fileManager();
    if (!fm.ensureOpen())
        return out;
    KeyCursor cursor(*fm.file(), LocationKey::ByLocation);
    StoredRecord stored;
    while (cursor.next(&stored).ok())
        out[stored.values[LocationField::Location].toString()] = stored.values;
    store.locations().close();
    return out;
}

struct Result
{
    double ms = -1;
    ImportSummary summary;
};

Result importText(const QString& dataFolder, const QString& document)
{
    QDir(dataFolder).removeRecursively();
    QDir().mkpath(dataFolder);
    const auto start = Clock::now();
    bench::YesToQuestions messages;
    Store store(dataFolder, messages);
    ImportOptions options;
    options.fileName = document;
    options.type = ImportType::Text;
    options.categoryMethod = CategoryMethod::BestGuess;
    ImportRun run(store, options);
    Result result;
    if (run.run() != ImportResult::Completed)
        return result;
    result.summary = run.summary();
    result.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return result;
}

// The process's peak resident memory in MB, from /proc; -1 where there is none.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 50;
    QTemporaryDir work;
    const QString lines = work.filePath(QStringLiteral("lines.txt"));
    const QString oneLine = work.filePath(QStringLiteral("one-line.txt"));
    const qint64 count = writeAddresses(lines, megabytes * 1000 * 1000, '\n');
    if (count < 0 || writeAddresses(oneLine, megabytes * 1000 * 1000, ' ') != count) {
        std::fprintf(stderr, "could not write the documents\n");
        return 2;
    }
    std::printf("document\t%lld addresses, %.1f MB, one per line and all on one line\n", count,
                double(QFileInfo(lines).size()) / 1e6);

    double best[2] = {-1, -1};
    ImportSummary summaries[2];
    std::map<QString, FieldValues> stored[2];
    double peaks[2] = {-1, -1};
    const QString documents[2] = {lines, oneLine};
    for (int round = 0; round < kRounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            const Result r = importText(work.filePath(QStringLiteral("data")), documents[side]);
            if (r.ms < 0 || r.summary.added != count) {
                std::fprintf(stderr, "the import of %s did not add every address: %s\n",
                             qPrintable(documents[side]), qPrintable(r.summary.text()));
                return 2;
            }
            if (round == 0) {
                peaks[side] = peakMegabytes();
                stored[side] = storedRecords(work.filePath(QStringLiteral("data")));
            }
            if (best[side] < 0 || r.ms < best[side])
                best[side] = r.ms;
            summaries[side] = r.summary;
        }
    }
    if (stored[0] != stored[1] || qint64(stored[0].size()) != count) {
        std::fprintf(stderr, "the two sides stored different records\n");
        return 2;
    }
    const double ratio = best[1] / best[0];
    std::printf(
        "figure\timport of %.0f MB of text as one line, against one address per line\t%.1f\t%.1f\t%.1f\n",
        double(megabytes), best[1], best[0], kGoal);
    std::printf("%-70s %10.1f %10.1f %7.2f %7.2f  %s\n", "one line ms, one address per line ms", best[1],
                best[0], ratio, kGoal, ratio <= kGoal ? "met" : "missed");
    std::printf("per line:\t%s\none line:\t%s\n", qPrintable(summaries[0].text()),
                qPrintable(summaries[1].text()));
    std::printf("peak memory\tafter the file of lines %.0f MB, after the one line %.0f MB\n", peaks[0],
                peaks[1]);
    return ratio <= kGoal ? 0 : 1;
}
