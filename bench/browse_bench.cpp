// Measures the locations browse on generated catalogues of 10,000 and 1,000,000 locations, offscreen:
// opening it to its first rows shown, switching tab, a locator jump, heading-click sorts by every
// column both ways (and the pages either side of a record in each) and applying a filter that matches
// one location in a hundred, and the longest the window waits while a word that many locations hold is
// typed into the find box and counted. Each figure is printed beside its floors: the raw SQLite query that
// fetches the same first page in the same order on the same connection, and for opening, switching
// tab and the locator a bare QTableView over a minimal model of that query's rows, built or given its
// rows and painted as the browse's step is. The browse's memory is compared between the two sizes.
//
// Each catalogue is built and measured in a process of its own (the program runs itself with --build
// and --measure), so that the memory measured is the browse's and not what building the data left.

#include "BrowseFloor.h"
#include "LocationGenerator.h"

#include "database/KeyedView.h"
#include "database/Sqlite.h"
#include "engine/app/QueryBuilderTexts.h"
#include "engine/query/QueryBuilder.h"
#include "gui/common/ListEnhancer.h"
#include "gui/desktop/DesktopServices.h"
#include "gui/locations/LocationsBrowse.h"
#include "gui/query/QueryWizardWindow.h"
#include "gui/query/QueryWizardWindows.h"
#include "platform/MessageService.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

using namespace zendrel;
using namespace zendrel::bench;

namespace {

using Clock = std::chrono::steady_clock;

// One location in this many carries the keyword the filter looks for.
constexpr int kFilterEvery = 100;
const QString kFilterKeyword = QStringLiteral("pick");
// A word of the generator's that many locations hold, typed into the find box.
const QString kCommonWord = QStringLiteral("news");
constexpr double kKeystrokeWaitGoalMs = 50;
const QString kFilter = QStringLiteral("URL:Keyword = \"pick\"");
constexpr int kInsertBatch = 10000;

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

int fail(const QString& why)
{
    QTextStream(stderr) << "zendrel_browse_bench: " << why << "\n";
    return 2;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Kilobytes of memory the process holds now.
qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression rss(QStringLiteral("^VmRSS:\\s+(\\d+)"));
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QRegularExpressionMatch m = rss.match(QString::fromLatin1(line));
        if (m.hasMatch())
            return m.captured(1).toLongLong();
    }
    return -1;
}

// --build DIR N: the catalogue, added through the locations file in large transactions.
int build(const QString& folder, int count)
{
    StandardErrorMessages messages(MessageAnswer::No);
    Store store(folder, messages);
    store.categories().open();
    for (const QString& name : LocationGenerator::categoryNames()) {
        CategoryRecord cat;
        cat.category = name;
        if (store.categories().fileManager().insert(cat, InsertMode::Quiet) != Outcome::Done)
            return fail(QStringLiteral("could not add the category ") + name);
    }
    FileManager& file = store.locations().fileManager();
    if (!file.ensureOpen())
        return fail(QStringLiteral("could not open the locations file"));
    std::vector<LocationRecord> records =
        LocationGenerator().locations(count, LocationGenerator::bigCategory(), count / 10);
    for (std::size_t first = 0; first < records.size(); first += kInsertBatch) {
        EngineTransaction transaction(store.engine(), RelationManager::kTransactionWaitMs);
        const std::size_t end = std::min(records.size(), first + kInsertBatch);
        for (std::size_t i = first; i < end; ++i) {
            if (i % kFilterEvery == 0)
                records[i].keyword = kFilterKeyword;
            if (!file.file()->add(records[i].toValues(), nullptr).ok())
                return fail(QStringLiteral("could not add ") + records[i].location);
        }
        if (!transaction.commit().ok())
            return fail(QStringLiteral("could not commit"));
    }
    store.categories().close();
    return 0;
}

// Counts the list's paints, so that a step ends when its rows have been drawn.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget* viewport) : m_viewport(viewport) { viewport->installEventFilter(this); }
    int paints() const { return m_paints; }
    bool waitForPaint(int before)
    {
        QElapsedTimer timer;
        timer.start();
        while (m_paints == before) {
            if (timer.elapsed() > 60000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_viewport && event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }

private:
    QWidget* m_viewport;
    int m_paints = 0;
};

// The browse's window size, and the bare table's.
constexpr int kWindowWidth = 900;
constexpr int kWindowHeight = 600;

// A heading sort shows its first page within this, at any size, and reads the pages either side of a
// record within it too.
constexpr int kHeadingSortGoalMs = 5;
// Opening, switching tab and the locator show their rows within this many times the bare table's time.
constexpr double kTableFloorGoal = 1.5;
// The browse open on the larger catalogue holds no more than this beyond the smaller one's.
constexpr int kMemoryGoalMb = 10;

struct Figure
{
    QString step;
    double read = std::numeric_limits<double>::max();    // until the list holds its rows
    double program = std::numeric_limits<double>::max(); // until they are drawn
    double floor = std::numeric_limits<double>::max();
    double tableFloor = 0; // the bare table's, when the step has one
};

class Measurement
{
public:
    Measurement(const QString& folder, int rounds)
        : m_messages(MessageAnswer::No), m_store(folder, m_messages), m_rounds(rounds)
    {
        QueryBuilderTexts::handTo(m_queryBuilder.texts());
    }

    Store& store() { return m_store; }
    int rounds() const { return m_rounds; }

    LocationsBrowse* openBrowse()
    {
        auto* browse = new LocationsBrowse({m_store, m_queries, m_forms, m_settings.filePath("zndl.INI"),
                                            m_desktop.shell, m_desktop.cursor, m_desktop.currentDirectory,
                                            m_desktop.clipboard, m_desktop.favorites});
        browse->resize(kWindowWidth, kWindowHeight);
        return browse;
    }

    // Opening: until the browse is made (its first page read), and until it has drawn its rows.
    bool timeOpening(Figure& figure)
    {
        for (int round = 0; round < m_rounds; ++round) {
            const Clock::time_point start = Clock::now();
            std::unique_ptr<LocationsBrowse> browse(openBrowse());
            figure.read = std::min(figure.read, millisecondsSince(start));
            PaintWatch watch(browse->list()->viewport());
            browse->show();
            if (!watch.waitForPaint(0))
                return false;
            figure.program = std::min(figure.program, millisecondsSince(start));
            browse->close();
        }
        return true;
    }

    // The best of the rounds of a step: `prepare` untimed, then `act` until the list holds its rows
    // (the step's own work is done) and until it has drawn them (the window's repaint on top).
    bool time(Figure& figure, LocationsBrowse& browse, const std::function<void()>& prepare,
              const std::function<void()>& act)
    {
        PaintWatch watch(browse.list()->viewport());
        for (int round = 0; round < m_rounds; ++round) {
            prepare();
            QCoreApplication::processEvents();
            browse.list()->highlightRow(-1);
            const int before = watch.paints();
            const Clock::time_point start = Clock::now();
            act();
            figure.read = std::min(figure.read, millisecondsSince(start));
            if (!watch.waitForPaint(before))
                return false;
            figure.program = std::min(figure.program, millisecondsSince(start));
        }
        return true;
    }

    // The floor of a step: the page the list shows, read raw; the same rows as the program's view reads.
    bool timeFloor(Figure& figure, KeyedView& view, const ViewAnchor* anchor, bool forward = true)
    {
        std::deque<StoredRecord> programPage;
        if (!view.page(anchor, forward, PagedListModel::kPageRows, &programPage).ok() || programPage.empty())
            return false;
        const ViewCondition statement = view.pageStatement(anchor, forward, {}, PagedListModel::kPageRows);
        for (int round = 0; round < m_rounds; ++round) {
            int rows = 0;
            const double ms = floorMs(m_store.engine().handle(), statement, &rows);
            if (ms < 0 || rows != int(programPage.size()))
                return false;
            figure.floor = std::min(figure.floor, ms);
        }
        return true;
    }

    // The bare table's floor of opening: the page's query read into a minimal model, a QTableView made
    // over it and shown, until it has painted; timed as the browse's opening is.
    bool timeTableOpening(Figure& figure, const KeyedView& view, const ViewAnchor* anchor)
    {
        const ViewCondition statement = view.pageStatement(anchor, true, {}, PagedListModel::kPageRows);
        double best = std::numeric_limits<double>::max();
        for (int round = 0; round < m_rounds; ++round) {
            const Clock::time_point start = Clock::now();
            RowsModel model;
            model.setRows(tableRows(m_store.engine().handle(), statement));
            QTableView table;
            table.setModel(&model);
            table.resize(kWindowWidth, kWindowHeight);
            PaintWatch watch(table.viewport());
            table.show();
            if (model.rowCount({}) == 0 || !watch.waitForPaint(0))
                return false;
            best = std::min(best, millisecondsSince(start));
        }
        figure.tableFloor = best;
        return true;
    }

    // The bare table's floor of a step that lists other rows in a shown window: the table shows the
    // first page by description (untimed), then the step's page is read into its model until painted.
    bool timeTableStep(Figure& figure, const KeyedView& before, const KeyedView& view,
                       const ViewAnchor* anchor)
    {
        sqlite3* db = m_store.engine().handle();
        const ViewCondition first = before.pageStatement(nullptr, true, {}, PagedListModel::kPageRows);
        const ViewCondition statement = view.pageStatement(anchor, true, {}, PagedListModel::kPageRows);
        RowsModel model;
        QTableView table;
        table.setModel(&model);
        table.resize(kWindowWidth, kWindowHeight);
        PaintWatch watch(table.viewport());
        table.show();
        double best = std::numeric_limits<double>::max();
        for (int round = 0; round < m_rounds; ++round) {
            model.setRows(tableRows(db, first));
            QCoreApplication::processEvents();
            const int paints = watch.paints();
            const Clock::time_point start = Clock::now();
            model.setRows(tableRows(db, statement));
            if (model.rowCount({}) == 0 || !watch.waitForPaint(paints))
                return false;
            best = std::min(best, millisecondsSince(start));
        }
        figure.tableFloor = best;
        return true;
    }

    // The pages either side of `record` in `view`'s order, each read through the view as the list reads
    // them when it scrolls: the slower of the two, and beside it the slower of their raw reads.
    bool timePagesAround(Figure& figure, KeyedView& view, const StoredRecord& record)
    {
        const ViewAnchor anchor = view.anchorOf(record);
        for (const bool forward : {true, false}) {
            Figure side;
            for (int round = 0; round < m_rounds; ++round) {
                std::deque<StoredRecord> page;
                const Clock::time_point start = Clock::now();
                if (!view.page(&anchor, forward, PagedListModel::kPageRows, &page).ok())
                    return false;
                side.read = std::min(side.read, millisecondsSince(start));
            }
            if (!timeFloor(side, view, &anchor, forward))
                return false;
            figure.read = figure.read == std::numeric_limits<double>::max()
                              ? side.read
                              : std::max(figure.read, side.read);
            figure.floor = figure.floor == std::numeric_limits<double>::max()
                               ? side.floor
                               : std::max(figure.floor, side.floor);
        }
        figure.program = figure.read;
        return true;
    }

private:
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

    StandardErrorMessages m_messages;
    Store m_store;
    QueryBuilder m_queryBuilder{QDir::temp().filePath(QStringLiteral("zendrel_browse_bench_queries.json"))};
    QueryWizardWindows m_queries{m_queryBuilder, m_messages};
    NoForms m_forms;
    DesktopServices m_desktop;
    QTemporaryDir m_settings;
    int m_rounds;
};

// --measure DIR N ROUNDS: prints "figure<TAB>step<TAB>program<TAB>floor" and "memory<TAB>before<TAB>after".
int measure(const QString& folder, int count, int rounds)
{
    QTemporaryDir emptyFolder;
    std::vector<Figure> figures;

    // The window alone, on an empty catalogue: what opening costs before any row is read.
    {
        Measurement empty(emptyFolder.path(), rounds);
        Figure f{QStringLiteral("open, empty catalogue (the window alone)")};
        if (!empty.timeOpening(f))
            return fail(QStringLiteral("the empty browse did not paint"));
        f.floor = 0;
        figures.push_back(f);
    }

    Measurement m(folder, rounds);
    Store& store = m.store();
    store.locations().open();
    FileManager& file = store.locations().fileManager();
    if (!file.ensureOpen())
        return fail(QStringLiteral("could not open the locations file"));
    qint64 records = 0;
    if (!file.file()->count(&records).ok() || records != count)
        return fail(QStringLiteral("the catalogue holds %1 locations, not %2").arg(records).arg(count));
    const qint64 before = residentKilobytes();
    KeyedFile& keyed = *file.file();

    // Opening to the first rows shown, by description.
    Figure open{QStringLiteral("open to the first rows shown")};
    if (!m.timeOpening(open))
        return fail(QStringLiteral("the browse did not paint"));
    KeyedView byDescription(keyed);
    byDescription.setKeyOrder(LocationKey::ByDescription);
    if (!m.timeFloor(open, byDescription, nullptr) || !m.timeTableOpening(open, byDescription, nullptr))
        return fail(QStringLiteral("the floor of opening failed"));
    figures.push_back(open);

    LocationsBrowse* browse = m.openBrowse();
    browse->show();
    QCoreApplication::processEvents();
    // Before each step the list is read again by description, with no heading order left over.
    const auto byDescriptionAgain = [browse] {
        browse->setTab(BrowseTab::Keyword);
        browse->setTab(BrowseTab::Description);
    };

    Figure tab{QStringLiteral("switch tab (Description to Location)")};
    if (!m.time(tab, *browse, byDescriptionAgain, [&] { browse->setTab(BrowseTab::Location); }))
        return fail(QStringLiteral("switching tab did not paint"));
    KeyedView byLocation(keyed);
    byLocation.setKeyOrder(LocationKey::ByLocation);
    if (!m.timeFloor(tab, byLocation, nullptr) || !m.timeTableStep(tab, byDescription, byLocation, nullptr))
        return fail(QStringLiteral("the floor of switching tab failed"));
    figures.push_back(tab);

    Figure locator{QStringLiteral("locator jump (m, by description)")};
    if (!m.time(locator, *browse, byDescriptionAgain,
                [&] { browse->list()->keyboardSearch(QStringLiteral("m")); }))
        return fail(QStringLiteral("the locator did not paint"));
    const int found = browse->list()->currentRow();
    if (found < 0 ||
        !browse->model()->record(found)->values[LocationField::Description].toString().startsWith(
            QLatin1Char('m'), Qt::CaseInsensitive))
        return fail(QStringLiteral("the locator did not find m"));
    const ViewAnchor fromM{{keyFold(QStringLiteral("m"))}, 0};
    if (!m.timeFloor(locator, byDescription, &fromM) ||
        !m.timeTableStep(locator, byDescription, byDescription, &fromM))
        return fail(QStringLiteral("the floor of the locator failed"));
    figures.push_back(locator);

    // A record of no particular place in any order (the catalogue is shuffled), to read pages from.
    StoredRecord middle;
    if (!keyed.get(records / 2, &middle).ok())
        return fail(QStringLiteral("could not read the record in the middle"));
    for (int column = 0; column < LocationColumns::Count; ++column) {
        for (const SortDirection direction : {SortDirection::Ascending, SortDirection::Descending}) {
            const QString order = LocationColumns::designed()[std::size_t(column)].design.header +
                                  (direction == SortDirection::Ascending ? QStringLiteral(" ascending")
                                                                         : QStringLiteral(" descending"));
            Figure sort{QStringLiteral("heading-click sort by ") + order};
            // What a click on the heading does.
            if (!m.time(sort, *browse, byDescriptionAgain, [&] {
                    browse->enhancer()->sortBy({column, direction});
                }))
                return fail(QStringLiteral("the heading sort did not paint"));
            KeyedView byField(keyed);
            byField.setKeyOrder(LocationKey::ByDescription);
            byField.setFieldOrder(LocationOrder::columnField(column), direction == SortDirection::Descending);
            if (!m.timeFloor(sort, byField, nullptr))
                return fail(QStringLiteral("the floor of the heading sort failed"));
            figures.push_back(sort);
            Figure around{QStringLiteral("pages either side of a record, by ") + order};
            if (!m.timePagesAround(around, byField, middle))
                return fail(QStringLiteral("the pages either side of a record failed"));
            figures.push_back(around);
        }
    }

    // The same on the Category tab, within its largest category.
    const QString big = LocationGenerator::bigCategory();
    const auto byBigCategory = [&] {
        browse->setCategory(big);
        browse->setTab(BrowseTab::Keyword);
        browse->setTab(BrowseTab::Category);
    };
    for (int column = 0; column < LocationColumns::Count; ++column) {
        for (const SortDirection direction : {SortDirection::Ascending, SortDirection::Descending}) {
            const QString order = LocationColumns::designed()[std::size_t(column)].design.header +
                                  (direction == SortDirection::Ascending ? QStringLiteral(" ascending")
                                                                         : QStringLiteral(" descending")) +
                                  QStringLiteral(" within ") + big;
            Figure sort{QStringLiteral("heading-click sort by ") + order};
            if (!m.time(sort, *browse, byBigCategory, [&] {
                    browse->enhancer()->sortBy({column, direction});
                }))
                return fail(QStringLiteral("the heading sort within a category did not paint"));
            KeyedView byField(keyed);
            byField.setKeyOrder(LocationKey::ByCategory);
            byField.setFieldOrder(LocationOrder::columnField(column), direction == SortDirection::Descending);
            byField.setRange(LocationField::Category, big);
            std::deque<StoredRecord> first;
            if (!m.timeFloor(sort, byField, nullptr) ||
                !byField.page(nullptr, true, PagedListModel::kPageRows, &first).ok() || first.empty())
                return fail(QStringLiteral("the floor of the heading sort within a category failed"));
            figures.push_back(sort);
            Figure around{QStringLiteral("pages either side of a record, by ") + order};
            if (!m.timePagesAround(around, byField, first.back()))
                return fail(QStringLiteral("the pages either side of a record within a category failed"));
            figures.push_back(around);
        }
    }

    Figure filter{QStringLiteral("apply a filter matching 1 in %1").arg(kFilterEvery)};
    QPointer<QueryWizardWindow> wizard;
    if (!m.time(
            filter, *browse,
            [&] {
                byDescriptionAgain();
                if (browse->resetButton()->isEnabled())
                    browse->resetButton()->click();
                // The round before's wizard goes as the program's event loop would have let it go by
                // now; left, it would be the child found below, finished and deaf to the clicks.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                browse->queryButton()->click();
                wizard = browse->findChild<QueryWizardWindow*>();
                wizard->manualButton()->click();
                wizard->manualEdit()->setPlainText(kFilter);
            },
            [&] { wizard->finishButton()->click(); }))
        return fail(QStringLiteral("the filter did not paint"));
    if (browse->model()->rowCount() == 0 ||
        browse->model()->record(0)->values[LocationField::Keyword].toString() != kFilterKeyword)
        return fail(QStringLiteral("the filter did not list its matches"));
    KeyedView filtered(keyed);
    filtered.setKeyOrder(LocationKey::ByDescription);
    filtered.setFilter(browse->state().condition(kFilter));
    if (!m.timeFloor(filter, filtered, nullptr))
        return fail(QStringLiteral("the floor of the filter failed"));
    figures.push_back(filter);

    // The find box: the longest the window waits, from the first keystroke of a common word until its
    // count is shown: the longest that one pass of the event loop takes, in which the window answers
    // nothing else. The best of the rounds.
    double longestWait = -1;
    for (int round = 0; round < m.rounds(); ++round) {
        if (browse->resetButton()->isEnabled())
            browse->resetButton()->click();
        browse->findBox()->clear();
        byDescriptionAgain();
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        double longest = 0;
        const auto pass = [&] {
            const qint64 begin = clock.nsecsElapsed();
            QCoreApplication::processEvents();
            longest = std::max(longest, double(clock.nsecsElapsed() - begin) / 1e6);
        };
        for (const QChar c : kCommonWord) {
            browse->findBox()->insert(QString(c));
            const qint64 typed = clock.elapsed();
            while (clock.elapsed() < typed + 40)
                pass();
        }
        while (browse->findStatus()->text().isEmpty() && clock.elapsed() < 60000)
            pass();
        if (browse->findStatus()->text().isEmpty())
            return fail(QStringLiteral("the find box's count did not show"));
        longestWait = longestWait < 0 ? longest : std::min(longestWait, longest);
    }
    browse->findBox()->clear();

    const qint64 after = residentKilobytes();
    browse->close();
    delete browse;
    store.locations().close();

    for (const Figure& f : figures)
        out() << "figure\t" << f.step << "\t" << f.read << "\t" << f.program << "\t" << f.floor << "\t"
              << f.tableFloor << "\n";
    out() << "memory\t" << before << "\t" << after << "\n";
    out() << "wait\t" << longestWait << "\n";
    return 0;
}

QString runSelf(const QStringList& arguments, int* status)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    *status = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 2;
    return QString::fromUtf8(child.readAllStandardOutput());
}

int run(const QList<int>& sizes, int rounds)
{
    out() << "zendrel_browse_bench: best of " << rounds << " rounds; SQLite " << sqlite3_libversion()
          << "; a page is " << PagedListModel::kPageRows << " rows\n\n";
    std::vector<std::pair<int, std::pair<qint64, qint64>>> memory;
    for (int size : sizes) {
        QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/zendrel_browse_bench-XXXXXX"));
        int status = 0;
        const Clock::time_point start = Clock::now();
        runSelf({QStringLiteral("--build"), folder.path(), QString::number(size)}, &status);
        if (status != 0)
            return fail(QStringLiteral("building %1 locations failed").arg(size));
        out() << size << " locations (built in " << qRound(millisecondsSince(start) / 1000) << " s)\n";
        const QString measured = runSelf(
            {QStringLiteral("--measure"), folder.path(), QString::number(size), QString::number(rounds)},
            &status);
        if (status != 0)
            return fail(QStringLiteral("measuring %1 locations failed").arg(size));
        out() << Qt::left << qSetFieldWidth(58) << "  step" << qSetFieldWidth(0) << Qt::right
              << qSetFieldWidth(10) << "floor ms"
              << "read ms" << qSetFieldWidth(7) << "ratio" << qSetFieldWidth(10) << "table ms"
              << "shown ms" << qSetFieldWidth(7) << "ratio" << qSetFieldWidth(0) << "\n";
        for (const QString& line : measured.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList f = line.split(QLatin1Char('\t'));
            if (f[0] == QLatin1String("wait")) {
                out() << "  find box: the longest wait while \"" << kCommonWord
                      << "\" is typed and counted: " << f[1] << " ms\n";
                out() << "figure\tfind box: the longest wait on a keystroke, \"" << kCommonWord
                      << "\" typed and counted at " << size << "\t" << f[1] << "\t-\t" << kKeystrokeWaitGoalMs
                      << "ms\n";
                continue;
            }
            if (f[0] == QLatin1String("memory")) {
                memory.push_back({size, {f[1].toLongLong(), f[2].toLongLong()}});
                continue;
            }
            const double read = f[2].toDouble();
            const double shown = f[3].toDouble();
            const double floor = f[4].toDouble();
            const double table = f[5].toDouble();
            const auto ratio = [](double ms, double base) {
                return base > 0 && ms < std::numeric_limits<double>::max() / 2
                           ? QString::number(ms / base, 'f', 1)
                           : QStringLiteral("-");
            };
            const auto ms = [](double v) {
                return v > 0 && v < std::numeric_limits<double>::max() / 2 ? QString::number(v, 'f', 2)
                                                                           : QStringLiteral("-");
            };
            out() << Qt::left << qSetFieldWidth(58) << QStringLiteral("  ") + f[1] << Qt::right
                  << qSetFieldWidth(10) << ms(floor) << ms(read) << qSetFieldWidth(7) << ratio(read, floor)
                  << qSetFieldWidth(10) << ms(table) << ms(shown) << qSetFieldWidth(7)
                  << ratio(shown, table > 0 ? table : floor);
            out() << qSetFieldWidth(0) << "\n";
            // For scripts/bench.sh: a heading sort's page has an absolute goal; the steps with a bare
            // table's floor a ratio to it.
            if (f[1].startsWith(QLatin1String("heading-click sort")))
                out() << "figure\t" << f[1] << " at " << size << " (page shown)\t" << ms(shown) << "\t-\t"
                      << kHeadingSortGoalMs << "ms\n";
            else if (f[1].startsWith(QLatin1String("pages either side")))
                out() << "figure\t" << f[1] << " at " << size << " (read)\t" << ms(read) << "\t-\t"
                      << kHeadingSortGoalMs << "ms\n";
            else if (table > 0)
                out() << "figure\t" << f[1] << " at " << size << " (shown, against a bare table)\t"
                      << ms(shown) << "\t" << ms(table) << "\t" << kTableFloorGoal << "\n";
        }
        out() << "\n";
    }
    out() << "memory (resident, KB): before the browse opens, with it open after the steps\n";
    for (const auto& [size, kb] : memory)
        out() << "  " << size << " locations: " << kb.first << ", " << kb.second << " (the browse: +"
              << kb.second - kb.first << ")\n";
    if (memory.size() == 2) {
        const double difference = (memory[1].second.second - memory[0].second.second) / 1024.0;
        out() << "  difference with the browse open: " << difference << " MB\n";
        out() << "figure\tbrowse memory, " << memory[1].first << " less " << memory[0].first
              << " locations (MB)\t" << QString::number(difference, 'f', 1) << "\t-\t" << kMemoryGoalMb
              << "MB\n";
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.value(0) == QLatin1String("--build") && args.size() == 3) {
        QCoreApplication app(argc, argv);
        return build(args[1], args[2].toInt());
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (args.value(0) == QLatin1String("--measure") && args.size() == 4)
        return measure(args[1], args[2].toInt(), args[3].toInt());
    int rounds = 5;
    QList<int> sizes{10000, 1000000};
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        const QString value = args.isEmpty() ? QString() : args.takeFirst();
        if (option == QLatin1String("--rounds") && value.toInt() >= 1) {
            rounds = value.toInt();
        } else if (option == QLatin1String("--sizes") && !value.isEmpty()) {
            sizes.clear();
            for (const QString& s : value.split(QLatin1Char(',')))
                sizes << s.toInt();
        } else {
            QTextStream(stderr) << "usage: zendrel_browse_bench [--rounds N] [--sizes 10000,1000000]\n";
            return 2;
        }
    }
    return run(sizes, rounds);
}
