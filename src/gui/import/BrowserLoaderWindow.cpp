/*
 * Looks for browser profiles in the home folder, shows them in a list and adds the bookmarks of
 * the checked ones to the store. start() opens the window and leaves the search to listProfiles(),
 * which runs from the event loop. startLoad() turns the check marks into a queue and hands a
 * progress window the calls addBatch() and percentLoaded(); addBatch() works on m_run and moves on
 * to the next queued profile through nextProfile(). endLoad() runs when the progress window
 * finishes, whether the queue is done or was stopped. A row's place in the list is also its index
 * in m_found, m_readings and m_loaded, so these must stay in step.
 */
#include "gui/import/BrowserLoaderWindow.h"

#include "gui/common/DialogUnits.h"
#include "gui/common/ProgressWindow.h"
#include "gui/common/RunResultLine.h"
#include "platform/WindowPositionStore.h"
#include "store/Store.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace zendrel {

namespace {

// The values follow the order of the header labels and of the strings given to each row, so a
// column moved in one place must be moved in all three.
enum Column
{
    BrowserColumn,
    ProfileColumn,
    CountColumn,
    FileColumn
};

} // namespace

BrowserLoaderWindow::BrowserLoaderWindow(Store& store, WindowPositionStore& positions, QString home,
                                         QWidget* caller)
    : ModalWindow(caller, positions, QString::fromLatin1(kProcedure)), m_store(store), m_positions(positions),
      m_home(std::move(home))
{
    setWindowTitle(QStringLiteral("Web Browsers"));

    // Made in the order of the tab stops.
    auto* prompt = new QLabel(QStringLiteral("&Profiles found:"), this);
    m_profiles = new QTreeWidget(this);
    m_profiles->setAccessibleName(QStringLiteral("Browser profiles"));
    m_profiles->setRootIsDecorated(false);
    m_profiles->setColumnCount(4);
    m_profiles->setHeaderLabels({QStringLiteral("Browser"), QStringLiteral("Profile"),
                                 QStringLiteral("Bookmarks"), QStringLiteral("File")});
    m_profiles->header()->resizeSection(BrowserColumn, DialogUnits::width(*this, 70));
    m_profiles->header()->resizeSection(ProfileColumn, DialogUnits::width(*this, 80));
    m_profiles->header()->resizeSection(CountColumn, DialogUnits::width(*this, 45));
    prompt->setBuddy(m_profiles);
    m_load = new QPushButton(QStringLiteral("&Load"), this);
    m_load->setDefault(true);
    m_close = new QPushButton(QStringLiteral("Cancel"), this);
    m_close->setAutoDefault(false);
    m_status = new QLabel(QStringLiteral("Looking for web browsers..."), this);
    m_status->setAccessibleName(QStringLiteral("Load result"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_load);
    buttons->addWidget(m_close);
    auto* layout = new QGridLayout(this);
    layout->addWidget(prompt, 0, 0);
    layout->addWidget(m_profiles, 1, 0);
    layout->addWidget(m_status, 2, 0);
    layout->addLayout(buttons, 3, 0);
    resize(DialogUnits::size(*this, 320, 180).expandedTo(minimumSizeHint()));

    connect(m_load, &QPushButton::clicked, this, &BrowserLoaderWindow::startLoad);
    connect(m_close, &QPushButton::clicked, this, &BrowserLoaderWindow::reject);
    // Load stays off until listProfiles() has filled the list.
    m_load->setEnabled(false);
}

BrowserLoaderWindow::~BrowserLoaderWindow()
{
    // release() can run more than once: resetting an empty m_run does nothing.
    release();
}

void BrowserLoaderWindow::release()
{
    m_run.reset(); // what was added is kept, and the browses are told
}

void BrowserLoaderWindow::start()
{
    open();
    // A zero timer lets start() return to the event loop first, so "Looking for web browsers..."
    // can be painted before the files are read.
    QTimer::singleShot(0, this, &BrowserLoaderWindow::listProfiles);
}

// Reads every bookmarks file up front, because the list shows the counts. It is meant to run once
// per window: m_found is replaced, but readings and rows are appended, so a second run would put
// the shared index out of step.
void BrowserLoaderWindow::listProfiles()
{
    m_found = findBrowserProfiles(m_home);
    m_loaded.assign(m_found.size(), false);
    for (const BrowserProfile& profile : m_found) {
        m_readings.push_back(readBookmarksFile(profile.bookmarksFile));
        // This reference holds only until the next push_back, which may move the readings; it is
        // not used beyond this turn of the loop.
        const BrowserReading& r = m_readings.back();
        auto* row = new QTreeWidgetItem(m_profiles, {profile.browser, profile.name,
                                                     r.failure.isEmpty() ? QString::number(r.bookmarks.size())
                                                                         : QStringLiteral("unreadable"),
                                                     profile.bookmarksFile});
        row->setToolTip(CountColumn, r.failure);
        // A readable profile without bookmarks starts unchecked, but the user can still check it.
        // An unreadable one is given no check state, so it has no check box and startLoad() reads
        // it as unchecked; the reason is in the tool tip of its count.
        if (r.failure.isEmpty()) {
            row->setCheckState(BrowserColumn, r.bookmarks.empty() ? Qt::Unchecked : Qt::Checked);
        } else {
            row->setFlags(row->flags() & ~Qt::ItemIsEnabled);
        }
    }
    // With no profile found, topLevelItem(0) is null and no row becomes current.
    m_profiles->setCurrentItem(m_profiles->topLevelItem(0));
    m_status->setText(m_found.empty() ? QStringLiteral("No web browser profile was found in %1.").arg(m_home)
                                      : QStringLiteral("Check the profiles whose bookmarks to load."));
    m_load->setEnabled(!m_found.empty());
    m_profiles->setFocus();
}

void BrowserLoaderWindow::startLoad()
{
    if (m_loading)
        return;
    // The queue is built anew from the check marks for each load, in list order; with rows 0 and 2
    // checked it becomes {0, 2}.
    m_queue.clear();
    for (int i = 0; i < m_profiles->topLevelItemCount(); ++i) {
        if (m_profiles->topLevelItem(i)->checkState(BrowserColumn) == Qt::Checked)
            m_queue.push_back(std::size_t(i));
    }
    // Returning here also keeps percentLoaded() from dividing by an empty queue.
    if (m_queue.empty()) {
        m_status->setText(QStringLiteral("No profile is checked."));
        return;
    }
    // From here until endLoad(), reject() stops the load instead of closing the window, and a
    // second startLoad() returns at once.
    m_loading = true;
    m_queued = 0;
    m_summaries.clear();
    m_load->setEnabled(false);
    m_profiles->setEnabled(false);
    // The first run must exist before the progress window asks for a step, since addBatch() uses
    // m_run without a check.
    nextProfile();

    ProgressRun run;
    run.step = [this] { return addBatch() ? ProgressStep::More : ProgressStep::Done; };
    run.percent = [this] { return percentLoaded(); };
    // Each batch is committed as it goes: stopping is asking for no more of them, and endLoad() says
    // where the load stopped.
    run.cancel = [] {};
    m_progress = new ProgressWindow(
        m_positions, QString::fromLatin1(kProgressSection),
        {.title = QStringLiteral("Web Browsers"), .line = QStringLiteral("Loading bookmarks")},
        std::move(run), this);
    connect(m_progress, &ProgressWindow::progressFinished, this, &BrowserLoaderWindow::endLoad);
    m_progress->start();
}

// Takes the next queue entry and makes m_run for it, or returns false when none is left. With the
// queue {0, 2} the first call starts profile 0, the second starts profile 2, and the third returns
// false with m_queued still 2.
bool BrowserLoaderWindow::nextProfile()
{
    if (m_queued >= m_queue.size())
        return false;
    const std::size_t at = m_queue[m_queued++];
    const BrowserProfile& profile = m_found[at];
    m_running = profile.browser + QLatin1Char(' ') + profile.name;
    m_status->setText(QStringLiteral("Loading %1...").arg(m_running));
    // A profile loaded before in this window is read again: its file may have changed since.
    BrowserReading reading =
        m_loaded[at] ? readBookmarksFile(profile.bookmarksFile) : std::move(m_readings[at]);
    // The reading was moved into the run or, on a repeated load, read afresh, so the slot is
    // emptied. m_loaded, set only after it was tested above, makes a later load read the file
    // again instead of using this empty slot.
    m_readings[at] = BrowserReading{};
    m_loaded[at] = true;
    m_run = std::make_unique<BrowserLoad>(m_store, std::move(reading));
    return true;
}

// Does one batch of the current profile and says whether there is more to do. When a profile is
// finished, its summary line is added and the next run is only made ready; its first batch waits
// for the next call.
bool BrowserLoaderWindow::addBatch()
{
    if (m_run->step())
        return true;
    // The summary belongs to m_run, so the line must be built before the reset below.
    const BrowserLoadSummary& s = m_run->summary();
    m_summaries << m_running + QStringLiteral(": ") + s.text() +
                       (s.leftOut > 0 ? QString::fromLatin1(kLeftOutExplained) : QString()) +
                       (s.failure.isEmpty() ? QString() : QStringLiteral(" The load stopped: ") + s.failure);
    m_run.reset();
    return nextProfile();
}

int BrowserLoaderWindow::percentLoaded() const
{
    // Over all the checked profiles, each an equal share.
    const std::size_t loaded = m_run ? m_queued - 1 : m_queued;
    // m_queued already counts the running profile, hence the one less above. With three profiles
    // checked and the second half done, loaded is 1, done is 100 + 50 = 150, and the result is 150
    // / 3 = 50.
    const std::size_t done = loaded * 100 + (m_run ? std::size_t(m_run->percent()) : 0);
    return int(done / m_queue.size());
}

void BrowserLoaderWindow::endLoad()
{
    // addBatch() resets m_run when the queue runs out, so a run still here was cut short. Queued
    // profiles that were not started get no line.
    if (m_run) { // stopped between two batches
        m_summaries << m_running + QStringLiteral(": stopped; ") + m_run->summary().text();
        m_run.reset();
    }
    m_loading = false;
    // Another profile, or the same one again, can be loaded without opening the window anew.
    m_profiles->setEnabled(true);
    m_load->setEnabled(true);
    showRunResult(*m_status, m_summaries.join(QLatin1Char('\n')), windowTitle(),
                  m_store.reporter().messageService());
    // After a load the default button is Close, so Enter closes the window instead of loading
    // again.
    m_close->setText(QStringLiteral("Close"));
    m_close->setDefault(true);
    m_close->setFocus();
    emit loadFinished(m_summaries);
}

void BrowserLoaderWindow::reject()
{
    // While the load runs, the progress window stops it and then shows the summary here.
    if (m_loading) {
        // m_progress is a QPointer and turns null once the progress window is destroyed, so it is
        // tested before use.
        if (m_progress)
            m_progress->reject();
        return;
    }
    finish(Ending::Accepted);
}

} // namespace zendrel
