// Measures what an open locations browse costs while nobody uses it: the desktop's browse on a
// catalogue of 10,000 locations, offscreen, shown and drawn, then left open for 10 seconds with the
// event loop running and a timer that looks for other processes' writes once a second, as the frame
// does. The figure is the processor time of the whole process over those 10 seconds; its floor is the
// same 10 seconds of the event loop with nothing open. Beside them: the once-a-second look alone, the
// files open and no browse.
//
// Prints "figure<TAB>measure<TAB>program ms<TAB>floor ms<TAB>bound" for scripts/bench.sh, and the
// details. Exit status: 0 when the bound is kept, 1 when not, 2 on failure.
//
// Usage: zendrel_idle_bench [LOCATIONS [SECONDS]]

#include "LocationGenerator.h"

#include "engine/app/QueryBuilderTexts.h"
#include "engine/query/QueryBuilder.h"
#include "gui/desktop/DesktopServices.h"
#include "gui/locations/LocationsBrowse.h"
#include "gui/query/QueryWizardWindows.h"
#include "platform/MessageService.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>

using namespace zendrel;
using namespace zendrel::bench;

namespace {

// The processor time the browse may take over its idle seconds.
constexpr int kBoundMs = 50;
// How often the frame looks for other processes' writes.
constexpr int kLookEveryMs = 1000;
constexpr int kBuildBatch = 10000;

int fail(const QString& why)
{
    std::fprintf(stderr, "zendrel_idle_bench: %s\n", qPrintable(why));
    return 2;
}

double processorMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The processor time of `seconds` of the event loop, with `look` called every second when given.
double idleMs(int seconds, Store* look)
{
    QEventLoop loop;
    QTimer looking;
    if (look) {
        looking.setInterval(kLookEveryMs);
        QObject::connect(&looking, &QTimer::timeout, &loop, [look] { look->lookForOtherWriters(); });
        looking.start();
    }
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    const double start = processorMs();
    loop.exec();
    return processorMs() - start;
}

// The catalogue, added through the locations file in large transactions with recording off.
bool build(const QString& folder, int count)
{
    StandardErrorMessages messages(MessageAnswer::No);
    Store store(folder, messages);
    store.categories().open();
    for (const QString& name : LocationGenerator::categoryNames()) {
        CategoryRecord cat;
        cat.category = name;
        if (store.categories().fileManager().insert(cat, InsertMode::Quiet) != Outcome::Done)
            return false;
    }
    FileManager& file = store.locations().fileManager();
    if (!file.ensureOpen())
        return false;
    const std::vector<LocationRecord> records =
        LocationGenerator().locations(count, LocationGenerator::bigCategory(), count / 10);
    for (std::size_t first = 0; first < records.size(); first += kBuildBatch) {
        EngineTransaction transaction(store.engine(), RelationManager::kTransactionWaitMs);
        const std::size_t end = std::min(records.size(), first + kBuildBatch);
        for (std::size_t i = first; i < end; ++i)
            if (!file.file()->add(records[i].toValues(), nullptr).ok())
                return false;
        if (!transaction.commit().ok())
            return false;
    }
    store.categories().close();
    return true;
}

// The browse's forms, never opened here.
class NoForms : public LocationForms
{
public:
    void openForm(FormAction, const LocationRecord&, QWidget*, LocationFinished finished) override
    {
        finished(std::nullopt);
    }
    void pickCategory(QWidget*, CategoryFinished finished) override { finished(std::nullopt); }
    void showCategoryLocations(const QString&, QWidget*, Closed closed) override { closed(); }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int seconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10;
    if (count < 1 || seconds < 1) {
        std::fprintf(stderr, "usage: zendrel_idle_bench [LOCATIONS [SECONDS]]\n");
        return 2;
    }
    QTemporaryDir data;
    QTemporaryDir settings;
    if (!build(data.path(), count))
        return fail(QStringLiteral("could not build the catalogue"));

    // The floor first, before any window has been made.
    const double floorMs = idleMs(seconds, nullptr);

    StandardErrorMessages messages(MessageAnswer::No);
    Store store(data.path(), messages);
    store.undo().setRecording(true);
    store.locations().open();
    if (!store.locations().fileManager().ensureOpen())
        return fail(QStringLiteral("could not open the locations file"));
    const double lookingMs = idleMs(seconds, &store);

    QueryBuilder queryBuilder{settings.filePath(QStringLiteral("queries.json"))};
    QueryBuilderTexts::handTo(queryBuilder.texts());
    QueryWizardWindows queries{queryBuilder, messages};
    NoForms forms;
    DesktopServices desktop;
    auto browse = std::make_unique<LocationsBrowse>(LocationsBrowseServices{
        store, queries, forms, settings.filePath(QStringLiteral("zndl.INI")), desktop.shell, desktop.cursor,
        desktop.currentDirectory, desktop.clipboard, desktop.favorites});
    browse->resize(900, 600);
    browse->show();
    // The window the user just looked at: active, its focused field's cursor blinking.
    browse->activateWindow();
    // Until it has drawn its rows and settled: not counted.
    {
        QEventLoop settle;
        QTimer::singleShot(1000, &settle, &QEventLoop::quit);
        settle.exec();
    }
    if (browse->model()->rowCount({}) == 0)
        return fail(QStringLiteral("the browse shows no rows"));
    const bool active = QApplication::activeWindow() == browse.get();
    const QWidget* focused = QApplication::focusWidget();
    const double programMs = idleMs(seconds, &store);
    browse->close();
    std::printf("browse\t%s, focus on %s\n", active ? "active" : "not active",
                focused ? focused->metaObject()->className() : "nothing");

    std::printf(
        "idle\t%d s each: event loop alone %.1f ms; with the once-a-second look, files open, no browse "
        "%.1f ms; with the browse of %d locations open as well %.1f ms (processor time)\n",
        seconds, floorMs, lookingMs, count, programMs);
    std::printf("figure\tidle processor time, browse of %s open %d s (floor: event loop alone)\t%.1f\t"
                "%.1f\t%dms\n",
                qPrintable(QLocale(QLocale::English).toString(count)), seconds, programMs, floorMs, kBoundMs);
    return programMs <= kBoundMs ? 0 : 1;
}
