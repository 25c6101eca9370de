/*
 * Shows one category's locations in a paged list and turns button presses and list keys into a
 * location form on the highlighted row. The constructor only builds widgets; start() opens the
 * files, limits the list model to the category and opens the window. ask() keeps the highlighted
 * record and the action, and formFinished() uses both to place the highlight once the form has
 * answered. m_records is null until start() has made the list and again after release(), so the
 * methods that use it test it first.
 */
#include "gui/locations/CategoryLocationsWindow.h"

#include "engine/lists/PagedListModel.h"
#include "gui/common/DialogUnits.h"
#include "gui/common/ListedRecords.h"
#include "gui/common/PagedListView.h"
#include "gui/common/Resources.h"
#include "gui/common/StatusTipLine.h"
#include "gui/locations/LocationFormWindow.h"
#include "platform/WindowPositionStore.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zendrel {

CategoryLocationsWindow::CategoryLocationsWindow(Store& store, WindowPositionStore& positions,
                                                 const QString& category, QWidget* caller)
    : ModalWindow(caller, positions, QString::fromLatin1(kProcedure)), m_store(store), m_positions(positions),
      m_category(category)
{
    Resources::load();
    setWindowTitle(QStringLiteral("Browse Location by Category"));
    setWindowIcon(QIcon(QString::fromLatin1(Resources::ProgramIcon)));

    auto* sheet = new QTabWidget(this);
    sheet->setAccessibleName(QStringLiteral("Locations by location"));
    m_list = new PagedListView(sheet);
    m_list->setAccessibleName(QStringLiteral("Locations of the category"));
    m_list->setLocatorField(LocationField::Description);
    sheet->addTab(m_list, QStringLiteral("Category"));
    m_insert = new QPushButton(QStringLiteral("&Insert"), this);
    m_change = new QPushButton(QStringLiteral("&Change"), this);
    m_delete = new QPushButton(QStringLiteral("&Delete"), this);
    m_close = new QPushButton(QStringLiteral("Cl&ose"), this);
    // An auto-default button can be pressed by Enter in a dialog; with this off, Enter is left to
    // the list, which takes it as a request to change.
    for (QPushButton* b : {m_insert, m_change, m_delete, m_close})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_insert);
    buttons->addWidget(m_change);
    buttons->addWidget(m_delete);
    buttons->addSpacing(DialogUnits::width(*this, 12));
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sheet);
    layout->addLayout(buttons);
    layout->addWidget(new StatusTipLine(this));
    resize(DialogUnits::size(*this, 299, 169));

    connect(m_insert, &QPushButton::clicked, this, [this] { ask(FormAction::Insert); });
    connect(m_change, &QPushButton::clicked, this, [this] { ask(FormAction::Change); });
    connect(m_delete, &QPushButton::clicked, this, [this] { ask(FormAction::Delete); });
    connect(m_close, &QPushButton::clicked, this, &CategoryLocationsWindow::reject);
    connect(m_list, &PagedListView::insertRequested, this, [this] { ask(FormAction::Insert); });
    connect(m_list, &PagedListView::changeRequested, this, [this] { ask(FormAction::Change); });
    connect(m_list, &PagedListView::deleteRequested, this, [this] { ask(FormAction::Delete); });
}

// A finished window has already released its files, and release() then returns at once; one
// destroyed while still open closes them here.
CategoryLocationsWindow::~CategoryLocationsWindow()
{
    release();
}

void CategoryLocationsWindow::start()
{
    m_store.categories().open(); // and with it ZENDRL
    // Set whether or not the locations open below, because release() must close the categories in
    // both cases.
    m_open = true;
    FileManager& locations = m_store.locations().fileManager();
    // Without the locations the window still opens, but with no list model: Insert, Change and
    // Delete are disabled and only closing is left.
    if (locations.ensureOpen()) {
        m_records =
            new PagedListModel(locations, m_store.reporter(),
                               {{{QStringLiteral("Location"), 60, 0, 0}, LocationField::Location, 60},
                                {{QStringLiteral("Description"), 60, 0, 0}, LocationField::Description, 60},
                                {{QStringLiteral("Category"), 60, 0, 0}, LocationField::Category, 15},
                                {{QStringLiteral("Rating"), 8, 0, 0}, LocationField::Rating, 0},
                                {{QStringLiteral("Keyword"), 40, 0, 0}, LocationField::Keyword, 0}},
                               this);
        m_records->setKeyOrder(LocationKey::ByCategory);
        m_records->setRange(LocationField::Category, m_category);
        // Rows can come with a reset or be added later, and either can take the count from 0 to 1,
        // which is when Change and Delete become possible.
        connect(m_records, &QAbstractItemModel::modelReset, this, &CategoryLocationsWindow::updateButtons);
        connect(m_records, &QAbstractItemModel::rowsInserted, this, &CategoryLocationsWindow::updateButtons);
        m_list->setListModel(m_records);
        connect(&m_store.changes(), &ChangeNotice::changed, this, &CategoryLocationsWindow::followChange);
        m_list->refresh();
    }
    // Called directly as well, since without a model no signal would ever set the buttons.
    updateButtons();
    open();
    m_list->setFocus();
}

void CategoryLocationsWindow::updateButtons()
{
    // Insert needs only the list, so a category with 0 rows can still get its first location;
    // Change and Delete need a row to work on.
    const bool any = m_records && m_records->rowCount() > 0;
    m_insert->setEnabled(m_records != nullptr);
    m_change->setEnabled(any);
    m_delete->setEnabled(any);
}

void CategoryLocationsWindow::ask(FormAction action)
{
    if (!isOpen() || !m_records)
        return;
    // A copy is kept, not the model's pointer, because the list may be read again while the form
    // is open. With no row highlighted it stays empty, which an insert allows and the other two
    // actions do not.
    m_asked.reset();
    if (const StoredRecord* highlighted = m_records->record(m_list->currentRow()))
        m_asked = *highlighted;
    // An insert hands this blank record to the form; the other actions fill it from the file
    // below.
    LocationRecord location;
    if (action != FormAction::Insert) {
        if (!m_asked)
            return;
        // The record as stored now; one gone meanwhile is reported and the list read again.
        if (m_records->readFresh(m_list->currentRow(), location) != Outcome::Done) {
            m_list->refreshAt(*m_asked);
            return;
        }
    }
    // Kept for formFinished(), which is also given a record after a delete and could not otherwise
    // tell a deleted location from a saved one.
    m_action = action;
    auto* form = new LocationFormWindow(m_store, m_positions, action, location, this);
    // Connected before start(), because a delete answers before start() returns.
    connect(form, &LocationFormWindow::locationFinished, this, &CategoryLocationsWindow::formFinished);
    form->start();
}

// An insert or change that was saved goes to the file's current record. A cancelled form, or a
// delete, goes back to the record asked about. A cancelled insert into an empty list has neither,
// so the list is simply read again.
void CategoryLocationsWindow::formFinished(const std::optional<LocationRecord>& saved)
{
    if (!m_records)
        return;
    // A saved location is highlighted where it now stands; otherwise the place of the one asked about
    // (after a delete, the location that followed it).
    if (saved && m_action != FormAction::Delete)
        m_list->refreshAt(m_store.locations().fileManager().current());
    else if (m_asked)
        m_list->refreshAt(*m_asked);
    else
        m_list->refresh();
    m_list->setFocus();
}

void CategoryLocationsWindow::followChange(const CatalogueChange& change)
{
    if (!m_records || !touches(change, ListedRecords::Locations))
        return;
    // If the category shown is "News" and the change renames it to "Press", the range moves to
    // "Press" too; left on "News", the list would find no rows. The range is set before the reload
    // is asked for, so that the reload uses the new name.
    if (const QString renamed = renamedCategory(change, m_category); !renamed.isEmpty()) {
        m_category = renamed;
        m_records->setRange(LocationField::Category, m_category);
    }
    m_list->scheduleReloadInPlace();
}

// The list reads the open file: it goes first.
void CategoryLocationsWindow::release()
{
    // Makes a second call harmless: the categories are closed once for the one open() in start().
    if (!m_open)
        return;
    m_open = false;
    // The view lets go of the model before it is deleted, and the null pointer then makes a late
    // form answer or change notice return early.
    m_list->setListModel(nullptr);
    delete m_records;
    m_records = nullptr;
    m_store.categories().close();
}

} // namespace zendrel
