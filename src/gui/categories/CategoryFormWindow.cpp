#include "gui/categories/CategoryFormWindow.h"
#include "store/ProcedureNames.h"

#include "engine/lists/PagedListModel.h"
#include "gui/categories/FragmentFormWindow.h"
#include "gui/common/ListedRecords.h"
#include "gui/common/LocationForms.h"
#include "gui/common/PagedListView.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zendrel {

namespace {

// A tab holding a list with its "&Insert", "&Change" and "&Delete" buttons below it.
QWidget* listTab(QWidget* parent, PagedListView*& list, QPushButton*& insert, QPushButton*& change,
                 QPushButton*& remove)
{
    // The list and buttons are handed back through the reference parameters. They are children of
    // the tab and are freed with it.
    auto* tab = new QWidget(parent);
    list = new PagedListView(tab);
    insert = new QPushButton(QStringLiteral("&Insert"), tab);
    change = new QPushButton(QStringLiteral("&Change"), tab);
    remove = new QPushButton(QStringLiteral("&Delete"), tab);
    // Keeps Enter with the form's "&OK" when one of these buttons has the focus.
    for (QPushButton* b : {insert, change, remove})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(insert);
    buttons->addWidget(change);
    buttons->addWidget(remove);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    return tab;
}

} // namespace

CategoryFormWindow::CategoryFormWindow(Store& store, WindowPositionStore& positions, LocationForms& forms,
                                       FormAction action, const CategoryRecord& category, QWidget* caller)
    : CategoryFormBase(store, positions, action, category, QString::fromLatin1(Procedure::UpdateCategories),
                       caller),
      m_forms(forms)
{
    store.fragments().open();

    sheet()->addTab(listTab(sheet(), m_fragments, m_fragmentInsert, m_fragmentChange, m_fragmentDelete),
                    QStringLiteral("HTML"));
    sheet()->addTab(listTab(sheet(), m_locations, m_locationInsert, m_locationChange, m_locationDelete),
                    QStringLiteral("Locations"));

    m_fragmentModel = new PagedListModel(
        store.fragments().fileManager(), store.reporter(),
        {{{QStringLiteral("Type Of HTML"), 120, 1, 2}, FragmentField::TypeOfHtml, 0}}, this);
    m_fragmentModel->setKeyOrder(FragmentKey::ByCategoryKind);
    m_fragments->setListModel(m_fragmentModel);
    m_fragments->setLocatorField(FragmentField::TypeOfHtml);
    m_fragments->followChanges(store.changes(), ListedRecords::Fragments);

    m_locationModel =
        new PagedListModel(store.locations().fileManager(), store.reporter(),
                           {{{QStringLiteral("Description"), 120, 0, 0}, LocationField::Description, 100},
                            {{QStringLiteral("Location"), 240, 1, 2}, LocationField::Location, 60}},
                           this);
    m_locationModel->setKeyOrder(LocationKey::ByCategory);
    m_locations->setListModel(m_locationModel);
    m_locations->setLocatorField(LocationField::Description);
    m_locations->followChanges(store.changes(), ListedRecords::Locations);

    connect(m_fragmentInsert, &QPushButton::clicked, this, [this] { openFragmentForm(FormAction::Insert); });
    connect(m_fragmentChange, &QPushButton::clicked, this, [this] { openFragmentForm(FormAction::Change); });
    connect(m_fragmentDelete, &QPushButton::clicked, this, [this] { openFragmentForm(FormAction::Delete); });
    connect(m_fragments, &PagedListView::insertRequested, this,
            [this] { openFragmentForm(FormAction::Insert); });
    connect(m_fragments, &PagedListView::changeRequested, this,
            [this] { openFragmentForm(FormAction::Change); });
    connect(m_fragments, &PagedListView::deleteRequested, this,
            [this] { openFragmentForm(FormAction::Delete); });
    connect(m_locationInsert, &QPushButton::clicked, this, [this] { openLocationForm(FormAction::Insert); });
    connect(m_locationChange, &QPushButton::clicked, this, [this] { openLocationForm(FormAction::Change); });
    connect(m_locationDelete, &QPushButton::clicked, this, [this] { openLocationForm(FormAction::Delete); });
    connect(m_locations, &PagedListView::insertRequested, this,
            [this] { openLocationForm(FormAction::Insert); });
    connect(m_locations, &PagedListView::changeRequested, this,
            [this] { openLocationForm(FormAction::Change); });
    connect(m_locations, &PagedListView::deleteRequested, this,
            [this] { openLocationForm(FormAction::Delete); });
    for (PagedListModel* model : {m_fragmentModel, m_locationModel}) {
        connect(model, &QAbstractItemModel::modelReset, this, &CategoryFormWindow::updateButtons);
        connect(model, &QAbstractItemModel::rowsInserted, this, &CategoryFormWindow::updateButtons);
    }
    connect(categoryEntry(), &QLineEdit::editingFinished, this, &CategoryFormWindow::followName);
}

CategoryFormWindow::~CategoryFormWindow()
{
    release();
    store().fragments().close();
}

void CategoryFormWindow::release()
{
    // A new category cancelled, closed or abandoned leaves nothing of itself behind.
    edit().discardAddedFragments();
}

void CategoryFormWindow::bindLists()
{
    // Puts the name shown in the field into the edit, where limitLists() looks for it.
    takeFields();
    readLists();
}

void CategoryFormWindow::followName()
{
    // The fields are taken even when the name is the same, so the buffer also has the current
    // description. The lists are read again only for another name, which spares a reading each
    // time the field is left.
    takeFields();
    if (edit().category() != m_listed)
        readLists();
}

void CategoryFormWindow::readLists()
{
    // The ranges come first; a refresh before them would still read the records of the former
    // name.
    limitLists();
    m_fragments->refresh();
    m_locations->refresh();
}

void CategoryFormWindow::limitLists()
{
    m_listed = edit().category();
    m_fragmentModel->setRange(FragmentField::Category, m_listed);
    m_locationModel->setRange(LocationField::Category, m_listed);
}

void CategoryFormWindow::updateButtons()
{
    // Each tab depends on its own row count: with two fragments and no locations, Change and
    // Delete work on the HTML tab only.
    const bool fragments = m_fragmentModel->rowCount() > 0;
    m_fragmentChange->setEnabled(fragments);
    m_fragmentDelete->setEnabled(fragments);
    const bool locations = m_locationModel->rowCount() > 0;
    m_locationChange->setEnabled(locations);
    m_locationDelete->setEnabled(locations);
}

void CategoryFormWindow::openFragmentForm(FormAction action)
{
    takeFields();
    const FileManager& file = store().fragments().fileManager();
    StoredRecord highlighted;
    // A new fragment is for the category as it stands in the form.
    FragmentRecord fragment;
    fragment.category = edit().values().category;
    if (action != FormAction::Insert) {
        const int row = m_fragments->currentRow();
        if (m_fragmentModel->readFresh(row, fragment) != Outcome::Done) {
            m_fragments->refresh();
            return;
        }
        highlighted = *m_fragmentModel->record(row);
    }
    auto* form = new FragmentFormWindow(store(), positions(), action, fragment, this);
    connect(form, &FragmentFormWindow::fragmentFinished, this,
            [this, action, highlighted, &file](const std::optional<FragmentRecord>& saved) {
                if (action == FormAction::Insert && saved)
                    edit().noteAddedFragment(file.current().position);
                afterListForm(m_fragments,
                              saved && action != FormAction::Delete ? file.current() : highlighted);
            });
    form->start();
}

void CategoryFormWindow::openLocationForm(FormAction action)
{
    takeFields();
    const FileManager& file = store().locations().fileManager();
    StoredRecord highlighted;
    LocationRecord location;
    if (action != FormAction::Insert) {
        const int row = m_locations->currentRow();
        if (m_locationModel->readFresh(row, location) != Outcome::Done) {
            m_locations->refresh();
            return;
        }
        highlighted = *m_locationModel->record(row);
    }
    m_forms.openForm(action, location, this,
                     [this, action, highlighted, &file](const std::optional<LocationRecord>& saved) {
                         afterListForm(m_locations,
                                       saved && action != FormAction::Delete ? file.current() : highlighted);
                     });
}

void CategoryFormWindow::afterListForm(PagedListView* list, const StoredRecord& at)
{
    // The name may have been changed before the form was opened: both lists then follow it.
    if (edit().category() != m_listed) {
        limitLists();
        (list == m_fragments ? m_locations : m_fragments)->refresh();
    }
    list->refreshAt(at);
}

} // namespace zendrel
