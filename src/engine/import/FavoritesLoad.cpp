/*
 * Finds the shortcut files below a folder, turns each into a location with a category made from
 * its folders, and adds both to the store in batches. The list made first is handed to the load,
 * whose step() is called again and again; a batch may stay open from one step to the next. The
 * running summary is shared by the steps and goes back to its state at the batch's start when a
 * batch fails. However the load ends, by its last step, a failure or destruction, the same closing
 * work ends the batch and then the undo step.
 */
#include "engine/import/FavoritesLoad.h"

#include "engine/import/FolderCategory.h"

#include "database/KeyedFile.h"
#include "platform/DesktopLink.h"
#include "platform/FolderFiles.h"
#include "platform/InternetShortcut.h"
#include "platform/TextField.h"
#include "store/Store.h"

#include <QDir>
#include <QElapsedTimer>

#include <algorithm>

namespace zendrel {

namespace {

constexpr int kDescriptionWidth = 100;
const QString kTopCategory = QStringLiteral("Internet Explorer");

// A shortcut is a few lines; anything far larger is not one.
constexpr qint64 kLargestShortcut = 1 << 20;

bool isInternetShortcutName(const QString& name)
{
    return name.endsWith(QLatin1String(".url"), Qt::CaseInsensitive);
}

} // namespace

std::vector<FavoriteShortcut> listFavorites(const QString& folder)
{
    std::vector<FavoriteShortcut> out;
    // Every file, also one whose name is not in the system's character set: it is read by its bytes.
    for (const FolderFile& file : filesBelow(folder)) {
        FavoriteShortcut shortcut;
        // Files that are no shortcut stay in the list with a blank address, so they count as
        // listed and are skipped when adding.
        shortcut.element = file.relativePath;
        if (isInternetShortcutName(file.fileName)) {
            shortcut.url = parseInternetShortcut(readFolderFile(file, kLargestShortcut));
        } else if (isDesktopEntryName(file.fileName)) {
            const DesktopLink link = parseDesktopLink(readFolderFile(file, kLargestShortcut));
            shortcut.url = link.url;
            shortcut.title = link.name;
        }
        out.push_back(std::move(shortcut));
    }
    // Sorting fixes the order in which the locations are added, whatever order the files were
    // found in.
    std::sort(out.begin(), out.end(),
              [](const FavoriteShortcut& a, const FavoriteShortcut& b) { return a.element < b.element; });
    return out;
}

// With "/" as the separator, "News/Daily/Paper.url" gives the folders News and Daily, the category
// "News: Daily" and the description "Paper"; the site information keeps the whole path.
FavoriteLocation favoriteLocation(const FavoriteShortcut& shortcut)
{
    FavoriteLocation l;
    l.location = shortcut.url;
    l.siteInfo = shortcut.element;
    QString description = cutToWidth(shortcut.element, kDescriptionWidth);
    QStringList folders;
    const QChar separator = QDir::separator();
    for (qsizetype f = description.indexOf(separator); f >= 0; f = description.indexOf(separator)) {
        folders.append(description.left(f));
        description = description.mid(f + 1);
    }
    const QString fileName = description;
    if (const qsizetype url = description.toLower().indexOf(QLatin1String(".url")); url >= 0)
        description = description.left(url);
    if (isDesktopEntryName(fileName)) {
        // sizeof counts the closing null of ".desktop", hence the 1 taken off: 8 characters are
        // chopped.
        description =
            shortcut.title.isEmpty() ? fileName.chopped(int(sizeof(".desktop") - 1)) : shortcut.title;
        description = cutToWidth(description, kDescriptionWidth);
    }
    l.description = description;
    l.category = folderCategory(kTopCategory, folders);
    return l;
}

QString FavoritesSummary::text() const
{
    return QStringLiteral(
               "%1 shortcuts read: %2 locations added, %3 passed over as already stored, %4 refused, "
               "%5 categories added.")
        .arg(shortcuts)
        .arg(added)
        .arg(alreadyStored)
        .arg(refused)
        .arg(categoriesAdded);
}

FavoritesLoad::FavoritesLoad(Store& store, std::vector<FavoriteShortcut> shortcuts)
    : m_store(store), m_shortcuts(std::move(shortcuts)),
      m_undoStep(store.undo(), QStringLiteral("Load of Favorites")),
      m_batch(store.engine(), kTransactionWaitMs)
{
    m_summary.listed = qint64(m_shortcuts.size());
    m_store.categories().open();
    m_store.locations().open();
}

FavoritesLoad::~FavoritesLoad()
{
    // A load stopped early is still one step of the undo history.
    finish();
    // The files are closed only after finish(), since a batch still in hand has to be committed to
    // them first.
    m_store.locations().close();
    m_store.categories().close();
}

int FavoritesLoad::percent() const
{
    return m_shortcuts.empty() ? 100 : int(m_next * 100 / m_shortcuts.size());
}

bool FavoritesLoad::step()
{
    if (finished()) {
        finish();
        return false;
    }
    FileManager& locations = m_store.locations().fileManager();
    FileManager& categories = m_store.categories().fileManager();
    if (!locations.ensureOpen() || !categories.ensureOpen()) {
        m_summary.failure = QStringLiteral("The data files could not be opened");
        finish();
        return false;
    }
    const RunStep::Scope recording(m_undoStep);
    // This must be read before begin(), after which a batch is in hand either way. Only a new
    // batch takes a fresh copy of the summary; a resumed one keeps the copy from its own start, to
    // which a failure has to return.
    const bool resumed = m_batch.inHand();
    if (!m_batch.begin(locations.file())) {
        m_summary.failure = m_batch.status().errorText();
        finish();
        return false;
    }
    if (!resumed)
        m_atBatchStart = m_summary;
    QElapsedTimer clock;
    clock.start();
    // With 1200 shortcuts and time to spare, the steps end at 500, 1000 and 1200. The clock is
    // looked at before each shortcut, so a slow one can overrun the time but is never cut in half.
    const std::size_t end = std::min(m_shortcuts.size(), m_next + kStepShortcuts);
    for (; m_next < end && m_summary.failure.isEmpty() && clock.elapsed() < WriteBatch::kStepMs; ++m_next)
        addOne(m_shortcuts[m_next]);
    if (finished() || m_batch.due())
        endBatch();
    else
        m_batch.hold([this] {
            // The scope opened by step() is gone once that call returns, so a commit made later
            // from here needs its own to be recorded in the same undo step.
            const RunStep::Scope recording(m_undoStep);
            endBatch();
        });
    if (finished()) {
        finish();
        return false;
    }
    return true;
}

void FavoritesLoad::endBatch()
{
    if (!m_batch.inHand())
        return;
    // A failure already noted by addOne() means there is nothing to commit; the success value only
    // fills the status, and the noted failure decides what follows.
    const EngineStatus s = m_summary.failure.isEmpty() ? m_batch.commit() : EngineStatus::success();
    m_batch.rollback();
    if (m_summary.failure.isEmpty() && s.ok())
        return;
    // Nothing of the batch is stored: the counts say so.
    const QString failure = m_summary.failure.isEmpty() ? s.errorText() : m_summary.failure;
    // If 40 locations were added before this batch and 10 within it, the count returns to 40. The
    // failure text is put back afterwards because the copy was taken while it was still blank.
    m_summary = m_atBatchStart;
    m_summary.failure = failure;
}

// Needs a batch in hand, as both inserts belong to its transaction. The category goes in before
// the location that names it, and one that exists already is no obstacle. Each location tried
// without a storage failure raises exactly one of added, already stored or refused.
void FavoritesLoad::addOne(const FavoriteShortcut& shortcut)
{
    if (isBlank(shortcut.url))
        return;
    ++m_summary.shortcuts;
    const FavoriteLocation l = favoriteLocation(shortcut);
    CategoryRecord cat;
    cat.category = l.category;
    FileManager& categories = m_store.categories().fileManager();
    const Outcome category = categories.insert(cat, InsertMode::Quiet);
    if (category == Outcome::Done)
        ++m_summary.categoriesAdded;
    // A write that failed ends the load: every later add would fail the same way.
    if (category == Outcome::Failed || category == Outcome::Busy || category == Outcome::NotOpen) {
        m_summary.failure = categories.lastError().errorText();
        return;
    }

    LocationRecord url;
    url.location = l.location;
    url.description = l.description;
    url.category = l.category;
    url.siteInfo = l.siteInfo;
    FileManager& locations = m_store.locations().fileManager();
    switch (locations.insert(url, InsertMode::Quiet)) {
    case Outcome::Done:
        ++m_summary.added;
        break;
    case Outcome::Duplicate:
        ++m_summary.alreadyStored;
        break;
    case Outcome::Failed:
    case Outcome::Busy:
    case Outcome::NotOpen:
        m_summary.failure = locations.lastError().errorText();
        break;
    default:
        ++m_summary.refused;
        break;
    }
}

// Both step() and the destructor come here, so a second call must do nothing. The batch is closed
// before the undo step, which still has to record that last commit.
void FavoritesLoad::finish()
{
    if (m_done)
        return;
    m_done = true;
    {
        // What a load given up before its end keeps.
        const RunStep::Scope recording(m_undoStep);
        endBatch();
    }
    m_batch.end();
    m_undoStep.end();
}

} // namespace zendrel
