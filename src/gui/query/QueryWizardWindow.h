#pragma once

#include "engine/query/QueryBuilder.h"
#include "engine/query/QueryEditor.h"
#include "gui/common/ModalWindow.h"
#include "gui/common/QueryWizards.h"
#include "gui/query/QueryConditionPages.h"
#include "gui/query/SavedQueriesWindow.h"
#include "platform/MessageService.h"

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace zendrel {

// The query wizard (the library's "query wizard" call): edits a filter text over a field list. Its
// first page shows the current query, whose elements are added (AND, OR), changed and deleted through
// the pages Field Selection, Operation Selection and Value Entry, or typed by hand (Manual). Finish
// hands back the query as filter text; Cancel, Esc and the close box hand back the text it was given.
// Opens modal to its caller; the result comes through queryFinished, after finished(), and the window
// then deletes itself. Every text it shows comes from the builder's display texts.
class QueryWizardWindow : public ModalWindow
{
    Q_OBJECT

public:
    enum class Page
    {
        CurrentQuery,
        FieldSelection,
        OperationSelection,
        ValueEntry,
        ManualEntry
    };

    QueryWizardWindow(QueryBuilder& builder, const QueryFieldList& fields, MessageService& messages,
                      const QString& filter, QWidget* parent);
    // Opens the window and reports a filter that it could not take as it stands.
    void start();

    Page page() const;
    const QueryEditor& editor() const { return m_editor; }
    // The controls, for tests and for screenshots.
    QTreeWidget* currentQueryView() const { return m_tree; }
    const QueryConditionPages* conditionPages() const { return m_conditionPages; }
    QPlainTextEdit* manualEdit() const { return m_manualText; }
    QPushButton* andButton() const { return m_and; }
    QPushButton* orButton() const { return m_or; }
    QPushButton* changeButton() const { return m_change; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* manualButton() const { return m_manual; }
    QPushButton* savedQueriesButton() const { return m_saved; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* finishButton() const { return m_finish; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void queryFinished(zendrel::QueryWizardResult result, const QString& filter);

public slots:
    void reject() override;

private:
    enum class Pending
    {
        AddAnd,
        AddOr,
        Change
    };

    QWidget* buildCurrentPage();

    void showPage(Page page);
    void updateButtons();
    void rebuildTree(const std::optional<ElementPath>& select);
    std::optional<ElementPath> selectedPath() const;

    void beginElement(Pending pending);
    void deleteElement();
    void openManual();
    void openSavedQueries();
    void onSavedQueries(SavedQueriesResult result, const SavedQuery& query);
    void goBack();
    void goNext();
    bool commitElement();
    bool applyManual();
    void finishWizard();
    void invalidQuery();
    void end(QueryWizardResult result, const QString& filter);

    QueryBuilder& m_builder;
    const QueryDisplayTexts& m_texts;
    MessageService& m_messages;
    QueryEditor m_editor;
    QString m_originalFilter;
    QueryEditor::LoadResult m_loadResult;
    std::optional<SavedQuery> m_savedQuery; // the saved query that the wizard is editing
    Pending m_pending = Pending::AddAnd;
    ElementPath m_pendingPath;

    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QLabel* m_instruction = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_queryName = nullptr;
    QTreeWidget* m_tree = nullptr;
    QueryConditionPages* m_conditionPages = nullptr;
    QPlainTextEdit* m_manualText = nullptr;
    QPushButton* m_and = nullptr;
    QPushButton* m_or = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_manual = nullptr;
    QPushButton* m_saved = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_finish = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace zendrel
