/*
 * Lets the user pick, save, overwrite or delete the stored queries of one procedure while another
 * query is being edited. The list holds only ids and descriptions; chosen() reads the full query
 * back from the store when an action needs it. Insert, Change and Delete go through
 * askDescription(), whose window answers into onDescription(), where the store is written and the
 * list reloaded. selectChosen() checks the stored query and, like reject(), leaves through end(),
 * which reports the result.
 */
#include "gui/query/SavedQueriesWindow.h"

#include "engine/query/FilterParser.h"
#include "engine/query/FilterPrinter.h"
#include "engine/query/QueryFilter.h"
#include "gui/common/HelpPages.h"
#include "gui/common/StatusTipLine.h"
#include "gui/query/QueryFonts.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zendrel {

namespace {

QPushButton* makeButton(QWidget* parent, const QueryDisplayTexts& t, QueryText tip, QueryText caption,
                        QueryText text)
{
    auto* b = new QPushButton(t.text(text), parent);
    b->setToolTip(t.text(tip));
    b->setStatusTip(t.text(caption));
    // Otherwise a button that gets the focus in a dialog would take the Enter key over from the
    // default button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

SavedQueriesWindow::SavedQueriesWindow(QueryBuilder& builder, const QueryFieldList& fields,
                                       MessageService& messages, const QString& editedFilter, QWidget* parent)
    : ModalWindow(parent), m_builder(builder), m_fields(fields), m_messages(messages),
      m_editedFilter(editedFilter)
{
    const QueryDisplayTexts& t = builder.texts();
    HelpPages::setKeyword(*this, QString::fromLatin1(HelpPages::SavedQueries));
    setFont(QueryFonts::font(t, QueryText::SavedQueriesFont, font()));
    setWindowTitle(t.text(QueryText::SavedQueriesTitle));

    const QueryFilter edited = QueryFilter::fromText(editedFilter, fields);
    // Judged once, as m_editedFilter does not change afterwards. It must be set before reload()
    // below, which reads it through updateButtons().
    m_canSave = edited.isValid() && !edited.isEmpty();

    m_list = new QListWidget(this);
    m_list->setAccessibleName(QStringLiteral("Saved queries"));
    m_select = makeButton(this, t, QueryText::RunSelectedTip, QueryText::RunSelectedCaption,
                          QueryText::RunSelectedButton);
    m_insert =
        makeButton(this, t, QueryText::AddSavedTip, QueryText::AddSavedCaption, QueryText::AddSavedButton);
    m_change = makeButton(this, t, QueryText::EditSelectedTip, QueryText::EditSelectedCaption,
                          QueryText::EditSelectedButton);
    m_delete = makeButton(this, t, QueryText::RemoveSelectedTip, QueryText::RemoveSelectedCaption,
                          QueryText::RemoveSelectedButton);
    m_close = makeButton(this, t, QueryText::CloseSavedTip, QueryText::CloseSavedCaption,
                         QueryText::CloseSavedButton);
    m_select->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_list, 0, 0, 6, 1);
    layout->addWidget(m_select, 0, 1);
    layout->addWidget(m_insert, 1, 1);
    layout->addWidget(m_change, 2, 1);
    layout->addWidget(m_delete, 3, 1);
    layout->addWidget(m_close, 5, 1);
    layout->setRowStretch(4, 1);
    layout->addWidget(new StatusTipLine(this), 6, 0, 1, 2);
    resize(440, 260);

    connect(m_list, &QListWidget::currentRowChanged, this, &SavedQueriesWindow::updateButtons);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &SavedQueriesWindow::selectChosen);
    connect(m_select, &QPushButton::clicked, this, &SavedQueriesWindow::selectChosen);
    connect(m_insert, &QPushButton::clicked, this, [this] { askDescription(DescriptionRequest::Add); });
    connect(m_change, &QPushButton::clicked, this, [this] { askDescription(DescriptionRequest::Change); });
    connect(m_delete, &QPushButton::clicked, this, [this] { askDescription(DescriptionRequest::Delete); });
    connect(m_close, &QPushButton::clicked, this, &SavedQueriesWindow::reject);
    reload(0);
}

void SavedQueriesWindow::start()
{
    open();
}

// Refills the list and makes the row with selectId current, or the first row when no id matches.
// With ids 4, 7 and 9, reload(7) picks the second row and reload(5) the first.
void SavedQueriesWindow::reload(qint64 selectId)
{
    m_list->clear();
    for (const SavedQuery& q : m_builder.savedQueries().list(m_fields.procedure())) {
        auto* item = new QListWidgetItem(q.description, m_list);
        item->setData(Qt::UserRole, q.id);
        if (q.id == selectId)
            m_list->setCurrentItem(item);
    }
    if (!m_list->currentItem() && m_list->count() > 0)
        m_list->setCurrentRow(0);
    // Called outright because a list that was empty and stays empty signals no row change, and the
    // buttons would keep their earlier state.
    updateButtons();
}

// Looks the query up by the current row's id. Empty when no row is current or the store returns
// none, so callers test it first.
std::optional<SavedQuery> SavedQueriesWindow::chosen() const
{
    const QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return std::nullopt;
    return m_builder.savedQueries().select(m_fields.procedure(), item->data(Qt::UserRole).toLongLong());
}

void SavedQueriesWindow::updateButtons()
{
    const bool any = m_list->currentItem() != nullptr;
    m_select->setEnabled(any);
    m_delete->setEnabled(any);
    // Change needs both a row to overwrite and a query fit to save. Insert needs only the latter,
    // so it works on an empty list.
    m_change->setEnabled(any && m_canSave);
    m_insert->setEnabled(m_canSave);
}

void SavedQueriesWindow::askDescription(DescriptionRequest request)
{
    QString description;
    if (request != DescriptionRequest::Add) {
        const std::optional<SavedQuery> q = chosen();
        if (!q) {
            reload(0);
            return;
        }
        description = q->description;
    }
    auto* window = new QueryDescriptionWindow(m_builder.texts(), request, description, this);
    // The request is captured by value because the answer can come after this function has
    // returned.
    connect(window, &QueryDescriptionWindow::descriptionFinished, this,
            [this, request](DescriptionResult result, const QString& text) {
                onDescription(request, result, text);
            });
    window->start();
}

// Carries out the request once the description window has answered. The store is written first,
// then the list is reloaded, then the signal goes out, so listeners hear only of changes the store
// accepted. Delete ignores the description.
void SavedQueriesWindow::onDescription(DescriptionRequest request, DescriptionResult result,
                                       const QString& description)
{
    if (result == DescriptionResult::Cancelled)
        return;
    SavedQueryStore& store = m_builder.savedQueries();
    const QString procedure = m_fields.procedure();
    if (request == DescriptionRequest::Add) {
        const std::optional<SavedQuery> added =
            store.insert(procedure, description, FilterPrinter::canonical(m_editedFilter));
        if (!added) {
            reportStoreFailure();
            return;
        }
        reload(added->id);
        emit querySaved(*added);
        return;
    }
    // Read again, since the store may have changed while the description window was open. Being a
    // copy, it outlasts the reload below.
    std::optional<SavedQuery> q = chosen();
    if (!q) {
        reload(0);
        return;
    }
    if (request == DescriptionRequest::Change) {
        q->description = description;
        q->filter = FilterPrinter::canonical(m_editedFilter);
        if (!store.change(procedure, *q)) {
            reportStoreFailure();
            reload(0);
            return;
        }
        reload(q->id);
        emit querySaved(*q);
        return;
    }
    if (!store.remove(procedure, q->id)) {
        reportStoreFailure();
        reload(0);
        return;
    }
    reload(0);
    emit queryDeleted(q->id);
}

// A filter that does not parse leaves the window open. One that parses but no longer suits the
// fields closes it with Edit, and a valid one closes it with Run.
void SavedQueriesWindow::selectChosen()
{
    const std::optional<SavedQuery> q = chosen();
    if (!q)
        return;
    const QueryDisplayTexts& t = m_builder.texts();
    if (!FilterParser::parse(q->filter).ok()) {
        m_messages.show(MessageLevel::Notice, t.text(QueryText::ErrorLoadingQueryCaption),
                        t.message(QueryText::ErrorLoadingQuery));
        return;
    }
    // Asks only when the edited query would be lost: a blank one, or one with the same canonical
    // form as the saved query, goes straight on. Any answer but Yes keeps the window open.
    if (!m_editedFilter.trimmed().isEmpty() &&
        FilterPrinter::canonical(m_editedFilter) != FilterPrinter::canonical(q->filter) &&
        m_messages.show(MessageLevel::Question, t.text(QueryText::OverwriteQueryCaption),
                        t.message(QueryText::OverwriteQuery)) != MessageAnswer::Yes)
        return;
    if (!QueryFilter::fromText(q->filter, m_fields).isValid()) {
        m_messages.show(MessageLevel::Notice, t.text(QueryText::SavedNoLongerValidCaption),
                        t.message(QueryText::SavedNoLongerValid));
        end(SavedQueriesResult::Edit, *q);
        return;
    }
    end(SavedQueriesResult::Run, *q);
}

// Call this before using the store again, reload() included, because the error text is fetched
// here and a later store call could change it.
void SavedQueriesWindow::reportStoreFailure()
{
    m_messages.show(MessageLevel::Notice, m_builder.texts().text(QueryText::SavedQueriesTitle),
                    m_builder.savedQueries().path() + QStringLiteral(": ") +
                        m_builder.savedQueries().errorText());
}

// The caller is enabled again before it hears the choice.
void SavedQueriesWindow::end(SavedQueriesResult result, const SavedQuery& query)
{
    if (!isOpen())
        return;
    finish(result == SavedQueriesResult::Closed ? Ending::Cancelled : Ending::Accepted);
    emit savedQueriesFinished(result, query);
}

// Takes the same way out as a choice, so the caller hears Closed, with a default-constructed query
// that carries no choice.
void SavedQueriesWindow::reject()
{
    end(SavedQueriesResult::Closed, SavedQuery{});
}

} // namespace zendrel
