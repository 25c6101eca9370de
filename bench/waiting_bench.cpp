// Measures how long another process's writes and reads wait while a long import runs: the command
// line's import of 100,000 locations (a comma-delimited file) runs as a process of its own, and beside
// it this program adds 100 locations one by one through the locations' file manager, as the location
// form does, and after each add reads one location, as a list does; each wait is timed. The floor is the
// same 100 adds and reads with nothing running beside them, in the same run. The goal is a bound: no add
// waits past the transaction wait of two seconds, no read past one second.
//
// Prints: measure, program ms (the longest wait, then the median), floor ms, goal, as figure lines.
//
// Usage: zendrel_waiting_bench [LOCATIONS] [ZENDREL]

#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using namespace zendrel;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kAdds = 100;

class SilentMessages : public MessageService
{
public:
    MessageAnswer show(MessageLevel, const QString& caption, const QString& text) override
    {
        lastShown = caption + QStringLiteral(": ") + text;
        return MessageAnswer::No;
    }
    QString lastShown;
};

struct Waits
{
    std::vector<double> adds;
    std::vector<double> reads;
    int refused = 0;
    QString refusal;
};

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The adds and reads, spread over `spreadMs` (the import's expected length), or back to back.
Waits addAndRead(const QString& folder, const QString& prefix, int spreadMs, const QProcess* beside)
{
    Waits w;
    SilentMessages messages;
    Store store(folder, messages);
    store.locations().open();
    FileManager& locations = store.locations().fileManager();
    for (int i = 0; i < kAdds; ++i) {
        if (beside && beside->state() == QProcess::NotRunning)
            break;
        LocationRecord url;
        url.location = QStringLiteral("http://%1%2.example/").arg(prefix).arg(i);
        url.category = QStringLiteral("News");
        auto start = Clock::now();
        if (locations.insert(url) != Outcome::Done) {
            ++w.refused;
            w.refusal = messages.lastShown;
        }
        w.adds.push_back(msSince(start));
        LocationRecord found;
        found.location = url.location;
        start = Clock::now();
        locations.tryFetch(LocationKey::ByLocation, found);
        w.reads.push_back(msSince(start));
        if (spreadMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(spreadMs / kAdds));
    }
    store.locations().close();
    return w;
}

double longest(const std::vector<double>& v)
{
    return v.empty() ? -1 : *std::max_element(v.begin(), v.end());
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const QString program = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(ZENDREL_PROGRAM);
    QTemporaryDir folder;
    QTemporaryDir config;
    {
        SilentMessages messages;
        Store store(folder.path(), messages);
        store.categories().open();
        CategoryRecord news;
        news.category = QStringLiteral("News");
        store.categories().fileManager().insert(news);
        store.categories().close();
    }
    const QString document = QDir(config.path()).filePath(QStringLiteral("many.csv"));
    {
        QFile csv(document);
        if (!csv.open(QIODevice::WriteOnly))
            return 2;
        for (int i = 0; i < count; ++i)
            csv.write(QStringLiteral("\"Folder %1\",\"http://site%2.example/page\",\"Site number %2\"\n")
                          .arg(i % 300)
                          .arg(i)
                          .toUtf8());
    }

    // The floor: the same adds and reads with nothing beside them.
    const Waits alone = addAndRead(folder.path(), QStringLiteral("alone"), 0, nullptr);

    QProcess import;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZENDREL_CONFIG_DIR"), config.path());
    import.setProcessEnvironment(environment);
    const auto importStart = Clock::now();
    import.start(program, {QStringLiteral("--data"), folder.path(), QStringLiteral("import"), document,
                           QStringLiteral("--type"), QStringLiteral("csv")});
    if (!import.waitForStarted())
        return 2;
    // Let the import get going, then spread the adds over about six seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const Waits beside = addAndRead(folder.path(), QStringLiteral("beside"), 6000, &import);
    import.waitForFinished(-1);
    const double importMs = msSince(importStart);

    std::printf("import of %d locations: %.0f ms, exit %d; %zu adds beside it, %d refused%s%s\n", count,
                importMs, import.exitCode(), beside.adds.size(), beside.refused, beside.refused ? ": " : "",
                qPrintable(beside.refusal));
    std::printf("figure\tadd beside an import of %d, longest wait\t%.1f\t%.1f\t2000ms\n", count,
                longest(beside.adds), longest(alone.adds));
    std::printf("figure\tadd beside an import of %d, median wait\t%.1f\t%.1f\t2000ms\n", count,
                median(beside.adds), median(alone.adds));
    std::printf("figure\tread beside an import of %d, longest wait\t%.1f\t%.1f\t1000ms\n", count,
                longest(beside.reads), longest(alone.reads));
    const bool met = beside.refused == 0 && longest(beside.adds) <= 2000 && longest(beside.reads) <= 1000;
    return met ? 0 : 1;
}
