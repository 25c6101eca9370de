/*
 * Finds the locations that are duplicates, lists them as a two-level tree and lets the user settle
 * one group at a time. findGroups() runs a fresh scan into m_found and rebuilds the tree from it;
 * each location row carries the position of its record, and the tick marks the one to keep.
 * resolve() reads positions and tick back from the rows, passes them to DuplicateMerge and
 * rebuilds the tree. The rows describe the file as it was when scanned, so followChange() rebuilds
 * them after a change made elsewhere, with m_ownChange sparing a second rebuild after the window's
 * own.
 */
#include "gui/links/DuplicatesWindow.h"

#include "gui/common/DialogUnits.h"
#include "gui/common/Resources.h"
#include "gui/common/RunResultLine.h"
#include "store/LocationTags.h"
#include "store/Store.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zendrel {

namespace {

// Both are stored under the Location column: the record position on location rows, the group's
// address on group rows.
constexpr int kPositionRole = Qt::UserRole;
constexpr int kGroupRole = Qt::UserRole + 1;

// With three positions, a group of the first kind reads "Same address: <address> (3 locations)".
// arg() applies to the last literal alone, so a percent sign within the address is not taken for a
// place marker.
QString groupTitle(const DuplicateGroup& g)
{
    return (g.kind == DuplicateGroup::Kind::SameAddress ? QStringLiteral("Same address: ")
                                                        : QStringLiteral("Same final address: ")) +
           g.address + QStringLiteral(" (%1 locations)").arg(g.positions.size());
}

} // namespace

// The first findGroups() comes last because it fills the tree, the status line and the button
// states, so those widgets must exist by then.
DuplicatesWindow::DuplicatesWindow(Store& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    setWindowTitle(QStringLiteral("Find Duplicates"));
    setWindowIcon(QIcon(QString::fromLatin1(Resources::ProgramIcon)));

    auto* hint = new QLabel(
        QStringLiteral("Tick the location to keep in each group.  Space ticks the highlighted one."), this);
    m_groups = new QTreeWidget(this);
    m_groups->setAccessibleName(QStringLiteral("Groups of duplicates"));
    m_groups->setColumnCount(ColumnCount);
    m_groups->setHeaderLabels({QStringLiteral("Location"), QStringLiteral("Description"),
                               QStringLiteral("Category"), QStringLiteral("Rating"), QStringLiteral("Tags")});
    m_groups->setAllColumnsShowFocus(true);
    m_groups->setUniformRowHeights(true);
    // Location takes up the spare width, so the last section must not stretch as well.
    m_groups->header()->setStretchLastSection(false);
    m_groups->header()->setSectionResizeMode(Location, QHeaderView::Stretch);
    m_groups->header()->resizeSection(Description, DialogUnits::width(*this, 110));
    m_groups->header()->resizeSection(Category, DialogUnits::width(*this, 60));
    m_groups->header()->resizeSection(Rating, DialogUnits::width(*this, 28));
    m_groups->header()->resizeSection(Tags, DialogUnits::width(*this, 60));
    m_groups->setMinimumSize(DialogUnits::size(*this, 380, 140));
    m_status = new QLabel(this);
    m_status->setAccessibleName(QStringLiteral("Duplicates found"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_findAgain = new QPushButton(QStringLiteral("Find &Again"), this);
    m_findAgain->setAutoDefault(false);
    m_deleteOthers = new QPushButton(QStringLiteral("&Delete Others"), this);
    m_deleteOthers->setToolTip(QStringLiteral("Keep the ticked location of the group and delete the others"));
    m_deleteOthers->setAutoDefault(false);
    m_merge = new QPushButton(QStringLiteral("&Merge into Kept"), this);
    m_merge->setToolTip(
        QStringLiteral("Give the ticked location the longest description, the highest rating, "
                       "every tag and every site information of the group, then delete the others"));
    m_merge->setAutoDefault(false);
    m_close = new QPushButton(QStringLiteral("Cl&ose"), this);
    m_close->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(m_groups, 1);
    layout->addWidget(m_status);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_findAgain);
    buttons->addStretch();
    buttons->addWidget(m_deleteOthers);
    buttons->addWidget(m_merge);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    connect(m_findAgain, &QPushButton::clicked, this, &DuplicatesWindow::findGroups);
    connect(m_deleteOthers, &QPushButton::clicked, this,
            [this] { resolve(DuplicateResolution::DeleteOthers); });
    connect(m_merge, &QPushButton::clicked, this, [this] { resolve(DuplicateResolution::MergeIntoKept); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_groups, &QTreeWidget::currentItemChanged, this, &DuplicatesWindow::updateButtons);
    // itemChanged comes for other edits too, so the handler picks out a tick being set on a
    // location row; a group row has no parent and is passed over. Ticking a second row thus clears
    // the first through keepOnly().
    connect(m_groups, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == Location && item->parent() && item->checkState(Location) == Qt::Checked)
            keepOnly(item);
    });
    connect(&store.changes(), &ChangeNotice::changed, this, &DuplicatesWindow::followChange);
    findGroups();
}

DuplicatesWindow::~DuplicatesWindow() = default;

void DuplicatesWindow::findGroups()
{
    // The address is copied before clear() deletes the items. It is what finds the same group
    // again in the rebuilt tree, where the old item pointers are of no use.
    const QTreeWidgetItem* was = currentGroup();
    const QString wasAddress = was ? was->data(Location, kGroupRole).toString() : QString();
    m_groups->clear();
    m_found.clear();
    RelationManager& locations = m_store.locations();
    locations.open();
    FileManager& fm = locations.fileManager();
    if (fm.ensureOpen()) {
        if (const EngineStatus s = DuplicateScan(*fm.file()).run(&m_found); !s.ok())
            m_store.reporter().report(Message::RecordRetrievalError, fm.messageArgs(s));
    }
    QTreeWidgetItem* current = nullptr;
    // Blocked while the rows are built: setting a first tick would otherwise run keepOnly() on a
    // half-filled group, and setCurrentItem() would run updateButtons() early. That is why
    // updateButtons() is called by hand at the end.
    const QSignalBlocker quiet(m_groups);
    for (const DuplicateGroup& g : m_found) {
        auto* group = new QTreeWidgetItem(m_groups, {groupTitle(g)});
        group->setData(Location, kGroupRole, g.address);
        group->setFirstColumnSpanned(true);
        group->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        bool first = true;
        for (qint64 position : g.positions) {
            StoredRecord stored;
            // A record that cannot be read gets no row, and first stays true, so the tick goes to
            // the first location that can be shown. The title still counts what the scan found.
            if (!fm.file() || !fm.file()->get(position, &stored).ok())
                continue;
            LocationRecord r;
            r.fromValues(stored.values);
            auto* item = new QTreeWidgetItem(group, {r.location, r.description, r.category,
                                                     QString::number(r.rating), LocationTags::shown(r.tags)});
            item->setData(Location, kPositionRole, position);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Location, first ? Qt::Checked : Qt::Unchecked);
            item->setToolTip(Location, r.location);
            first = false;
        }
        group->setExpanded(true);
        // The address alone is compared, not the kind of group; if two groups share it, the
        // earlier one gets the highlight.
        if (!current && g.address == wasAddress)
            current = group;
    }
    // Closed after the loop, since the rows are read from the file that open() made ready.
    locations.close();
    // The old group is gone or there was none: the first one is taken. With an empty tree current
    // stays null and nothing is highlighted.
    if (!current && m_groups->topLevelItemCount() > 0)
        current = m_groups->topLevelItem(0);
    m_groups->setCurrentItem(current);
    m_status->setText(foundText());
    updateButtons();
}

// Counts the scanned positions in m_found, not the rows: groups of 2 and 3 positions give "2
// groups, 5 locations."
QString DuplicatesWindow::foundText() const
{
    if (m_found.empty())
        return QStringLiteral("No duplicates found.");
    qint64 listed = 0;
    for (const DuplicateGroup& g : m_found)
        listed += qint64(g.positions.size());
    return (m_found.size() == 1 ? QStringLiteral("1 group")
                                : QLocale().toString(qint64(m_found.size())) + QStringLiteral(" groups")) +
           QStringLiteral(", %1 locations.").arg(QLocale().toString(listed));
}

// A highlighted location answers with its parent, a highlighted group with itself; null when
// nothing is highlighted. One step up is enough, as the tree has two levels.
QTreeWidgetItem* DuplicatesWindow::currentGroup() const
{
    QTreeWidgetItem* item = m_groups->currentItem();
    return item && item->parent() ? item->parent() : item;
}

// The row must be a location row, since its parent is used without a check; the itemChanged
// handler sees to that. Signals are blocked so that clearing the other ticks does not call the
// handler again for each of them.
void DuplicatesWindow::keepOnly(QTreeWidgetItem* kept)
{
    const QSignalBlocker quiet(m_groups);
    QTreeWidgetItem* group = kept->parent();
    for (int i = 0; i < group->childCount(); ++i)
        if (group->child(i) != kept)
            group->child(i)->setCheckState(Location, Qt::Unchecked);
    updateButtons();
}

// Goes by the highlighted group, which is the one resolve() acts on, and not by the group whose
// tick last changed. Without a group the loop does not run and both buttons are disabled.
void DuplicatesWindow::updateButtons()
{
    const QTreeWidgetItem* group = currentGroup();
    bool ticked = false;
    for (int i = 0; group && i < group->childCount(); ++i)
        ticked = ticked || group->child(i)->checkState(Location) == Qt::Checked;
    m_deleteOthers->setEnabled(ticked);
    m_merge->setEnabled(ticked);
}

// Acts on the highlighted group, then rebuilds the tree whatever the outcome, so the rows match
// the file again before the next step.
void DuplicatesWindow::resolve(DuplicateResolution resolution)
{
    QTreeWidgetItem* group = currentGroup();
    if (!group)
        return;
    std::vector<qint64> positions;
    qint64 kept = 0;
    for (int i = 0; i < group->childCount(); ++i) {
        // The positions come from the rows, so a record that findGroups() could not read is not
        // among those handed to the merge.
        const qint64 p = group->child(i)->data(Location, kPositionRole).toLongLong();
        positions.push_back(p);
        if (group->child(i)->checkState(Location) == Qt::Checked)
            kept = p;
    }
    // 0 stands for no ticked row; without a location to keep nothing is deleted.
    if (kept == 0)
        return;
    const Outcome o = DuplicateMerge(m_store).resolve(positions, kept, resolution);
    // Its own change is told from the event loop: the groups are found again here.
    m_ownChange = o == Outcome::Done;
    // The row number is taken now because findGroups() deletes the item group points to; the
    // pointer must not be used after that call.
    const int row = m_groups->indexOfTopLevelItem(group);
    findGroups();
    // Moves the highlight to the group now in the same place, or to the last one. If the fourth of
    // four groups goes, row is 3, three are left, and min(3, 2) picks the third.
    if (m_groups->topLevelItemCount() > 0)
        m_groups->setCurrentItem(m_groups->topLevelItem(std::min(row, m_groups->topLevelItemCount() - 1)));
    // The kept location is not counted: three rows make two others.
    const qsizetype others = qsizetype(positions.size()) - 1;
    QString text;
    if (o == Outcome::Done)
        text = resolution == DuplicateResolution::MergeIntoKept
                   ? (others == 1 ? QStringLiteral("Merged 1 location into the one kept.")
                                  : QStringLiteral("Merged %1 locations into the one kept.").arg(others))
                   : (others == 1 ? QStringLiteral("Deleted 1 location, kept one.")
                                  : QStringLiteral("Deleted %1 locations, kept one.").arg(others));
    else if (o == Outcome::NoRecord)
        text = QStringLiteral(
            "The group changed since it was found: nothing was done. It is shown as it is now.");
    // Other outcomes leave the text empty, and the count set by findGroups() stays. Otherwise the
    // count is added behind the result, as in "Deleted 2 locations, kept one. 1 group, 2
    // locations."
    if (!text.isEmpty())
        showRunResult(*m_status, text + QLatin1Char(' ') + foundText(), windowTitle(),
                      m_store.reporter().messageService());
    // With no group left, the next thing to do is to close.
    if (m_groups->topLevelItemCount() > 0)
        m_groups->setFocus();
    else
        m_close->setFocus();
}

void DuplicatesWindow::followChange(const CatalogueChange& change)
{
    if (!change.touchesLocations())
        return;
    // Tested after touchesLocations(), so a notice about something else does not use up the flag.
    // It covers one notice: resolve() has already rebuilt the tree for that change, and the next
    // one rebuilds it as usual.
    if (m_ownChange) {
        m_ownChange = false;
        return;
    }
    findGroups();
}

} // namespace zendrel
