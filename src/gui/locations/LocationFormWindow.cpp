/*
 * Edits one location in a two-page form, while LocationForm keeps the record, checks it and saves
 * or deletes it. start() either deletes at once without opening the window, or fills the fields
 * through showRecord() and opens it. While the user edits, onFocusChanged() accepts the location
 * and the category as they are left, and typed characters complete the category. pressOk() gathers
 * the fields with entered(), saves them and acts on the result; answer() then sends m_saved, which
 * is empty unless a location was saved or deleted.
 */
#include "gui/locations/LocationFormWindow.h"

#include "engine/lists/PagedListModel.h"
#include "gui/common/DialogUnits.h"
#include "gui/common/ListedRecords.h"
#include "gui/common/Resources.h"
#include "gui/locations/TagsValidator.h"
#include "store/DataDictionary.h"
#include "store/LocationTags.h"
#include "store/Store.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace zendrel {

namespace {

// The buddy gives the label's mnemonic its target: Alt+L on "&Location:" moves the focus to the
// location field.
QLabel* prompt(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Counts the control's inner widgets as the control itself, such as the line edit inside the
// category's combination box. A null widget is within nothing.
bool within(const QWidget* widget, const QWidget* control)
{
    return widget && (widget == control || control->isAncestorOf(widget));
}

} // namespace

LocationFormWindow::LocationFormWindow(Store& store, WindowPositionStore& positions, FormAction action,
                                       const LocationRecord& record, QWidget* caller)
    : ModalWindow(caller, positions, QString::fromLatin1(kProcedure)), m_changes(store.changes()),
      m_form(store, action, record)
{
    Resources::load();
    setWindowTitle(QStringLiteral("Update Location Information"));
    setWindowIcon(QIcon(QString::fromLatin1(Resources::FormIcon)));

    m_sheet = new QTabWidget(this);
    auto* general = new QWidget(m_sheet);
    m_location = new QLineEdit(general);
    m_location->setMaxLength(255);
    m_description = new QLineEdit(general);
    m_description->setMaxLength(100);
    m_category = new QComboBox(general);
    m_category->setEditable(true);
    // Text typed here must not become a row of the list, which shows stored categories only.
    m_category->setInsertPolicy(QComboBox::NoInsert);
    // The form completes the category itself, from the whole file rather than the rows read so far.
    m_category->setCompleter(nullptr);
    m_category->lineEdit()->setMaxLength(30);
    // An editable combination box holds the focus for its line edit and passes the keys on, so the
    // filter sees them first here.
    m_category->installEventFilter(this);
    m_rating = new QSpinBox(general);
    m_rating->setRange(0, kHighestRating);
    m_keyword = new QLineEdit(general);
    m_keyword->setMaxLength(10);
    m_tags = new QLineEdit(general);
    m_tags->setValidator(new TagsValidator(m_tags));
    m_tags->setAccessibleName(QStringLiteral("Tags"));
    m_tags->setToolTip(QStringLiteral("Tags, separated by commas"));
    auto* fields = new QGridLayout(general);
    fields->addWidget(prompt(QStringLiteral("&Location:"), m_location, general), 0, 0);
    fields->addWidget(m_location, 0, 1, 1, 3);
    fields->addWidget(prompt(QStringLiteral("&Description:"), m_description, general), 1, 0);
    fields->addWidget(m_description, 1, 1, 1, 3);
    fields->addWidget(prompt(QStringLiteral("&Category:"), m_category, general), 2, 0);
    fields->addWidget(m_category, 2, 1);
    fields->addWidget(prompt(QStringLiteral("&Rating:"), m_rating, general), 3, 0);
    fields->addWidget(m_rating, 3, 1, Qt::AlignLeft);
    fields->addWidget(prompt(QStringLiteral("&Keyword:"), m_keyword, general), 4, 0);
    fields->addWidget(m_keyword, 4, 1);
    fields->addWidget(prompt(QStringLiteral("&Tags:"), m_tags, general), 5, 0);
    fields->addWidget(m_tags, 5, 1, 1, 3);
    fields->setColumnStretch(1, 2);
    fields->setColumnStretch(3, 3);
    fields->setRowStretch(6, 1);
    m_sheet->addTab(general, QStringLiteral("General"));

    auto* siteInfo = new QWidget(m_sheet);
    m_siteInfo = new QPlainTextEdit(siteInfo);
    m_siteInfo->setToolTip(QStringLiteral("Information about site"));
    auto* siteLayout = new QVBoxLayout(siteInfo);
    siteLayout->addWidget(prompt(QStringLiteral("Site Info:"), m_siteInfo, siteInfo));
    siteLayout->addWidget(m_siteInfo);
    m_sheet->addTab(siteInfo, QStringLiteral("Site Info"));

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_sheet);
    layout->addLayout(buttons);
    resize(DialogUnits::size(*this, 317, 140));

    connect(m_ok, &QPushButton::clicked, this, &LocationFormWindow::pressOk);
    connect(m_cancel, &QPushButton::clicked, this, &LocationFormWindow::reject);
    // textEdited comes only from the user's edits, not from setText(), so the completion does not
    // set itself off again.
    connect(m_category->lineEdit(), &QLineEdit::textEdited, this, &LocationFormWindow::completeCategory);
    // This reports focus changes in the whole application, so onFocusChanged() has to sort out
    // those of other windows.
    connectToApplication(&QApplication::focusChanged, this, &LocationFormWindow::onFocusChanged);
}

LocationFormWindow::~LocationFormWindow()
{
    release();
}

// The list reads Categories, which the form closes: it goes first.
void LocationFormWindow::release()
{
    // Null after a delete or when no list could be had; deleting it then does nothing.
    delete m_categories;
    m_categories = nullptr;
    m_form.close();
}

void LocationFormWindow::start()
{
    // A delete shows no window: finish() runs before start() returns, so the caller must have
    // connected to the answer by now.
    if (m_form.action() == FormAction::Delete) {
        m_saved = m_form.remove();
        finish(m_saved ? Ending::Accepted : Ending::Cancelled);
        return;
    }
    m_form.open();
    m_categories = m_form.newCategoryList(this);
    // Without a list the category is still a plain text field, which can be typed in and saved.
    if (m_categories) {
        m_categories->toStart();
        auto* list = new QTreeView(m_category);
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->header()->setStretchLastSection(true);
        list->setMinimumWidth(DialogUnits::width(*this, 120));
        m_category->setModel(m_categories);
        m_category->setView(list);
        followChanges(*m_category, *m_categories, m_changes, ListedRecords::Categories);
    }
    // Comes after the model is set, because a combination box given a model may make its first row
    // current and put it in the field.
    showRecord(m_form.record());
    setWindowTitle(m_form.title());
    open();
    m_location->setFocus();
}

void LocationFormWindow::showRecord(const LocationRecord& record)
{
    m_location->setText(record.location);
    m_description->setText(record.description);
    // Without a current entry, so that the list does not put its first category in the field.
    m_category->setCurrentIndex(-1);
    // The text goes in after the index, since setting the index to -1 empties the field.
    m_category->setEditText(record.category);
    // A stored rating above the usual range is shown and kept as it is, not cut to the range's top.
    m_rating->setRange(0, std::max(kHighestRating, int(record.rating)));
    m_rating->setValue(int(record.rating));
    m_keyword->setText(record.keyword);
    m_siteInfo->setPlainText(record.siteInfo);
    m_tags->setText(LocationTags::shown(record.tags));
    // The text shown counts as accepted, so leaving an untouched field triggers nothing.
    m_acceptedLocation = record.location;
    m_acceptedCategory = record.category;
}

QString LocationFormWindow::categoryText() const
{
    return m_category->lineEdit()->text();
}

// Takes the fields as they stand, accepted or not. The tags go out as typed; pressOk() shows them
// again if saving changed them.
LocationRecord LocationFormWindow::entered() const
{
    LocationRecord r;
    r.location = m_location->text();
    r.description = m_description->text();
    r.category = categoryText();
    r.rating = m_rating->value();
    r.keyword = m_keyword->text();
    r.siteInfo = m_siteInfo->toPlainText();
    r.tags = m_tags->text();
    return r;
}

// A field is accepted when the user has changed it and moves on to another control of the form.
// Going to Cancel, or to another window, accepts nothing; going to OK leaves it to OK, which accepts
// every field, so that a refused category is not reported twice.
void LocationFormWindow::onFocusChanged(QWidget* old, QWidget* now)
{
    if (!isOpen() || !now || now == m_cancel || now == m_ok || !isAncestorOf(now))
        return;
    // Comparing with the accepted text makes each change accepted once. For the category the focus
    // must also have left the whole combination box, so that moving between its own parts is not
    // taken for leaving it.
    if (within(old, m_location) && m_location->text() != m_acceptedLocation)
        acceptLocation();
    else if (within(old, m_category) && !within(now, m_category) && categoryText() != m_acceptedCategory)
        acceptCategory();
}

void LocationFormWindow::acceptLocation()
{
    m_acceptedLocation = m_location->text();
    // The form works out the keyword from the new location and the present keyword. The field is
    // written only when they differ, because setText() also moves the cursor and clears the undo
    // history.
    const QString keyword = m_form.keywordAfterLocation(m_acceptedLocation, m_keyword->text());
    if (keyword != m_keyword->text())
        m_keyword->setText(keyword);
}

void LocationFormWindow::acceptCategory()
{
    // Noted even if the category is then refused, so that leaving the same text a second time does
    // not report it again; OK still checks it.
    m_acceptedCategory = categoryText();
    if (!m_form.acceptCategory(m_acceptedCategory))
        focusCategory();
}

void LocationFormWindow::focusCategory()
{
    // The category is on the first page, which must be in front before its field can take the
    // focus; OK can be pressed from the Site Info page.
    m_sheet->setCurrentIndex(0);
    m_category->setFocus(Qt::OtherFocusReason);
    m_category->lineEdit()->selectAll();
}

bool LocationFormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_category && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // OK checks the category itself; the combination box would otherwise also take the
            // nearest listed category in another letter case.
            m_ok->click();
            // The key ends here and does not reach the combination box or press the default button
            // a second time.
            return true;
        }
        // Only a printable character allows completion. "a" does; Backspace gives a control
        // character and an arrow key gives no text, so neither does. Otherwise deleting the
        // completed part would bring it straight back.
        m_typing = !key->text().isEmpty() && key->text().at(0).isPrint();
    }
    return ModalWindow::eventFilter(watched, event);
}

void LocationFormWindow::completeCategory(const QString& typed)
{
    QLineEdit* edit = m_category->lineEdit();
    // Completion makes sense only at the end of the text; a character typed in the middle leaves
    // the rest alone.
    if (!m_typing || edit->cursorPosition() != typed.size())
        return;
    // Used up here, so that an edit without a key press, such as a paste from the context menu, is
    // not completed.
    m_typing = false;
    const QString rest = m_form.completeCategory(typed);
    if (rest.isEmpty())
        return;
    // With "Ne" typed and "ws" as the rest, the field shows "News" with 2 characters selected from
    // position 2. The next key replaces the selection, so typing on is not hindered.
    edit->setText(typed + rest);
    edit->setSelection(int(typed.size()), int(rest.size()));
}

void LocationFormWindow::pressOk()
{
    if (!isOpen())
        return;
    LocationRecord record = entered();
    // save() may alter the record it is given, so the keyword and tags are compared with the
    // fields afterwards and shown as they now are, even if the save was refused.
    const SaveResult result = m_form.save(record);
    m_acceptedLocation = record.location;
    if (record.keyword != m_keyword->text())
        m_keyword->setText(record.keyword);
    if (record.tags != m_tags->text())
        m_tags->setText(LocationTags::shown(record.tags));
    // Only Saved closes the form. After the other results it stays open, and Refused leaves the
    // entries for the user to correct or cancel.
    switch (result) {
    case SaveResult::Saved:
        // Set before finish(), as answer() sends it to the caller.
        m_saved = m_form.record();
        finish(Ending::Accepted);
        return;
    case SaveResult::CategoryRefused:
        // The refused text counts as accepted, so moving on without changing it does not report it
        // a second time.
        m_acceptedCategory = categoryText();
        focusCategory();
        return;
    case SaveResult::ReadBack:
        showRecord(m_form.record());
        return;
    case SaveResult::Refused:
        return;
    }
}

void LocationFormWindow::reject()
{
    if (!isOpen())
        return;
    // The entries are passed as they stand now, so text in a field not yet left also counts as a
    // change. If the user keeps the form, it stays open as it was.
    if (!m_form.mayDiscard(entered()))
        return;
    finish(Ending::Cancelled);
}

void LocationFormWindow::answer()
{
    emit locationFinished(m_saved);
}

} // namespace zendrel
