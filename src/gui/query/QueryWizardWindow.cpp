/*
 * Runs the query wizard as a stack of pages over one QueryEditor, which holds the query being
 * edited. The first page mirrors that query as a tree whose items carry element paths; an action
 * there records what is pending and at which path, and the condition pages then collect the
 * condition. Only commitElement() writes that condition into the editor, after which the tree is
 * rebuilt. Manual text and saved queries replace the whole query instead. Each way out passes
 * through end(), which finishes the window before it emits the result.
 */
#include "gui/query/QueryWizardWindow.h"

#include "engine/query/FilterPrinter.h"
#include "gui/common/HelpPages.h"
#include "gui/common/StatusTipLine.h"
#include "gui/query/QueryFonts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zendrel {

namespace {

// Data role under which a tree item keeps its element path, in column 0. The "all records" line
// has no such data, which is how selectedPath() tells it from a real element.
constexpr int kPathRole = Qt::UserRole;

QPushButton* makeButton(QWidget* parent, const QueryDisplayTexts& t, QueryText tip, QueryText caption,
                        QueryText text)
{
    auto* b = new QPushButton(t.text(text), parent);
    b->setToolTip(t.text(tip));
    b->setStatusTip(t.text(caption));
    b->setFont(QueryFonts::font(t, QueryText::ButtonFont, b->font()));
    // Otherwise a button with the focus could take over the default role that updateButtons()
    // gives to Next or Finish.
    b->setAutoDefault(false);
    return b;
}

QFrame* line(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// Wraps the path as QList<int>, the type that selectedPath() asks for when it reads the path back;
// the two have to change together.
QVariant pathData(const ElementPath& path)
{
    return QVariant::fromValue(QList<int>(path.begin(), path.end()));
}

} // namespace

// The load result comes from calling load() on m_editor, so m_editor must stay declared before
// m_loadResult in the class: members are initialized in order of declaration. The result is only
// kept here; start() reports it once the window is open.
QueryWizardWindow::QueryWizardWindow(QueryBuilder& builder, const QueryFieldList& fields,
                                     MessageService& messages, const QString& filter, QWidget* parent)
    : ModalWindow(parent), m_builder(builder), m_texts(builder.texts()), m_messages(messages),
      m_editor(fields), m_originalFilter(filter), m_loadResult(m_editor.load(filter))
{
    setWindowTitle(m_texts.text(QueryText::WizardTitle));
    HelpPages::setKeyword(*this, QString::fromLatin1(HelpPages::QueryWizard));
    // Comes before the other fonts, which take the window's font as their base.
    setFont(QueryFonts::font(m_texts, QueryText::ListFont, font()));

    m_title = new QLabel(this);
    QFont titleFont = QueryFonts::font(m_texts, QueryText::PageTitleFont, font());
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_subtitle = new QLabel(this);
    m_instruction = new QLabel(this);
    m_instruction->setWordWrap(true);
    const QFont instructionFont = QueryFonts::font(m_texts, QueryText::InstructionFont, font());
    m_subtitle->setFont(instructionFont);
    m_instruction->setFont(instructionFont);

    m_pages = new QStackedWidget(this);
    m_conditionPages = new QueryConditionPages(m_texts, m_editor.fields(), this);
    m_manualText = new QPlainTextEdit(this);
    // The order of these calls must match the Page enum, because page() and showPage() convert
    // between enum value and stack index by a cast. The field page, for example, is added second,
    // gets index 1 and so answers to Page::FieldSelection.
    m_pages->addWidget(buildCurrentPage());
    m_pages->addWidget(m_conditionPages->fieldPage());
    m_pages->addWidget(m_conditionPages->operationPage());
    m_pages->addWidget(m_conditionPages->valuePage());
    m_pages->addWidget(m_manualText);
    connect(m_conditionPages, &QueryConditionPages::changed, this, &QueryWizardWindow::updateButtons);
    connect(m_conditionPages, &QueryConditionPages::activated, this, &QueryWizardWindow::goNext);

    m_back = makeButton(this, m_texts, QueryText::BackTip, QueryText::BackCaption, QueryText::BackButton);
    m_next = makeButton(this, m_texts, QueryText::NextTip, QueryText::NextCaption, QueryText::NextButton);
    m_finish =
        makeButton(this, m_texts, QueryText::FinishTip, QueryText::FinishCaption, QueryText::FinishButton);
    m_cancel =
        makeButton(this, m_texts, QueryText::CancelTip, QueryText::CancelCaption, QueryText::CancelButton);
    connect(m_back, &QPushButton::clicked, this, &QueryWizardWindow::goBack);
    connect(m_next, &QPushButton::clicked, this, &QueryWizardWindow::goNext);
    // Finish works from several pages, so a condition or manual text still on screen is taken into
    // the query first. If that fails, the message has been shown and the wizard stays on its page.
    // Field Selection does nothing, as no operation has been chosen there yet.
    connect(m_finish, &QPushButton::clicked, this, [this] {
        switch (page()) {
        case Page::CurrentQuery:
            finishWizard();
            break;
        case Page::OperationSelection:
        case Page::ValueEntry:
            if (commitElement())
                finishWizard();
            break;
        case Page::ManualEntry:
            if (applyManual())
                finishWizard();
            break;
        case Page::FieldSelection:
            break;
        }
    });
    connect(m_cancel, &QPushButton::clicked, this, &QueryWizardWindow::reject);

    auto* navigation = new QHBoxLayout;
    navigation->addStretch();
    navigation->addWidget(m_back);
    navigation->addWidget(m_next);
    navigation->addSpacing(8);
    navigation->addWidget(m_finish);
    navigation->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_subtitle);
    layout->addWidget(m_instruction);
    layout->addWidget(line(this));
    layout->addWidget(m_pages, 1);
    layout->addWidget(line(this));
    layout->addWidget(new StatusTipLine(this));
    layout->addLayout(navigation);
    resize(560, 420);

    // Has to wait until the navigation buttons and all pages exist, since both calls end in
    // updateButtons(), which uses them.
    rebuildTree(std::nullopt);
    showPage(Page::CurrentQuery);
}

// Creates the tree and the element buttons that rebuildTree() and updateButtons() work on, so the
// constructor calls it before either of them. The caller puts the returned page into the stack.
QWidget* QueryWizardWindow::buildCurrentPage()
{
    auto* page = new QWidget(this);
    m_queryName = new QLabel(m_texts.text(QueryText::NewQuery), page);
    m_queryName->setFont(QueryFonts::font(m_texts, QueryText::QueryNameFont, font()));
    m_tree = new QTreeWidget(page);
    m_tree->setHeaderHidden(true);
    m_tree->setAccessibleName(QStringLiteral("Query conditions"));
    m_tree->setRootIsDecorated(true);
    m_and = makeButton(page, m_texts, QueryText::AndTip, QueryText::AndCaption, QueryText::AndButton);
    m_or = makeButton(page, m_texts, QueryText::OrTip, QueryText::OrCaption, QueryText::OrButton);
    m_change =
        makeButton(page, m_texts, QueryText::ChangeTip, QueryText::ChangeCaption, QueryText::ChangeButton);
    m_delete =
        makeButton(page, m_texts, QueryText::DeleteTip, QueryText::DeleteCaption, QueryText::DeleteButton);
    m_manual =
        makeButton(page, m_texts, QueryText::ManualTip, QueryText::ManualCaption, QueryText::ManualButton);
    m_saved = new QPushButton(m_texts.text(QueryText::SavedQueriesTitle), page);
    m_saved->setFont(QueryFonts::font(m_texts, QueryText::ButtonFont, m_saved->font()));
    m_saved->setAutoDefault(false);

    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &QueryWizardWindow::updateButtons);
    // Uses the state of the Change button as its test, so a double-click on a group or on the "all
    // records" line starts no change.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_change->isEnabled())
            beginElement(Pending::Change);
    });
    connect(m_and, &QPushButton::clicked, this, [this] { beginElement(Pending::AddAnd); });
    connect(m_or, &QPushButton::clicked, this, [this] { beginElement(Pending::AddOr); });
    connect(m_change, &QPushButton::clicked, this, [this] { beginElement(Pending::Change); });
    connect(m_delete, &QPushButton::clicked, this, &QueryWizardWindow::deleteElement);
    connect(m_manual, &QPushButton::clicked, this, &QueryWizardWindow::openManual);
    connect(m_saved, &QPushButton::clicked, this, &QueryWizardWindow::openSavedQueries);

    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_queryName, 0, 0, 1, 2);
    // The tree spans rows 1 to 7 beside the button column. Row 6 holds no button and takes the
    // spare height, which pushes the saved queries button to the bottom.
    layout->addWidget(m_tree, 1, 0, 7, 1);
    layout->addWidget(m_and, 1, 1);
    layout->addWidget(m_or, 2, 1);
    layout->addWidget(m_change, 3, 1);
    layout->addWidget(m_delete, 4, 1);
    layout->addWidget(m_manual, 5, 1);
    layout->setRowStretch(6, 1);
    layout->addWidget(m_saved, 7, 1);
    return page;
}

void QueryWizardWindow::start()
{
    open();
    // Both notices come after open(), so they appear over the wizard. Neither closes it: the user
    // goes on with whatever the editor holds after the load.
    if (m_loadResult == QueryEditor::LoadResult::Unreadable)
        m_messages.show(MessageLevel::Notice, m_texts.text(QueryText::ErrorLoadingQueryCaption),
                        m_texts.message(QueryText::ErrorLoadingQuery));
    else if (m_loadResult == QueryEditor::LoadResult::NotValidForFields)
        m_messages.show(MessageLevel::Notice, m_texts.text(QueryText::NoLongerValidCaption),
                        m_texts.message(QueryText::NoLongerValid));
}

// The stack index is the only record of the current page; there is no separate variable to keep in
// step.
QueryWizardWindow::Page QueryWizardWindow::page() const
{
    return Page(m_pages->currentIndex());
}

// Switches the stack first, because updateButtons() at the end asks page() where the wizard is.
// The subtitle starts from the pending action, so beginElement() sets m_pending before it calls
// this; the first page then clears the subtitle and the manual page puts its own in place.
void QueryWizardWindow::showPage(Page page)
{
    m_pages->setCurrentIndex(int(page));
    QString subtitle;
    switch (m_pending) {
    case Pending::AddAnd:
        subtitle = m_texts.text(QueryText::AndCaption);
        break;
    case Pending::AddOr:
        subtitle = m_texts.text(QueryText::OrCaption);
        break;
    case Pending::Change:
        subtitle = m_texts.text(QueryText::ChangeCaption);
        break;
    }
    switch (page) {
    case Page::CurrentQuery:
        m_title->setText(m_texts.text(QueryText::CurrentQuery));
        m_instruction->setText(m_texts.text(QueryText::AddConditions) + QLatin1Char('\n') +
                               m_texts.text(QueryText::ModifyCondition));
        subtitle.clear();
        // The name follows m_savedQuery, so code that changes the saved query must do so before
        // showing this page, or set the label itself.
        m_queryName->setText(m_savedQuery ? m_savedQuery->description : m_texts.text(QueryText::NewQuery));
        m_tree->setFocus();
        break;
    case Page::FieldSelection:
        m_title->setText(m_texts.text(QueryText::FieldSelection));
        m_instruction->setText(m_texts.text(QueryText::SelectField));
        m_conditionPages->fieldList()->setFocus();
        break;
    case Page::OperationSelection:
        m_title->setText(m_texts.text(QueryText::OperationSelection));
        m_instruction->setText(m_texts.text(QueryText::SelectOperation));
        m_conditionPages->operationList()->setFocus();
        break;
    case Page::ValueEntry:
        m_title->setText(m_texts.text(QueryText::ValueEntry));
        m_instruction->setText(m_texts.text(QueryText::EnterValue));
        m_conditionPages->valueFocus()->setFocus();
        break;
    case Page::ManualEntry:
        m_title->setText(m_texts.text(QueryText::ManualOverride));
        m_instruction->setText(m_texts.text(QueryText::ManualTip));
        subtitle = m_texts.text(QueryText::ManualCaption);
        m_manualText->setFocus();
        break;
    }
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
    updateButtons();
}

// Works out the state of the buttons afresh from the page, the tree selection and the choices on
// the condition pages, so it can be called after any change. Enter goes to Finish on the first
// page and to Next on the others.
void QueryWizardWindow::updateButtons()
{
    const Page p = page();
    const std::optional<ElementPath> selected = selectedPath();
    const QueryNode* element = selected ? m_editor.elementAt(*selected) : nullptr;
    // Only a single condition can be changed, while a group can be deleted along with its
    // contents.
    m_change->setEnabled(element && !element->isGroup());
    m_delete->setEnabled(element != nullptr);

    const std::optional<QueryOperator> op = m_conditionPages->chosenOperator();
    m_back->setEnabled(p != Page::CurrentQuery);
    switch (p) {
    case Page::CurrentQuery:
        // There is no next page from here: the condition pages are entered through AND, OR or
        // Change.
        m_next->setEnabled(false);
        m_finish->setEnabled(true);
        break;
    case Page::FieldSelection:
        m_next->setEnabled(m_conditionPages->chosenField() != nullptr);
        m_finish->setEnabled(false);
        break;
    case Page::OperationSelection:
        m_next->setEnabled(op.has_value());
        // An operator that takes no value completes the condition at once, so Finish is offered
        // here; with one that needs a value, the user has to go on to Value Entry.
        m_finish->setEnabled(op && !QueryOperators::takesValue(*op));
        break;
    case Page::ValueEntry:
        m_next->setEnabled(m_conditionPages->isComplete());
        m_finish->setEnabled(m_conditionPages->isComplete());
        break;
    case Page::ManualEntry:
        m_next->setEnabled(true);
        m_finish->setEnabled(true);
        break;
    }
    (p == Page::CurrentQuery ? m_finish : m_next)->setDefault(true);
}

// Builds the tree anew from the editor's query and selects the element at the given path, if there
// is one. A path lists child indexes from the root: {} is the root itself and {1, 0} the first
// child of the root's second child.
void QueryWizardWindow::rebuildTree(const std::optional<ElementPath>& select)
{
    m_tree->clear();
    const QueryNode& query = m_editor.query();
    if (query.isEmpty()) {
        auto* item = new QTreeWidgetItem(m_tree, {m_texts.text(QueryText::AllRecords)});
        // Enabled but not selectable, so the line looks normal yet can never be the target of
        // Change or Delete.
        item->setFlags(Qt::ItemIsEnabled);
        updateButtons();
        return;
    }
    QTreeWidgetItem* toSelect = nullptr;
    // A lambda cannot call itself by name, so it receives itself as the first argument in order to
    // recurse.
    auto add = [&](auto& self, const QueryNode& node, const ElementPath& path,
                   QTreeWidgetItem* parent) -> void {
        const QString text =
            node.isGroup()
                ? m_texts.text(node.connector == Connector::And ? QueryText::AndButton : QueryText::OrButton)
                : m_editor.describe(node.condition, m_texts);
        auto* item = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(m_tree, {text});
        item->setData(0, kPathRole, pathData(path));
        if (select && *select == path)
            toSelect = item;
        for (int i = 0; i < int(node.children.size()); ++i) {
            // A fresh copy for each child: appending to the shared path would give the second
            // child {0, 1} instead of {1}.
            ElementPath childPath = path;
            childPath.push_back(i);
            self(self, node.children[std::size_t(i)], childPath, item);
        }
    };
    add(add, query, {}, nullptr);
    m_tree->expandAll();
    if (toSelect)
        m_tree->setCurrentItem(toSelect);
    // With nothing selected, no selection signal need arrive, so the buttons are updated directly.
    updateButtons();
}

// Returns no path when nothing is selected. That differs from an empty path, which means the root:
// an empty list stored in the item is still a valid QVariant and passes the check below.
std::optional<ElementPath> QueryWizardWindow::selectedPath() const
{
    const QList<QTreeWidgetItem*> items = m_tree->selectedItems();
    if (items.isEmpty())
        return std::nullopt;
    const QVariant data = items.front()->data(0, kPathRole);
    if (!data.isValid())
        return std::nullopt;
    const QList<int> path = data.value<QList<int>>();
    return ElementPath(path.begin(), path.end());
}

void QueryWizardWindow::beginElement(Pending pending)
{
    // Action and path are kept in members because the condition is committed several pages later.
    // Without a selection the path falls back to the root, so AND and OR then apply to the query
    // as a whole.
    m_pending = pending;
    m_pendingPath = selectedPath().value_or(ElementPath{});
    QueryCondition condition;
    if (pending == Pending::Change) {
        const QueryNode* element = m_editor.elementAt(m_pendingPath);
        // Leaves the wizard on its page if there is no single condition at the path.
        if (!element || element->isGroup())
            return;
        condition = element->condition;
    }
    m_conditionPages->begin(condition);
    showPage(Page::FieldSelection);
}

void QueryWizardWindow::deleteElement()
{
    if (const std::optional<ElementPath> path = selectedPath())
        m_editor.remove(*path);
    // The old paths need not fit the query after a removal, so all items get new ones and no
    // selection is carried over.
    rebuildTree(std::nullopt);
}

// Refills the text from the editor on each visit, so manual text abandoned with Back does not
// return.
void QueryWizardWindow::openManual()
{
    m_manualText->setPlainText(m_editor.text());
    showPage(Page::ManualEntry);
}

void QueryWizardWindow::openSavedQueries()
{
    auto* window = new SavedQueriesWindow(m_builder, m_editor.fields(), m_messages, m_editor.text(), this);
    // Keeps a copy of the query just saved, so that finishWizard() compares against it. The label
    // is set here because the first page is already showing and showPage() does not run.
    connect(window, &SavedQueriesWindow::querySaved, this, [this](const SavedQuery& q) {
        m_savedQuery = q;
        m_queryName->setText(q.description);
    });
    // Forgets the saved query if it was the one being edited; finishWizard() would otherwise offer
    // to store changes under an entry that is gone.
    connect(window, &SavedQueriesWindow::queryDeleted, this, [this](qint64 id) {
        if (m_savedQuery && m_savedQuery->id == id) {
            m_savedQuery.reset();
            m_queryName->setText(m_texts.text(QueryText::NewQuery));
        }
    });
    connect(window, &SavedQueriesWindow::savedQueriesFinished, this, &QueryWizardWindow::onSavedQueries);
    window->start();
}

void QueryWizardWindow::onSavedQueries(SavedQueriesResult result, const SavedQuery& query)
{
    switch (result) {
    case SavedQueriesResult::Closed:
        return;
    // Run ends the wizard at once with the chosen query, without the offer to save that
    // finishWizard() makes. The result is the editor's text after loading, not the stored string.
    case SavedQueriesResult::Run:
        m_editor.load(query.filter);
        end(QueryWizardResult::Confirmed, m_editor.text());
        return;
    // The editor is loaded before the tree is rebuilt from it, and m_savedQuery is set before
    // showPage(), which reads the name from it.
    case SavedQueriesResult::Edit:
        m_editor.load(query.filter);
        m_savedQuery = query;
        rebuildTree(std::nullopt);
        showPage(Page::CurrentQuery);
        return;
    }
}

void QueryWizardWindow::goBack()
{
    switch (page()) {
    case Page::FieldSelection:
    case Page::ManualEntry:
        showPage(Page::CurrentQuery);
        break;
    case Page::OperationSelection:
        // Stores the choices made so far in the condition pages before leaving this one. Going
        // back from Field Selection needs no such step, since beginElement() starts them on a
        // condition again.
        m_conditionPages->remember();
        showPage(Page::FieldSelection);
        break;
    case Page::ValueEntry:
        m_conditionPages->remember();
        showPage(Page::OperationSelection);
        break;
    case Page::CurrentQuery:
        break;
    }
}

// Also runs when a field or operation is double-clicked, which does not pass through the Next
// button, so the choices are checked again here.
void QueryWizardWindow::goNext()
{
    switch (page()) {
    case Page::FieldSelection:
        if (!m_conditionPages->chosenField())
            return;
        m_conditionPages->prepareOperations();
        showPage(Page::OperationSelection);
        break;
    case Page::OperationSelection: {
        const std::optional<QueryOperator> op = m_conditionPages->chosenOperator();
        if (!op)
            return;
        // Value Entry is skipped for an operator without a value; commitElement() itself returns
        // to the first page.
        if (!QueryOperators::takesValue(*op)) {
            commitElement();
            return;
        }
        m_conditionPages->prepareValue();
        showPage(Page::ValueEntry);
        break;
    }
    case Page::ValueEntry:
        commitElement();
        break;
    case Page::ManualEntry:
        if (applyManual())
            showPage(Page::CurrentQuery);
        break;
    case Page::CurrentQuery:
        break;
    }
}

// Applies the pending action at the remembered path. The editor answers with the path of the added
// or changed element, which is then selected in the tree, so a following AND or OR starts from it.
// Without a path the user gets a message, the page stays as it is and false is returned.
bool QueryWizardWindow::commitElement()
{
    const QueryCondition condition = m_conditionPages->condition();
    std::optional<ElementPath> at;
    switch (m_pending) {
    case Pending::AddAnd:
        at = m_editor.add(Connector::And, m_pendingPath, condition);
        break;
    case Pending::AddOr:
        at = m_editor.add(Connector::Or, m_pendingPath, condition);
        break;
    case Pending::Change:
        at = m_editor.change(m_pendingPath, condition);
        break;
    }
    if (!at) {
        invalidQuery();
        return false;
    }
    rebuildTree(at);
    showPage(Page::CurrentQuery);
    return true;
}

// Replaces the whole query with the typed text. On refusal the text stays on screen to be
// corrected. It does not change the page, since goNext() returns to the first one while Finish
// goes on to end the wizard.
bool QueryWizardWindow::applyManual()
{
    if (!m_editor.replaceWith(m_manualText->toPlainText())) {
        invalidQuery();
        return false;
    }
    rebuildTree(std::nullopt);
    return true;
}

void QueryWizardWindow::finishWizard()
{
    if (!m_editor.isValid()) {
        invalidQuery();
        return;
    }
    const QString text = m_editor.text();
    // The question comes up only if a saved query is being edited and its filter, printed in
    // canonical form, differs from the result. Answering No still returns the edited query and
    // just leaves the stored one alone.
    if (m_savedQuery && FilterPrinter::canonical(m_savedQuery->filter) != text &&
        m_messages.show(MessageLevel::Question, m_texts.text(QueryText::SaveQueryCaption),
                        m_texts.message(QueryText::SaveQuery)) == MessageAnswer::Yes) {
        // Works on a copy in which only the filter is replaced, so the id and description stay
        // those of the stored entry.
        SavedQuery changed = *m_savedQuery;
        changed.filter = text;
        SavedQueryStore& store = m_builder.savedQueries();
        // A failure to store is reported but does not hold up the wizard, which still returns the
        // query as confirmed.
        if (!store.change(m_editor.fields().procedure(), changed))
            m_messages.show(MessageLevel::Notice, m_texts.text(QueryText::SavedQueriesTitle),
                            store.path() + QStringLiteral(": ") + store.errorText());
    }
    end(QueryWizardResult::Confirmed, text);
}

// Shared by commitElement(), applyManual() and finishWizard(). It only shows the message; staying
// on the page is up to the caller.
void QueryWizardWindow::invalidQuery()
{
    m_messages.show(MessageLevel::Notice, m_texts.text(QueryText::InvalidQueryCaption),
                    m_texts.message(QueryText::InvalidQuery));
}

void QueryWizardWindow::reject()
{
    // The check keeps a second close request from sending another result after the wizard has
    // ended.
    if (isOpen())
        end(QueryWizardResult::Cancelled, m_originalFilter);
}

// The caller is enabled again before it hears the result.
void QueryWizardWindow::end(QueryWizardResult result, const QString& filter)
{
    finish(result == QueryWizardResult::Confirmed ? Ending::Accepted : Ending::Cancelled);
    emit queryFinished(result, filter);
}

} // namespace zendrel
