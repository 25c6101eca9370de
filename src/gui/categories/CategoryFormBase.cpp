/*
 * Runs one insert, change or delete of a category from the caller's record to the answer. The
 * fields and the CategoryEdit hold the values in turn: showValues() copies them to the screen,
 * accept() takes them back and saves. m_saved is filled only after a successful save or delete,
 * and answer() sends it to the caller as it stands. A delete goes through start() alone and never
 * reaches accept().
 */
#include "gui/categories/CategoryFormBase.h"

#include "gui/common/DialogUnits.h"
#include "gui/common/MemoBox.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zendrel {

CategoryFormBase::CategoryFormBase(Store& store, WindowPositionStore& positions, FormAction action,
                                   const CategoryRecord& category, const QString& section, QWidget* caller)
    : ModalWindow(caller, positions, section), m_store(store), m_positions(positions),
      m_edit(store, action, category)
{
    setWindowTitle(QStringLiteral("Update the Categories File"));
    // The form opens the file for itself and closes it in its destructor, apart from the browse's
    // own open and close.
    m_store.categories().open();

    auto* prompt = new QLabel(QStringLiteral("&Category:"), this);
    m_category = new QLineEdit(this);
    // The limit comes from the file's layout, so a typed name can't be longer than its field.
    m_category->setMaxLength(categoriesLayout().fields[CategoryField::Category].width);
    prompt->setBuddy(m_category);

    m_sheet = new QTabWidget(this);
    auto* general = new QWidget(m_sheet);
    auto* descriptionPrompt = new QLabel(QStringLiteral("&Description:"), general);
    m_description = new MemoBox(categoriesLayout().fields[CategoryField::Description].width, general);
    descriptionPrompt->setBuddy(m_description);
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(descriptionPrompt);
    generalLayout->addWidget(m_description, 1);
    m_sheet->addTab(general, QStringLiteral("General"));

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setAutoDefault(false);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(prompt);
    nameRow->addWidget(m_category, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(m_sheet, 1);
    layout->addLayout(buttons);
    resize(DialogUnits::size(*this, 193, 159));

    connect(m_ok, &QPushButton::clicked, this, &CategoryFormBase::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CategoryFormBase::reject);
}

CategoryFormBase::~CategoryFormBase()
{
    m_store.categories().close();
}

void CategoryFormBase::start()
{
    m_edit.prime();
    if (m_edit.action() == FormAction::Delete) {
        // If the delete is declined or fails, m_saved stays empty and the caller is told that
        // nothing was deleted.
        if (m_edit.remove() == Outcome::Done)
            m_saved = m_edit.values();
        finish(m_saved ? Ending::Accepted : Ending::Cancelled);
        return;
    }
    // The fields and lists are filled before open(), so the window never appears with empty ones.
    showValues();
    bindLists();
    setWindowTitle(m_edit.action() == FormAction::Insert ? QStringLiteral("Category Will Be Added")
                                                         : QStringLiteral("Category Will Be Changed"));
    open();
    m_category->setFocus();
}

void CategoryFormBase::showValues()
{
    m_category->setText(m_edit.values().category);
    m_description->setText(m_edit.values().description);
}

void CategoryFormBase::takeFields()
{
    m_edit.setValues(m_category->text(), m_description->text());
}

void CategoryFormBase::accept()
{
    // An accept() that arrives while no window is open must not write to the file.
    if (!isOpen())
        return;
    m_edit.setValues(m_category->text(), m_description->text());
    const Outcome saved = m_edit.save();
    if (saved == Outcome::Done) {
        // Taken from the edit, not from the fields, so the caller gets the values as the edit
        // holds them after saving.
        m_saved = m_edit.values();
        finish(Ending::Accepted);
        return;
    }
    // Refused: the form stays open, showing the stored record when another process changed it.
    if (saved == Outcome::Changed)
        showValues();
    m_category->setFocus();
    // With the whole name selected, typing replaces it at once.
    m_category->selectAll();
}

void CategoryFormBase::answer()
{
    emit categoryFinished(m_saved);
}

} // namespace zendrel
