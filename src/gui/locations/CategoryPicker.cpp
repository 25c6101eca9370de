/*
 * Lets the user pick one category from a paged list of them. start() opens the categories, fills
 * the list and opens the window; choose() copies the highlighted record into m_chosen and
 * finishes, and answer() sends m_chosen to the caller. Closing the window any other way leaves
 * m_chosen empty, which is how the caller sees that nothing was picked. release() undoes start()
 * and can be called again without effect.
 */
#include "gui/locations/CategoryPicker.h"

#include "engine/lists/PagedListModel.h"
#include "gui/common/DialogUnits.h"
#include "gui/common/ListedRecords.h"
#include "gui/common/PagedListView.h"
#include "gui/common/StatusTipLine.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zendrel {

CategoryPicker::CategoryPicker(Store& store, WindowPositionStore& positions, QWidget* caller)
    : ModalWindow(caller, positions, QString::fromLatin1(kProcedure)), m_store(store)
{
    setWindowTitle(QStringLiteral("Select Category"));

    auto* sheet = new QTabWidget(this);
    sheet->setAccessibleName(QStringLiteral("Categories by name"));
    m_list = new PagedListView(sheet);
    m_list->setAccessibleName(QStringLiteral("Categories"));
    m_list->setLocatorField(CategoryField::Category);
    sheet->addTab(m_list, QStringLiteral("Category"));
    m_select = new QPushButton(QStringLiteral("&Select"), this);
    m_select->setAutoDefault(false);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_select);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sheet);
    layout->addLayout(buttons);
    layout->addWidget(new StatusTipLine(this));
    resize(DialogUnits::size(*this, 158, 151));

    connect(m_select, &QPushButton::clicked, this, &CategoryPicker::choose);
    connect(m_close, &QPushButton::clicked, this, &CategoryPicker::reject);
    // The list's request to change a row counts as the choice here, since the picker edits
    // nothing.
    connect(m_list, &PagedListView::changeRequested, this, &CategoryPicker::choose);
}

CategoryPicker::~CategoryPicker()
{
    release();
}

void CategoryPicker::start()
{
    m_store.categories().open();
    // Set even if the file does not open below, so that release() still closes what open() began.
    m_open = true;
    FileManager& categories = m_store.categories().fileManager();
    if (categories.ensureOpen()) {
        m_records = new PagedListModel(
            categories, m_store.reporter(),
            {{{QStringLiteral("Category"), 120, 0, 0}, CategoryField::Category, 30},
             {{QStringLiteral("Description"), 1020, 0, 0}, CategoryField::Description, 255}},
            this);
        m_records->setKeyOrder(CategoryKey::ByCategory);
        connect(m_records, &QAbstractItemModel::modelReset, this, &CategoryPicker::updateButtons);
        connect(m_records, &QAbstractItemModel::rowsInserted, this, &CategoryPicker::updateButtons);
        m_list->setListModel(m_records);
        // The list can follow the changes by itself: unlike a list limited to one category, it has
        // no range to move when a category is renamed.
        m_list->followChanges(m_store.changes(), ListedRecords::Categories);
        m_list->refresh();
    }
    // Needed when no model was made, as no signal then comes to disable Select.
    updateButtons();
    open();
    m_list->setFocus();
}

void CategoryPicker::updateButtons()
{
    m_select->setEnabled(m_records && m_records->rowCount() > 0);
}

void CategoryPicker::choose()
{
    // Null without a model or a highlighted row; the request is then ignored and the picker stays
    // open.
    const StoredRecord* highlighted = m_records ? m_records->record(m_list->currentRow()) : nullptr;
    if (!isOpen() || !highlighted)
        return;
    // Copied before finish(), because answer() sends m_chosen and the highlighted record belongs
    // to the model that release() deletes.
    m_chosen.emplace();
    m_chosen->fromValues(highlighted->values);
    finish(Ending::Accepted);
}

void CategoryPicker::answer()
{
    emit categoryFinished(m_chosen);
}

// The list reads the open file: it goes first.
void CategoryPicker::release()
{
    // The destructor calls this too, after a finished picker may already have released; the flag
    // keeps the categories from being closed twice.
    if (!m_open)
        return;
    m_open = false;
    m_list->setListModel(nullptr);
    delete m_records;
    m_records = nullptr;
    m_store.categories().close();
}

} // namespace zendrel
