/*
 * Shows the stored categories in a paged list and lets the user work on the highlighted one. The
 * constructor opens the categories file, builds the widgets, joins the list to its model and only
 * then fills it. Buttons and list requests meet in openForm(), which hands a freshly read category
 * to a form that works on its own and answers by signal; showLocations() does the same with a
 * callback. Both answers end in refreshAt(), which reads the list again around a given record. The
 * file stays open until the destructor closes it.
 */
#include "gui/categories/CategoriesBrowse.h"

#include "engine/lists/PagedListModel.h"
#include "gui/categories/CategoryFormWindow.h"
#include "gui/common/DialogUnits.h"
#include "gui/common/ListedRecords.h"
#include "gui/common/LocationForms.h"
#include "gui/common/PagedListView.h"
#include "gui/common/Resources.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zendrel {

namespace {

// The tip, top to bottom, one line of text each.
QStringList tipLines()
{
    // The sixth line takes the special category's name from the same constant as the rest of the
    // program, so the tip follows it if it changes.
    return {QStringLiteral("You can optionally add HTML code by hand"),
            QStringLiteral("or paste it in from your favorite editor."),
            QStringLiteral("HTML code can be positioned before or"),
            QStringLiteral("after each category or category title."),
            QStringLiteral("In addition, if you add a category called"),
            QStringLiteral("\"%1\", you can position HTML code").arg(QString::fromLatin1(kBeforeAllCategory)),
            QStringLiteral("before anything is output (great for"),
            QStringLiteral("backgrounds, sounds, frames, etc.)")};
}

} // namespace

CategoriesBrowse::CategoriesBrowse(Store& store, WindowPositionStore& positions, LocationForms& forms,
                                   QWidget* parent)
    : QWidget(parent), m_store(store), m_positions(positions), m_forms(forms)
{
    setWindowTitle(QStringLiteral("Browse Categories"));
    setWindowIcon(QIcon(QString::fromLatin1(Resources::ProgramIcon)));
    // Comes before the model is made, which reads through this file's manager. The destructor
    // holds the matching close().
    m_store.categories().open();

    m_sheet = new QTabWidget(this);
    m_sheet->setAccessibleName(QStringLiteral("Categories by name"));
    auto* tab = new QWidget(m_sheet);
    m_list = new PagedListView(tab);
    m_list->setAccessibleName(QStringLiteral("Categories"));
    m_list->setLocatorField(CategoryField::Category);
    m_insert = new QPushButton(QStringLiteral("&Insert"), tab);
    m_change = new QPushButton(QStringLiteral("&Change"), tab);
    m_delete = new QPushButton(QStringLiteral("&Delete"), tab);
    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch(1);
    listButtons->addWidget(m_insert);
    listButtons->addWidget(m_change);
    listButtons->addWidget(m_delete);
    auto* tabLayout = new QVBoxLayout(tab);
    tabLayout->addWidget(m_list, 1);
    tabLayout->addLayout(listButtons);
    m_sheet->addTab(tab, QStringLiteral("Category"));

    auto* intro = new QLabel(QStringLiteral("Add, Edit, or Remove URL Categories here."), this);
    intro->setWordWrap(true);
    m_tip = new QGroupBox(QStringLiteral("Tip:"), this);
    auto* tipLayout = new QVBoxLayout(m_tip);
    tipLayout->setSpacing(0);
    // One label for each line, with no spacing between them, keeps the line breaks as written
    // instead of wrapping the text to the width of the box.
    for (const QString& line : tipLines())
        tipLayout->addWidget(new QLabel(line, m_tip));

    m_locationsButton = new QPushButton(QStringLiteral("Locations for this Category"), this);
    m_close = new QPushButton(QStringLiteral("Cl&ose"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_locationsButton);
    bottom->addWidget(m_close);

    auto* side = new QVBoxLayout;
    side->addWidget(intro);
    side->addWidget(m_tip);
    side->addStretch(1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_sheet, 0, 0);
    layout->addLayout(side, 0, 1);
    layout->addLayout(bottom, 1, 0, 1, 2);
    // Only the list's column takes up extra width when the window grows; the text beside it keeps
    // its own.
    layout->setColumnStretch(0, 1);

    m_model =
        new PagedListModel(m_store.categories().fileManager(), m_store.reporter(),
                           {{{QStringLiteral("Category"), 121, 0, 0}, CategoryField::Category, 30},
                            {{QStringLiteral("Description"), 1020, 0, 0}, CategoryField::Description, 255}},
                           this);
    // The order is set before the list gets the model and long before the first refresh(), so the
    // first rows already come by name.
    m_model->setKeyOrder(CategoryKey::ByCategory);
    m_list->setListModel(m_model);
    m_list->followChanges(m_store.changes(), ListedRecords::Categories);
    // Done after the layout is filled, because sizeHint() depends on it. Each dimension takes the
    // larger value: 500 by 300 with a hint of 520 by 280 gives 520 by 300.
    resize(DialogUnits::size(*this, 317, 148).expandedTo(sizeHint()));

    // Connected before the refresh() below, so that the signals of the first filling also set the
    // buttons.
    connect(m_model, &QAbstractItemModel::modelReset, this, &CategoriesBrowse::updateButtons);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &CategoriesBrowse::updateButtons);
    connect(m_insert, &QPushButton::clicked, this, [this] { openForm(FormAction::Insert); });
    connect(m_change, &QPushButton::clicked, this, [this] { openForm(FormAction::Change); });
    connect(m_delete, &QPushButton::clicked, this, [this] { openForm(FormAction::Delete); });
    connect(m_list, &PagedListView::insertRequested, this, [this] { openForm(FormAction::Insert); });
    connect(m_list, &PagedListView::changeRequested, this, [this] { openForm(FormAction::Change); });
    connect(m_list, &PagedListView::deleteRequested, this, [this] { openForm(FormAction::Delete); });
    connect(m_locationsButton, &QPushButton::clicked, this, &CategoriesBrowse::showLocations);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    m_list->refresh();
    m_list->setFocus();
}

CategoriesBrowse::~CategoriesBrowse()
{
    m_store.categories().close();
}

// Only a plain Escape closes the window; with Shift or another modifier the key goes on to
// QWidget. Clicking the button keeps one way out for mouse and keyboard.
void CategoriesBrowse::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_close->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Change, delete and the locations need a highlighted category. Insert is left alone, as it is the
// way to fill an empty list.
void CategoriesBrowse::updateButtons()
{
    const bool any = m_model->rowCount() > 0;
    m_change->setEnabled(any);
    m_delete->setEnabled(any);
    m_locationsButton->setEnabled(any);
}

// Reads the row again instead of relying on what the list shows, which may be out of date. The row
// is handed over as a copy, because the callers use it after a form or window has been open and
// the list may have been read again.
std::optional<CategoryRecord> CategoriesBrowse::readHighlighted(StoredRecord* highlighted)
{
    const int row = m_list->currentRow();
    CategoryRecord category;
    if (m_model->readFresh(row, category) != Outcome::Done) {
        // Gone meanwhile (another process deleted it): the list shows what there is now.
        if (const StoredRecord* shown = m_model->record(row))
            m_list->refreshAt(*shown);
        return std::nullopt;
    }
    *highlighted = *m_model->record(row);
    return category;
}

void CategoriesBrowse::openForm(FormAction action)
{
    StoredRecord highlighted;
    CategoryRecord category;
    // An insert reads nothing and starts from an empty category, so it also works when the list
    // has no rows. The other actions stop here if the category can't be read.
    if (action != FormAction::Insert) {
        const std::optional<CategoryRecord> read = readHighlighted(&highlighted);
        if (!read)
            return;
        category = *read;
    }
    auto* form = new CategoryFormWindow(m_store, m_positions, m_forms, action, category, this);
    // Connected before start(), because a delete finishes inside start() without opening a window,
    // and its answer would otherwise be missed. The lambda holds its own copy of the highlighted
    // row, since this method has long returned when a change or insert is answered.
    connect(form, &CategoryFormWindow::categoryFinished, this,
            [this, action, highlighted](const std::optional<CategoryRecord>& saved) {
                if (!saved)
                    return;
                // A deleted record can't be the manager's current one, so the list goes back to
                // where its row stood. After an insert or change it goes to the manager's current
                // record, which may sort elsewhere under a new name.
                m_list->refreshAt(action == FormAction::Delete
                                      ? highlighted
                                      : m_store.categories().fileManager().current());
                m_list->setFocus();
            });
    form->start();
}

void CategoriesBrowse::showLocations()
{
    StoredRecord highlighted;
    const std::optional<CategoryRecord> category = readHighlighted(&highlighted);
    if (!category)
        return;
    // The callback refreshes the list without asking whether anything was changed in the other
    // window. It captures the row by value for the same reason as in openForm().
    m_forms.showCategoryLocations(category->category, this, [this, highlighted] {
        m_list->refreshAt(highlighted);
        m_list->setFocus();
    });
}

} // namespace zendrel
