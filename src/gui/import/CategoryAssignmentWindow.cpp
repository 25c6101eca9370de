/*
 * Asks for the category of one imported location and answers with a name, or with nothing when the
 * user closes the window. The constructor only builds the widgets; start() opens the categories
 * file, puts a filtered model behind the list and shows the window. Select, the best guess and
 * closing all end in finish(), which stores the window's place, lets go of the file, closes and
 * emits the answer. m_finished keeps that to one answer, and m_open pairs the opening of the file
 * with one close.
 */
#include "gui/import/CategoryAssignmentWindow.h"

#include "database/Sqlite.h"
#include "database/StructureCheck.h"
#include "engine/lists/PagedListModel.h"
#include "gui/common/AccessibleNames.h"
#include "gui/common/CategoryForms.h"
#include "gui/common/DialogUnits.h"
#include "gui/common/HelpPages.h"
#include "gui/common/ListedRecords.h"
#include "gui/common/PagedListView.h"
#include "gui/common/StatusTipLine.h"
#include "gui/common/WindowPlacement.h"
#include "platform/TextField.h"
#include "platform/WindowPositionStore.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zendrel {

// The guess is cut of trailing blanks once, here, so the label shows the same text that
// useBestGuess() answers with.
CategoryAssignmentWindow::CategoryAssignmentWindow(Store& store, WindowPositionStore& positions,
                                                   CategoryForms& forms, const LocationRecord& location,
                                                   const QString& guess, QWidget* caller)
    : QDialog(caller), m_store(store), m_positions(positions), m_forms(forms),
      m_guess(withoutTrailingBlanks(guess))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Category Assignment"));
    HelpPages::setKeyword(*this, QString::fromLatin1(kProcedure));

    // Made in the order of the tab stops.
    m_location = new QLineEdit(location.location, this);
    m_location->setReadOnly(true);
    m_location->setMinimumWidth(DialogUnits::width(*this, 240));
    auto* locationLabel = new QLabel(QStringLiteral("&Location:"), this);
    locationLabel->setBuddy(m_location);
    m_description = new QLineEdit(location.description, this);
    m_description->setReadOnly(true);
    auto* descriptionLabel = new QLabel(QStringLiteral("&Description:"), this);
    descriptionLabel->setBuddy(m_description);

    auto* sheet = new QTabWidget(this);
    auto* page = new QWidget(sheet);
    m_list = new PagedListView(page);
    m_list->setStatusTip(QStringLiteral("Browsing Records"));
    m_list->setLocatorField(CategoryField::Category);
    m_insert = new QPushButton(QStringLiteral("&Insert"), page);
    m_select = new QPushButton(QStringLiteral("&Select"), page);
    m_bestGuess = new QPushButton(QStringLiteral("&Use Best Guess"), page);
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter in the list could
    // press one of them, even Insert.
    for (QPushButton* b : {m_insert, m_select, m_bestGuess})
        b->setAutoDefault(false);
    auto* pageButtons = new QHBoxLayout;
    pageButtons->addWidget(m_insert);
    pageButtons->addStretch();
    pageButtons->addWidget(m_select);
    pageButtons->addWidget(m_bestGuess);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(m_list);
    pageLayout->addLayout(pageButtons);
    sheet->addTab(page, QStringLiteral("Select Category"));
    m_guessText = new QLabel(QStringLiteral("Best Guess:  ") + m_guess, this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(locationLabel, 0, 0);
    layout->addWidget(m_location, 0, 1);
    layout->addWidget(descriptionLabel, 1, 0);
    layout->addWidget(m_description, 1, 1);
    layout->addWidget(sheet, 2, 0, 1, 2);
    layout->addWidget(m_guessText, 3, 0, 1, 2);
    layout->addWidget(new StatusTipLine(this), 4, 0, 1, 2);
    layout->setRowStretch(2, 1);
    resize(DialogUnits::size(*this, 300, 180));

    connect(m_insert, &QPushButton::clicked, this, &CategoryAssignmentWindow::insertCategory);
    connect(m_select, &QPushButton::clicked, this, &CategoryAssignmentWindow::choose);
    connect(m_bestGuess, &QPushButton::clicked, this, &CategoryAssignmentWindow::useBestGuess);
    // The list's request to change a record, such as a double click, counts as choosing it here;
    // no form is opened.
    connect(m_list, &PagedListView::changeRequested, this, &CategoryAssignmentWindow::choose);
}

CategoryAssignmentWindow::~CategoryAssignmentWindow()
{
    release();
}

void CategoryAssignmentWindow::start()
{
    m_store.categories().open();
    // Set right after open(), whatever ensureOpen() says below, so that release() makes the
    // matching close() even when the file could not be used.
    m_open = true;
    FileManager& categories = m_store.categories().fileManager();
    // If the file cannot be opened, m_records stays null. The window still appears, with an empty
    // list and Select off, and the best guess can still be used.
    if (categories.ensureOpen()) {
        m_records = new PagedListModel(
            categories, m_store.reporter(),
            {{{QStringLiteral("Category"), 123, 0, 0}, CategoryField::Category, 30},
             {{QStringLiteral("Description"), 1020, 0, 0}, CategoryField::Description, 255}},
            this);
        m_records->setKeyOrder(CategoryKey::ByCategory);
        // The two reserved categories are left out by comparing the shadow column of the name, not
        // the name itself, so both names go through keyFold() first. They are bound to the two
        // question marks rather than written into the SQL.
        const FieldDef& name = categoriesLayout().fields[CategoryField::Category];
        m_records->setFilter(
            {sqlIdentifier(StructureCheck::shadowColumnName(name)) + QStringLiteral(" NOT IN (?, ?)"),
             {keyFold(QString::fromLatin1(kBeforeAllCategory)),
              keyFold(QString::fromLatin1(kAfterAllCategory))}});
        // Connected before the list first reads, so that the first rows already switch Select on.
        connect(m_records, &QAbstractItemModel::modelReset, this, &CategoryAssignmentWindow::updateButtons);
        connect(m_records, &QAbstractItemModel::rowsInserted, this, &CategoryAssignmentWindow::updateButtons);
        m_list->setListModel(m_records);
        m_list->refresh();
        m_list->followChanges(m_store.changes(), ListedRecords::Categories);
    }
    // Needed for the case without a model, where none of the signals above is connected and Select
    // would stay enabled.
    updateButtons();
    WindowPlacement::apply(*this, m_positions.restore(QString::fromLatin1(kProcedure)));
    // finish() stores the window's place only once this is set, so a window that was never started
    // does not overwrite the stored one.
    m_shown = true;
    AccessibleNames::give(*this);
    open();
    m_list->setFocus();
}

void CategoryAssignmentWindow::updateButtons()
{
    m_select->setEnabled(m_records && m_records->rowCount() > 0);
}

// Opens the form on an empty record. The answer comes later through the callback: a record if one
// was added, otherwise nothing.
void CategoryAssignmentWindow::insertCategory()
{
    if (m_finished)
        return;
    m_forms.openPlainForm(FormAction::Insert, CategoryRecord{}, this,
                          [this](std::optional<CategoryRecord> added) {
                              // m_records is null when the file could not be opened and again
                              // after release(), so an answer that arrives then leaves the list
                              // alone.
                              if (!m_records)
                                  return;
                              // The category just added is the one highlighted, so that Select files the
                              // location under it.
                              if (added)
                                  m_list->refreshAt(StoredRecord{0, 0, added->toValues()});
                              else
                                  m_list->refresh();
                              m_list->setFocus();
                          });
}

void CategoryAssignmentWindow::choose()
{
    // Null without a model; the test below also covers a record() that returns null, so choosing
    // with nothing highlighted does nothing.
    const StoredRecord* highlighted = m_records ? m_records->record(m_list->currentRow()) : nullptr;
    if (m_finished || !highlighted)
        return;
    // The name is copied out before the call, because finish() deletes the model that holds the
    // highlighted record.
    finish(highlighted->values[CategoryField::Category].toString());
}

// Answers with the guess as it is, even blank, and does not look it up among the categories.
void CategoryAssignmentWindow::useBestGuess()
{
    if (m_finished)
        return;
    finish(m_guess);
}

// Escape and the close box arrive here through QDialog. The empty optional tells the caller that
// no category was chosen, which differs from a blank name.
void CategoryAssignmentWindow::reject()
{
    if (m_finished)
        return;
    finish(std::nullopt);
}

void CategoryAssignmentWindow::finish(const std::optional<QString>& category)
{
    // Set first, so that a reject() or a click that arrives while the window is closing returns at
    // once.
    m_finished = true;
    if (m_shown)
        m_positions.store(QString::fromLatin1(kProcedure), WindowPlacement::read(*this));
    release();
    // With WA_DeleteOnClose, done() leaves the deletion to the event loop, so the signal can still
    // be emitted afterwards. By then the file is closed and the place is stored.
    done(category ? QDialog::Accepted : QDialog::Rejected);
    emit assignmentFinished(category);
}

// The list reads the open file: it goes first.
void CategoryAssignmentWindow::release()
{
    // Both finish() and the destructor come here, and only the first call after start() has work
    // to do.
    if (!m_open)
        return;
    m_open = false;
    m_list->setListModel(nullptr);
    // The model is a child of the window and would otherwise live until the base class destructor,
    // after the file is closed. The view is parted from it first.
    delete m_records;
    m_records = nullptr;
    m_store.categories().close();
}

} // namespace zendrel
