/*
 * Runs the window that lists the stored locations and turns its controls into reads of one paged
 * model. The tab or sorted column, the chosen category, the query's filter and the find box's
 * words are joined in applyOrder, which resetList calls before it reads the list again and
 * restarts the count of matches. Button states come from m_state by way of showState, so a method
 * that changes that state calls showState afterwards and, where the rows are affected, resetList.
 * Copying, launching and the query steps first go through readHighlighted, which fetches the
 * stored record and makes it the current one. Forms, pickers and the query wizard answer through
 * callbacks. The constructor's steps build on one another, and finish takes back its registrations
 * once, on closing or on destruction.
 */
#include "gui/locations/LocationsBrowse.h"

#include "engine/locations/LocationSearch.h"
#include "gui/common/DialogUnits.h"
#include "gui/common/LinkStatusCells.h"
#include "gui/common/LinkWindows.h"
#include "gui/common/ListedRecords.h"
#include "gui/common/ListEnhancer.h"
#include "gui/common/Resources.h"
#include "gui/common/UndoMenuItems.h"
#include "platform/WindowPositionStore.h"
#include "store/ProcedureNames.h"
#include "store/Store.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace zendrel {

namespace {

constexpr QSize kDesignedSize(373, 176); // dialog units

// A tool button by default takes the focus from the Tab key but not from a click. StrongFocus
// allows both, which is why navigate hands the focus back to the list.
QToolButton* iconButton(QWidget* parent, const QIcon& icon, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setIcon(icon);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// An auto-default button in a dialog is pressed by Enter even when another control has the focus.
// Turning that off leaves Enter to the focused control, such as the list with its own Enter
// handling.
QPushButton* button(QWidget* parent, const QString& text, const QString& tip = QString())
{
    auto* b = new QPushButton(text, parent);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

// The browse's icons, made once for every browse opened: a style's standard icon, a theme's lookup and
// a file's decoding are a good part of opening the window otherwise.
struct BrowseIcons
{
    QIcon program, first, previous, filter, next, last, copy, launch;
};

// The static set is filled on the first call, so the first caller's style decides the standard
// icons and a style passed later changes nothing. The constructor calls Resources::load before its
// first call here, because two of the icons are named by resource path. The two theme icons fall
// back to a standard one where the theme has none.
const BrowseIcons& browseIcons(const QStyle& s)
{
    static const BrowseIcons icons{
        QIcon(QString::fromLatin1(Resources::ProgramIcon)),
        s.standardIcon(QStyle::SP_MediaSkipBackward),
        s.standardIcon(QStyle::SP_MediaSeekBackward),
        QIcon(QString::fromLatin1(Resources::FilterIcon)),
        s.standardIcon(QStyle::SP_MediaSeekForward),
        s.standardIcon(QStyle::SP_MediaSkipForward),
        QIcon::fromTheme(QStringLiteral("edit-copy"), s.standardIcon(QStyle::SP_FileIcon)),
        QIcon::fromTheme(QStringLiteral("system-run"), s.standardIcon(QStyle::SP_CommandLink))};
    return icons;
}

} // namespace

// The services are copied as a struct of references, so what they refer to must outlive the
// browse: even the destructor still uses the store through finish.
LocationsBrowse::LocationsBrowse(const LocationsBrowseServices& services, QWidget* parent)
    : QWidget(parent), m_services(services),
      m_listSettings(services.settingsPath, QString::fromLatin1(Procedure::BrowseZENDRL)),
      m_actions(LaunchServices{services.shell, services.cursor, services.currentDirectory,
                               services.store.reporter().messageService()},
                services.clipboard),
      m_drops(services.store, services.favorites)
{
    Store& store = m_services.store;
    setWindowTitle(QStringLiteral("Browse Locations"));
    Resources::load();
    setWindowIcon(browseIcons(*style()).program);

    // Opening, in order: the action list, the list of open browses, the list enhancer, the query builder, the
    // files, the list's view, the column layout, then the settings just before the user gets control.
    buildControls();
    // The number is worked out from the list of open browses before this browse joins it, and
    // finish removes the same number.
    m_browseNumber = LocationBrowseState::freeBrowseNumber(store.openBrowses());
    store.openBrowses().add(m_browseNumber);
    // Needs m_list, so it comes after buildControls. The layout and sort calls further down in
    // turn need the enhancer.
    m_enhancer =
        new ListEnhancer(*m_list,
                         {m_services.settingsPath, QString::fromLatin1(Procedure::BrowseZENDRL),
                          QString::fromLatin1(kListName), designedColumns(LocationColumns::designed())},
                         m_services.clipboard, store.reporter().messageService(), this);
    m_undoItems = new UndoMenuItems(store.undo(), &m_services.cursor, this);
    m_state.setUpQueryBuilder(store.reporter().messageService());
    store.categories().open();
    m_model = new PagedListModel(store.locations().fileManager(), store.reporter(),
                                 LocationColumns::designed(), this);
    // Bound to the model, so it is made after it. As a member it is destroyed before the window's
    // child objects are, and so before the model.
    m_findCount = std::make_unique<ListedCount>(*m_model);
    m_list->setListModel(m_model);
    // Each location's last link check shows at the start of its Location column.
    m_linkStatus = new LinkStatusCells(store, LocationColumns::Location, this);
    m_model->setCellRoles([cells = m_linkStatus](const StoredRecord& record, int column, int role) {
        return cells->data(record, column, role);
    });
    // A layout from the settings is used if layoutAtOpening yields one for this number of columns;
    // otherwise the designed layout stands.
    m_enhancer->applyLayout(
        m_listSettings.layoutAtOpening(m_enhancer->designedLayout(), LocationColumns::Count)
            .value_or(m_enhancer->designedLayout()));
    layOutControls();
    connectControls();

    m_enhancer->restoreSettings();
    // The stored filter status must be in m_state before the next two calls: showState sets the
    // buttons from it and resetList takes its filter from it.
    m_state.begin(m_listSettings.filterStatus());
    showState();
    resetList();
    // The size in dialog units is converted to pixels for this window, then widened or heightened
    // wherever the controls need more than that.
    resize(DialogUnits::size(*this, kDesignedSize.width(), kDesignedSize.height())
               .expandedTo(minimumSizeHint()));
}

// Covers a browse destroyed without a close event. The child objects still exist while this body
// runs, so finish can still ask the enhancer for its layout; after a normal close it returns at
// once.
LocationsBrowse::~LocationsBrowse()
{
    finish();
}

// Only makes the controls and gives them their fixed properties. Connecting waits for
// connectControls, so the signals sent while tabs and items are added here cause no reading of a
// list that has no model yet.
void LocationsBrowse::buildControls()
{
    m_hint =
        new QLabel(QStringLiteral("Click on the column headings to change the order of displayed records.  "
                                  "Right-click for more options."),
                   this);
    m_findBox = new QLineEdit(this);
    m_findBox->setPlaceholderText(QStringLiteral("Words in any field, or tag:NAME (Ctrl+F)"));
    m_findBox->setClearButtonEnabled(true);
    m_findBox->setAccessibleName(QStringLiteral("Find"));
    m_findStatus = new QLabel(this);
    // Single shot, and restarted by each edit: a letter typed at 0 ms and another at 100 ms give
    // one lookup, at about 250 ms.
    m_findTimer = new QTimer(this);
    m_findTimer->setSingleShot(true);
    m_findTimer->setInterval(kFindPauseMs);
    // The count follows once the list has been shown, a stretch at a time (ListedCount): on a large
    // catalogue it reads every match.
    m_countTimer = new QTimer(this);
    m_countTimer->setSingleShot(true);
    // A zero interval fires when the event loop has worked off its waiting events, so keys and
    // repaints get their turn between two steps of the count.
    m_countTimer->setInterval(0);
    m_list = new PagedListView(this);
    m_list->setAccessibleName(QStringLiteral("Locations"));
    m_list->setChangeKey(ChangeKey::EnterCtrlLaunches);
    m_list->acceptDrops();
    m_sheet = new QTabBar(this);
    m_sheet->setExpanding(false);
    // The labels must stand in the order of BrowseTab, whose values are taken as the tab's index
    // plus one in tab and setTab.
    for (const char* tab : {"Description", "Location", "Category", "Rating", "Keyword"})
        m_sheet->addTab(QString::fromLatin1(tab));
    m_categoryRow = new QWidget(this);
    // Hidden by hand, because the bar selects its first tab before anything listens to
    // currentChanged.
    m_categoryRow->setVisible(false);
    m_selectCategory =
        button(m_categoryRow, QStringLiteral("Select Category"), QStringLiteral("Select a category to view"));

    const BrowseIcons& icons = browseIcons(*style());
    m_query = button(this, QStringLiteral("&Query"));
    m_reset = button(this, QStringLiteral("&Reset"));
    m_first = iconButton(this, icons.first, QStringLiteral("First"));
    m_previous = iconButton(this, icons.previous, QStringLiteral("Previous"));
    m_dynamicFilter =
        iconButton(this, icons.filter, QStringLiteral("Dynamic Filter (turns filter on or off)"));
    m_dynamicFilter->setCheckable(true);
    m_next = iconButton(this, icons.next, QStringLiteral("Next"));
    m_last = iconButton(this, icons.last, QStringLiteral("Last"));

    m_actionField = new QComboBox(this);
    m_actionField->setAccessibleName(QStringLiteral("Field to copy or launch"));
    // The user may type a field of their own, and NoInsert keeps that text out of the drop-down
    // list. The line edit used for the length limit exists only once the box is editable.
    m_actionField->setEditable(true);
    m_actionField->setInsertPolicy(QComboBox::NoInsert);
    m_actionField->lineEdit()->setMaxLength(LocationActions::kActionFieldWidth);
    m_actionField->addItems(LocationActions::actionFields());
    m_actionField->setCurrentIndex(0);
    m_copy =
        iconButton(this, icons.copy,
                   QStringLiteral("Copy to the clipboard.  Use the clipboard monitor to quickly copy *FROM* "
                                  "the clipboard."));
    m_launch = iconButton(this, icons.launch, QStringLiteral("Launch using the default program"));

    m_insert = button(this, QStringLiteral("&Insert"), QStringLiteral("Add location information"));
    m_change = button(this, QStringLiteral("&Change"), QStringLiteral("Change location information"));
    m_delete = button(this, QStringLiteral("&Delete"), QStringLiteral("Remove location information"));
    m_close = button(this, QStringLiteral("Cl&ose"), QStringLiteral("Close this window"));
}

void LocationsBrowse::layOutControls()
{
    auto* categoryRow = new QHBoxLayout(m_categoryRow);
    categoryRow->setContentsMargins(0, 0, 0, 0);
    categoryRow->addWidget(m_selectCategory);
    categoryRow->addStretch();

    auto* queryGroup = new QGroupBox(QStringLiteral("Query Wizard"), this);
    auto* queryRow = new QHBoxLayout(queryGroup);
    for (QWidget* w : std::initializer_list<QWidget*>{m_query, m_reset, m_first, m_previous, m_dynamicFilter,
                                                      m_next, m_last}) {
        w->setParent(queryGroup);
        queryRow->addWidget(w);
    }
    auto* actionsGroup = new QGroupBox(QStringLiteral("Actions"), this);
    auto* actionsRow = new QHBoxLayout(actionsGroup);
    for (QWidget* w : std::initializer_list<QWidget*>{m_actionField, m_copy, m_launch}) {
        w->setParent(actionsGroup);
        actionsRow->addWidget(w);
    }
    // Set before the size hints are added up below, since it affects the box's hint. Asking for
    // half the permitted length leaves the Actions group narrower.
    m_actionField->setMinimumContentsLength(LocationActions::kActionFieldWidth / 2);
    auto* buttons = new QGridLayout;
    buttons->addWidget(m_insert, 0, 0);
    buttons->addWidget(m_change, 0, 1);
    buttons->addWidget(m_delete, 1, 0);
    buttons->addWidget(m_close, 1, 1);

    // The groups and the buttons stand in one row where the screen is wide enough for them (in its
    // font and scale), else the Actions and the buttons go below the Query Wizard, and the hint wraps.
    auto* bottom = new QGridLayout;
    const int spacing = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    const int margins = 2 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    // With groups of 400 and 300 pixels, buttons of 200, a spacing of 6 and a margin of 9, this is
    // 400 + 300 + 200 + 12 + 18 = 930. A screen 1024 wide leaves 984, so one row fits; one 900
    // wide leaves 860, so two rows are used.
    const int oneRow = queryGroup->sizeHint().width() + actionsGroup->sizeHint().width() +
                       buttons->sizeHint().width() + 2 * spacing + margins;
    if (oneRow <= roomOnScreen()) {
        bottom->addWidget(queryGroup, 0, 0);
        bottom->addWidget(actionsGroup, 0, 1);
        // The empty column takes the spare width and so pushes the buttons to the right edge; in
        // the two-row arrangement column 1 does the same.
        bottom->setColumnStretch(2, 1);
        bottom->addLayout(buttons, 0, 3);
    } else {
        bottom->addWidget(queryGroup, 0, 0, 1, 3, Qt::AlignLeft);
        bottom->addWidget(actionsGroup, 1, 0);
        bottom->setColumnStretch(1, 1);
        bottom->addLayout(buttons, 1, 2);
        m_hint->setWordWrap(true);
    }

    auto* findRow = new QHBoxLayout;
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd:"), this);
    findLabel->setBuddy(m_findBox);
    findRow->addWidget(findLabel);
    findRow->addWidget(m_findBox, 1);
    findRow->addWidget(m_findStatus);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(findRow);
    layout->addWidget(m_sheet);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_categoryRow);
    layout->addWidget(m_hint);
    layout->addLayout(bottom);

    // The tab order is the order in which the controls are declared.
    QWidget* order[] = {m_list,  m_findBox,  m_sheet,         m_selectCategory, m_query,  m_reset,
                        m_first, m_previous, m_dynamicFilter, m_next,           m_last,   m_actionField,
                        m_copy,  m_launch,   m_insert,        m_change,         m_delete, m_close};
    // Each control is chained to the one before it, so a control added to the window needs its
    // place in this array to get its turn.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void LocationsBrowse::connectControls()
{
    // A column sort left from the previous tab is dropped, so the list takes the order of the tab
    // just chosen. Index 2, for instance, is looked at as BrowseTab(3).
    connect(m_sheet, &QTabBar::currentChanged, this, [this](int index) {
        m_categoryRow->setVisible(BrowseTab(index + 1) == BrowseTab::Category);
        m_enhancer->clearSort();
        resetList();
    });
    connect(m_enhancer, &ListEnhancer::sortChanged, this, &LocationsBrowse::resetList);
    connect(m_enhancer, &ListEnhancer::menuMade, this, [this](QMenu* menu) {
        if (LinkWindows* links = m_services.links) {
            menu->addSeparator();
            menu->addAction(QStringLiteral("Check &Links..."), this, [links] { links->openLinkCheck(); });
            menu->addAction(QStringLiteral("Find Du&plicates..."), this,
                            [links] { links->openDuplicates(); });
        }
        menu->addSeparator();
        // The text after the tab character is only shown in the menu's shortcut column; this
        // action registers no key. The list's own launchRequested signal leads to the same method.
        menu->addAction(QStringLiteral("Launch Using the Default Program\tCtrl+Enter"), this,
                        &LocationsBrowse::launchField);
        m_undoItems->addTo(*menu);
    });
    connect(&m_services.store.changes(), &ChangeNotice::changed, this, &LocationsBrowse::followChange);
    connect(m_list, &PagedListView::contentsDropped, this, &LocationsBrowse::takeDrop);
    connect(m_list, &PagedListView::insertRequested, this, [this] { openForm(FormAction::Insert); });
    // The list can ask for a change or deletion from the keyboard, where the disabled buttons do
    // not stand in the way. Their enabled state is therefore checked here, so that an empty list
    // opens no form. Insert needs no row and no check.
    connect(m_list, &PagedListView::changeRequested, this, [this] {
        if (m_change->isEnabled())
            openForm(FormAction::Change);
    });
    connect(m_list, &PagedListView::launchRequested, this, &LocationsBrowse::launchField);
    connect(m_list, &PagedListView::deleteRequested, this, [this] {
        if (m_delete->isEnabled())
            openForm(FormAction::Delete);
    });
    // These are the signals by which the number of rows can change. They are connected before the
    // constructor's first resetList, so the rows it brings in settle the buttons too.
    connect(m_model, &QAbstractItemModel::modelReset, this, &LocationsBrowse::updateRecordButtons);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &LocationsBrowse::updateRecordButtons);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &LocationsBrowse::updateRecordButtons);

    connect(m_selectCategory, &QPushButton::clicked, this, &LocationsBrowse::selectCategory);
    connect(m_query, &QPushButton::clicked, this, &LocationsBrowse::runQuery);
    connect(m_reset, &QPushButton::clicked, this, &LocationsBrowse::resetQuery);
    connect(m_first, &QToolButton::clicked, this, [this] { navigate(NavigationDirection::First); });
    connect(m_previous, &QToolButton::clicked, this, [this] { navigate(NavigationDirection::Previous); });
    connect(m_next, &QToolButton::clicked, this, [this] { navigate(NavigationDirection::Next); });
    connect(m_last, &QToolButton::clicked, this, [this] { navigate(NavigationDirection::Last); });
    connect(m_dynamicFilter, &QToolButton::clicked, this, &LocationsBrowse::toggleDynamicFilter);
    connect(m_copy, &QToolButton::clicked, this, &LocationsBrowse::copyField);
    connect(m_launch, &QToolButton::clicked, this, &LocationsBrowse::launchField);
    connect(m_insert, &QPushButton::clicked, this, [this] { openForm(FormAction::Insert); });
    connect(m_change, &QPushButton::clicked, this, [this] { openForm(FormAction::Change); });
    connect(m_delete, &QPushButton::clicked, this, [this] { openForm(FormAction::Delete); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // Every key restarts the pause, so fast typing makes one lookup at its end.
    connect(m_findBox, &QLineEdit::textChanged, m_findTimer, qOverload<>(&QTimer::start));
    connect(m_findTimer, &QTimer::timeout, this, &LocationsBrowse::resetList);
    connect(m_countTimer, &QTimer::timeout, this, &LocationsBrowse::showFindCount);
    // The filter sees a key before the line edit does, which lets eventFilter take Esc for itself.
    m_findBox->installEventFilter(this);
    auto* find = new QShortcut(QKeySequence::Find, this);
    // Limits Ctrl+F to the browse that holds the focus. With the default context, several browses
    // inside one frame window would make the key ambiguous, and Qt would then not emit activated.
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        m_findBox->setFocus(Qt::ShortcutFocusReason);
        m_findBox->selectAll();
    });
}

// Without a screen to measure, the largest int is returned, which makes layOutControls choose the
// single row. A screen with 1920 pixels available gives 1880.
int LocationsBrowse::roomOnScreen() const
{
    const QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!on)
        return std::numeric_limits<int>::max();
    // The sub-window's frame and the frame window's own take a little of the screen's width.
    constexpr int kFramesWidth = 40;
    return on->availableGeometry().width() - kFramesWidth;
}

BrowseTab LocationsBrowse::tab() const
{
    return BrowseTab(m_sheet->currentIndex() + 1);
}

// Choosing a different tab sends currentChanged, which clears the sort and reads the list again;
// choosing the current one does nothing.
void LocationsBrowse::setTab(BrowseTab tab)
{
    m_sheet->setCurrentIndex(int(tab) - 1);
}

QToolButton* LocationsBrowse::navigationButton(NavigationDirection direction) const
{
    switch (direction) {
    case NavigationDirection::First:
        return m_first;
    case NavigationDirection::Previous:
        return m_previous;
    case NavigationDirection::Next:
        return m_next;
    case NavigationDirection::Last:
        return m_last;
    }
    // Reached only by a value that is none of the four directions.
    return nullptr;
}

// Sets up the model without reading it, so the caller must follow with a refresh or a reload. The
// sort chosen on a column heading and the tab go together into one LocationOrder, which also names
// the field the list's locator uses.
void LocationsBrowse::applyOrder()
{
    // The words typed in the find box narrow the list beside the query; while they do, the list shows
    // every match, also one that the tab's key leaves out (a blank description).
    const LocationSearch search(m_findBox->text());
    const LocationOrder order = LocationOrder::of(
        tab(), m_enhancer->sort(), search.isEmpty() ? BlankRecords::LeftOut : BlankRecords::Listed);
    order.applyTo(*m_model, m_category);
    ViewCondition filter = m_state.condition(m_state.activeFilter());
    FileManager& locations = m_model->fileManager();
    // A record must meet both the query's condition and the find box's. The search builds its
    // condition from the file's schema, and gets an empty one if the file cannot be opened.
    filter = allOf(filter, search.condition(locations.ensureOpen() ? locations.file()->schema() : QString()));
    m_model->setFilter(filter);
    m_list->setLocatorField(order.locatorField);
}

void LocationsBrowse::resetList()
{
    applyOrder();
    // The record is copied because the pointer leads into the model, whose rows the refresh may
    // replace. Without a record at the current row, the list is simply refreshed.
    if (const StoredRecord* highlighted = m_model->record(m_list->currentRow()))
        m_list->refreshAt(StoredRecord(*highlighted));
    else
        m_list->refresh();
    m_findStatus->clear();
    startFindCount();
}

void LocationsBrowse::startFindCount()
{
    // A step still waiting belongs to the earlier list, so it is stopped before the count begins
    // anew or is given up for an empty find box.
    m_countTimer->stop();
    if (LocationSearch(m_findBox->text()).isEmpty()) {
        m_findStatus->clear();
        return;
    }
    m_findCount->begin();
    m_countTimer->start();
}

void LocationsBrowse::showFindCount()
{
    // The box can be emptied while a count is under way, before the pause timer has led to
    // resetList; the count then ends here.
    if (LocationSearch(m_findBox->text()).isEmpty()) {
        m_findStatus->clear();
        return;
    }
    // The timer is single shot, so an unfinished count must start it again for its next step.
    if (!m_findCount->step()) {
        m_countTimer->start();
        return;
    }
    const qint64 found = m_findCount->result();
    // A negative result shows no text. Otherwise 0 gives "0 locations match", 1 gives "1 location
    // matches" and 2500 gives "2500 locations match".
    m_findStatus->setText(found < 0    ? QString()
                          : found == 1 ? QStringLiteral("1 location matches")
                                       : QStringLiteral("%1 locations match").arg(found));
}

void LocationsBrowse::showState()
{
    m_query->setEnabled(m_state.queryEnabled());
    m_reset->setEnabled(m_state.resetEnabled());
    const bool navigation = m_state.navigationEnabled();
    for (QToolButton* b : {m_first, m_previous, m_next, m_last})
        b->setEnabled(navigation);
    // setChecked does not send clicked, so setting the button from the state does not lead back
    // into toggleDynamicFilter.
    m_dynamicFilter->setChecked(m_state.dynamicFilter() == DynamicFilter::On);
}

void LocationsBrowse::updateRecordButtons()
{
    const bool any = m_model->rowCount() > 0;
    m_change->setEnabled(any);
    m_delete->setEnabled(any);
}

// Several callers ignore the returned location and call this only to make the highlighted record
// the file manager's current one.
std::optional<LocationRecord> LocationsBrowse::readHighlighted()
{
    const int row = m_list->currentRow();
    // Checked first because the model's record is dereferenced next.
    if (row < 0)
        return std::nullopt;
    StoredRecord record = *m_model->record(row);
    FileManager& file = m_services.store.locations().fileManager();
    // The record as it is stored now: another window may have changed it since the page was read.
    StoredRecord stored;
    // The record is looked up by its position. If the file cannot be opened or the read fails, the
    // copy from the list's page is used instead.
    if (file.ensureOpen() && file.file()->get(record.position, &stored).ok())
        record = std::move(stored);
    file.setCurrent(record);
    LocationRecord location;
    location.fromValues(record.values);
    return location;
}

// beginQuery opens a step that onQueryFinished must end, by confirming or cancelling it. The
// buttons are updated before the wizard opens, so they show the state that holds meanwhile.
void LocationsBrowse::runQuery()
{
    readHighlighted();
    const QString filter = m_state.beginQuery();
    showState();
    m_services.queries.openWizard(
        m_state.queryFields(), filter, this,
        [this](QueryWizardResult result, const QString& text) { onQueryFinished(result, text); });
}

void LocationsBrowse::onQueryFinished(QueryWizardResult result, const QString& filter)
{
    if (result == QueryWizardResult::Confirmed) {
        m_state.confirmQuery(filter);
        showState();
        resetList();
        return;
    }
    // Any result but Confirmed counts as a cancel. The list has not been touched since runQuery,
    // so only the buttons need updating.
    m_state.cancelQuery();
    showState();
}

void LocationsBrowse::resetQuery()
{
    readHighlighted();
    // Comes before resetList, because applyOrder takes the filter from m_state.
    m_state.resetQuery();
    showState();
    resetList();
}

void LocationsBrowse::navigate(NavigationDirection direction)
{
    m_list->setFocus();
    readHighlighted();
    // Matches are sought with the query's text rather than the active filter, so the buttons step
    // from match to match even while the list is showing other records as well.
    const int row =
        m_model->findMatching(direction, m_state.condition(m_state.queryText()), m_list->currentRow());
    // No further match leaves the highlight where it was.
    if (row < 0)
        return;
    m_list->highlightRow(row);
    // The highlight has moved, so the file manager's current record has to follow it.
    readHighlighted();
}

// The button passes its checked state as it is after the click. setDynamicFilter tells whether the
// list has to be read again for it.
void LocationsBrowse::toggleDynamicFilter(bool on)
{
    readHighlighted();
    const bool reset = m_state.setDynamicFilter(on ? DynamicFilter::On : DynamicFilter::Off);
    showState();
    if (reset)
        resetList();
}

void LocationsBrowse::selectCategory()
{
    readHighlighted();
    // The browse may be gone by the time the picker answers; the guarded pointer is then null and
    // the answer is dropped.
    QPointer<LocationsBrowse> self(this);
    m_services.forms.pickCategory(this, [self](std::optional<CategoryRecord> chosen) {
        if (!self)
            return;
        // Without a choice the category stays as it was, yet the list is still read again, from
        // its start.
        if (chosen)
            self->setCategory(chosen->category);
        // Another category: its list is read from its start.
        self->m_list->highlightRow(-1);
        self->resetList();
    });
}

void LocationsBrowse::copyField()
{
    // With no row highlighted nothing is copied. The field's name is the box's current text, which
    // may have been typed rather than picked.
    if (const std::optional<LocationRecord> location = readHighlighted())
        m_actions.copy(*location, m_actionField->currentText());
}

void LocationsBrowse::launchField()
{
    if (const std::optional<LocationRecord> location = readHighlighted())
        m_actions.launch(*location, m_actionField->currentText());
}

void LocationsBrowse::takeDrop(const DropContents& contents)
{
    // What was added shows at once, the first of it highlighted.
    const std::vector<StoredRecord> added = m_drops.add(contents);
    // A drop that added nothing leaves the list and its highlight alone.
    if (!added.empty())
        m_list->refreshAt(added.front());
}

void LocationsBrowse::openForm(FormAction action)
{
    LocationRecord location;
    // An insertion hands the form an empty location; a change or deletion hands it the record as
    // freshly read, and opens no form if that read fails.
    if (action == FormAction::Insert) {
        readHighlighted();
    } else if (m_model->readFresh(m_list->currentRow(), location) != Outcome::Done) {
        // Gone or unreadable (reported): the list shows what is stored now.
        resetList();
        return;
    }
    QPointer<LocationsBrowse> self(this);
    m_services.forms.openForm(action, location, this, [self, action](std::optional<LocationRecord> saved) {
        if (!self)
            return;
        // A location added or changed is highlighted where it now stands; otherwise the list is read
        // again around the highlighted one (or what took the place of one deleted).
        const FileManager& file = self->m_services.store.locations().fileManager();
        // A position of 0 is treated as no current record. A deletion always takes the other
        // branch, since its record no longer has a place to highlight.
        if (saved && action != FormAction::Delete && file.current().position != 0)
            self->m_list->refreshAt(file.current());
        else
            self->resetList();
    });
}

void LocationsBrowse::followChange(const CatalogueChange& change)
{
    if (!touches(change, ListedRecords::Locations))
        return;
    // The Category tab goes on listing a category renamed, under its new name.
    if (!m_category.isEmpty()) {
        // If "Recipes", being viewed, is renamed "Cooking", the new name replaces it and
        // applyOrder sets the model's range again before the reload below; otherwise the list
        // would go on asking for the old name. An empty result means this category was not
        // renamed.
        if (const QString renamed = renamedCategory(change, m_category); !renamed.isEmpty()) {
            m_category = renamed;
            applyOrder();
        }
    }
    m_list->scheduleReloadInPlace();
    // The change may have altered what the find box matches, so the count is taken anew.
    startFindCount();
}

bool LocationsBrowse::eventFilter(QObject* watched, QEvent* event)
{
    // Esc empties the find box at once; in an empty box it is the window's, as anywhere else.
    if (watched == m_findBox && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !m_findBox->text().isEmpty()) {
        m_findBox->clear();
        // Must follow clear, whose textChanged signal has just started the timer; left running, it
        // would read the list a second time after the pause.
        m_findTimer->stop();
        resetList();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LocationsBrowse::keyPressEvent(QKeyEvent* event)
{
    const bool tabKey = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (!tabKey || !(event->modifiers() & Qt::ControlModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Shift+Tab usually arrives as Key_Backtab, but Key_Tab with the Shift modifier is taken as a
    // backward step too.
    const int step = (event->key() == Qt::Key_Backtab || event->modifiers() & Qt::ShiftModifier) ? -1 : 1;
    // Adding the count keeps the sum from going negative, as % would keep the sign. With five
    // tabs, back from 0 is (0 - 1 + 5) % 5 = 4 and forward from 4 is (4 + 1 + 5) % 5 = 0.
    m_sheet->setCurrentIndex((m_sheet->currentIndex() + step + m_sheet->count()) % m_sheet->count());
}

void LocationsBrowse::showEvent(QShowEvent* event)
{
    // Read by finish, which saves the enhancer's settings only for a browse that has been shown.
    m_opened = true;
    QWidget::showEvent(event);
}

void LocationsBrowse::closeEvent(QCloseEvent* event)
{
    finish();
    QWidget::closeEvent(event);
}

void LocationsBrowse::finish()
{
    // Both closeEvent and the destructor come here. A second pass would remove the number and
    // close the categories again, though the constructor added and opened each once.
    if (m_finished)
        return;
    m_finished = true;
    // Closing, in order: the list of open browses, the files, the enhancer's settings, the column layout and
    // the dynamic filter (the window's place is stored by its sub-window).
    Store& store = m_services.store;
    store.openBrowses().remove(m_browseNumber);
    store.categories().close();
    // A browse destroyed without ever being shown skips this step, but its column layout and
    // dynamic filter are still stored.
    if (m_opened)
        m_enhancer->saveSettings();
    m_listSettings.storeLayout(m_enhancer->layout());
    m_listSettings.storeFilterStatus(m_state.dynamicFilter());
}

} // namespace zendrel
