/*
 * Lists the shortcuts of the favorites folder and loads them as locations, then closes by itself
 * and reports the result. start() opens the window and queues listFolder(), which fills both lists
 * and runs a FavoritesLoad in a progress window. If the folder is missing, askForFolder() offers
 * to choose one and calls listFolder() again. Finishing, stopping and refusing all lead to end(),
 * which m_ended lets through once. The text of m_folder is more than display: end() reads it back
 * to tell whether there was a folder.
 */
#include "gui/import/FavoritesLoaderWindow.h"

#include "gui/common/DialogUnits.h"
#include "gui/common/ProgressWindow.h"
#include "platform/FavoritesFolder.h"
#include "platform/OpenFileDialog.h"
#include "platform/WindowPositionStore.h"
#include "store/Store.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace zendrel {

namespace {

// Why there is no folder to load from, as both the question and the closing notice say it.
QString noFolderText(const QString& path)
{
    // A path that exists gets here only when it is something other than a folder, such as a file;
    // both callers have already tested isDir().
    return QFileInfo::exists(path) ? QStringLiteral("%1 is not a folder.").arg(path)
                                   : QStringLiteral("The favorites folder %1 does not exist.").arg(path);
}

} // namespace

FavoritesLoaderWindow::FavoritesLoaderWindow(Store& store, WindowPositionStore& positions,
                                             FavoritesFolder& favorites, OpenFileDialog& folderDialog,
                                             QWidget* caller)
    : ModalWindow(caller, positions, QString::fromLatin1(kProcedure)), m_store(store), m_positions(positions),
      m_favorites(favorites), m_folderDialog(folderDialog)
{
    setWindowTitle(QStringLiteral("Loading URLs..."));

    // Made in the order of the tab stops.
    m_tree = new QTreeWidget(this);
    m_tree->setColumnCount(1);
    m_tree->setHeaderLabels({QStringLiteral("Shell Folders")});
    m_tree->setAccessibleName(QStringLiteral("Shell Folders"));
    m_shortcuts = new QTreeWidget(this);
    m_shortcuts->setRootIsDecorated(false);
    m_shortcuts->setColumnCount(2);
    m_shortcuts->setHeaderLabels({QStringLiteral("Shortcut"), QStringLiteral("URL")});
    m_shortcuts->setAccessibleName(QStringLiteral("Shortcuts"));
    m_shortcuts->header()->resizeSection(0, DialogUnits::width(*this, 183));
    auto* from = new QLabel(QStringLiteral("Loading locations from:"), this);
    m_wait = new QLabel(QStringLiteral("Please Wait..."), this);
    QFont waitFont(QStringLiteral("Arial"), 14);
    waitFont.setBold(true);
    waitFont.setItalic(true);
    m_wait->setFont(waitFont);
    m_folder = new QLabel(this);
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_exit = new QToolButton(this);
    m_exit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    m_exit->setToolTip(QStringLiteral("Exit"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_tree, 0, 0, 1, 3);
    layout->addWidget(m_shortcuts, 1, 0, 1, 3);
    layout->addWidget(from, 2, 0);
    layout->addWidget(m_wait, 2, 1);
    layout->addWidget(m_exit, 2, 2, 2, 1, Qt::AlignRight);
    layout->addWidget(m_folder, 3, 0, 1, 2);
    resize(DialogUnits::size(*this, 360, 230).expandedTo(minimumSizeHint()));

    connect(m_exit, &QToolButton::clicked, this, &FavoritesLoaderWindow::reject);
    // The categories are held open from construction until release(), across all batches of the
    // load. m_categoriesOpen makes sure that this one open() is matched by one close().
    m_store.categories().open();
    m_categoriesOpen = true;
}

FavoritesLoaderWindow::~FavoritesLoaderWindow()
{
    release();
}

// Called by the destructor as well, so it must stand being called again; the flag makes the second
// call do nothing. The load works on the store, so it is dropped before the categories are closed.
void FavoritesLoaderWindow::release()
{
    if (!m_categoriesOpen)
        return;
    m_categoriesOpen = false;
    m_load.reset();
    m_store.categories().close();
}

void FavoritesLoaderWindow::start()
{
    open();
    // The work starts once the window is on the screen.
    QTimer::singleShot(0, this, &FavoritesLoaderWindow::listFolder);
}

// Runs once from the timer in start() and again after each folder the user chooses. It leaves
// either with a progress window started or by way of askForFolder().
void FavoritesLoaderWindow::listFolder()
{
    // The window can be closed before the timer fires; nothing may be loaded after that.
    if (m_ended)
        return;
    // Where the folder was looked up, in place of the registry's shell folders.
    m_tree->clear();
    const FavoritesFolder::Lookup lookup = m_favorites.lookup();
    // Builds three levels: the settings file, its section in brackets, and the line key=value.
    // Each item is owned by its parent, so the clear() above frees them all before a second pass.
    auto* root = new QTreeWidgetItem(m_tree, {QDir::toNativeSeparators(lookup.settingsPath)});
    auto* section = new QTreeWidgetItem(root, {QLatin1Char('[') + lookup.section + QLatin1Char(']')});
    new QTreeWidgetItem(section, {lookup.key + QLatin1Char('=') + lookup.value});
    m_tree->expandAll();
    const QString folder = m_favorites.path();
    // Set before the test below, because end() judges by this label whether to explain the missing
    // folder.
    m_folder->setText(folder);
    if (!QFileInfo(folder).isDir()) {
        askForFolder(folder);
        return;
    }

    // The rows copy their texts from the shortcuts, so they must be made before the vector is
    // moved into the load.
    std::vector<FavoriteShortcut> found = listFavorites(folder);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(qsizetype(found.size()));
    for (const FavoriteShortcut& s : found)
        rows << new QTreeWidgetItem({s.element, s.url});
    m_shortcuts->addTopLevelItems(rows);
    m_load = std::make_unique<FavoritesLoad>(m_store, std::move(found));

    // The calls below keep this plain pointer, so m_load must not be replaced or reset while the
    // progress window can still ask for a step. end() resets it after progressFinished.
    FavoritesLoad* load = m_load.get();
    ProgressRun run;
    // One step of the progress window is one step() of the load; when it returns false the run is
    // done, and end() follows through the signal.
    run.step = [load] { return load->step() ? ProgressStep::More : ProgressStep::Done; };
    run.percent = [load] { return load->percent(); };
    // Each batch is committed as it goes: stopping is asking for no more of them.
    run.cancel = [] {};
    m_progress = new ProgressWindow(
        m_positions, QString::fromLatin1(kProgressSection),
        {.title = QStringLiteral("Loading URLs..."), .line = QStringLiteral("Loading locations")},
        std::move(run), this);
    // Connected before start(), so that even a run that ends very quickly reaches end().
    connect(m_progress, &ProgressWindow::progressFinished, this, &FavoritesLoaderWindow::end);
    m_progress->start();
}

// Asks whether to choose another folder. Any answer but Yes ends the window, and end() then says
// where the folder is set.
void FavoritesLoaderWindow::askForFolder(const QString& missing)
{
    const MessageAnswer answer = m_store.reporter().messageService().show(
        MessageLevel::Question, QStringLiteral("Favorites"),
        noFolderText(missing) +
            QStringLiteral(" Do you want to choose the folder that holds your favorites?"));
    if (answer != MessageAnswer::Yes) {
        end();
        return;
    }
    // The folder dialog answers through a callback, and this window may have been destroyed by
    // then; the guarded pointer turns null in that case.
    QPointer<FavoritesLoaderWindow> self(this);
    m_folderDialog.chooseFolder(this, QStringLiteral("Favorites Folder"), QDir::homePath(),
                                [self](const QString& chosen) {
                                    // The window may also still exist but have ended already, in
                                    // which case the chosen folder is neither stored nor loaded.
                                    if (!self || self->m_ended)
                                        return;
                                    // Chosen once, it is the favourites folder from now on.
                                    if (chosen.isEmpty() || !self->m_favorites.setPath(chosen)) {
                                        // Either no folder was chosen or setPath() failed. The
                                        // label still holds the missing path, so end() shows the
                                        // notice about it.
                                        self->end();
                                        return;
                                    }
                                    // Starts over from the lookup, so the tree shows the new
                                    // setting. If the path is still not a folder, the question
                                    // comes again.
                                    self->listFolder();
                                });
}

void FavoritesLoaderWindow::reject()
{
    // While the load runs, the progress window stops it and then ends this window.
    if (m_progress)
        m_progress->reject();
    else
        end();
}

// Reached from the progress window, from reject() and from a refused folder question. The order
// matters: take the results, drop the load, close the window, show a message, and emit
// loaderFinished last.
void FavoritesLoaderWindow::end()
{
    if (m_ended)
        return;
    m_ended = true;
    // Both values are taken by copy before m_load is reset. Without a load the summary is a
    // default one and stopped is false.
    const FavoritesSummary summary = m_load ? m_load->summary() : FavoritesSummary{};
    const bool stopped = m_load && !m_load->finished();
    m_load.reset(); // the last batch is in: one step of the undo history
    // The code below still uses the label, the favorites and the store, so finish() must not
    // destroy this object before end() returns.
    finish(Ending::Accepted);
    // Nothing to load because there is no folder: said, with where the folder is set.
    if (!QFileInfo(m_folder->text()).isDir()) {
        // Looked up afresh, so the notice names the key, section and file as they are now. For a
        // key K in section S of file F it reads "Set K in the [S] section of F to the folder that
        // holds them."
        const FavoritesFolder::Lookup lookup = m_favorites.lookup();
        m_store.reporter().messageService().show(
            MessageLevel::Notice, QStringLiteral("Favorites"),
            noFolderText(m_folder->text()) +
                QStringLiteral(" Set %1 in the [%2] section of %3 to the folder that holds them.")
                    .arg(lookup.key, lookup.section, QDir::toNativeSeparators(lookup.settingsPath)));
        // This way out emits the signal too, so a caller waiting for loaderFinished hears of it
        // even when there was no folder.
        emit loaderFinished(summary);
        return;
    }
    // The window closes by itself, so what the load did is said in a message of its own.
    if (summary.listed > 0 || !summary.failure.isEmpty()) {
        QString text = (stopped ? QStringLiteral("The load was stopped; what was added stays. ")
                                : QStringLiteral("Favorites loaded. ")) +
                       summary.text();
        // The failure text follows the summary, so the user sees both what was loaded and why it
        // ended. With nothing listed and no failure, no message is shown at all and only the
        // signal goes out.
        if (!summary.failure.isEmpty())
            text += QStringLiteral(" ") + summary.failure;
        m_store.reporter().messageService().show(MessageLevel::PlainNotice, QStringLiteral("Favorites"),
                                                 text);
    }
    emit loaderFinished(summary);
}

} // namespace zendrel
