#pragma once

#include "engine/query/QueryBuilder.h"
#include "engine/query/QueryFieldList.h"
#include "gui/common/ModalWindow.h"
#include "gui/query/QueryDescriptionWindow.h"
#include "platform/MessageService.h"

#include <optional>

class QListWidget;
class QPushButton;

namespace zendrel {

// Run: the chosen query is valid and is to be run. Edit: it no longer fits the fields and must be
// corrected before it can be used.
enum class SavedQueriesResult
{
    Closed,
    Run,
    Edit
};

// The saved queries of the field list's procedure. Insert saves the query being edited under a new
// description, Change saves it over the chosen query (with its description, changed or not), Delete
// removes the chosen query, Select hands the chosen query back. Opens modal to its caller; the choice
// comes through savedQueriesFinished, after finished(), and the window then deletes itself.
class SavedQueriesWindow : public ModalWindow
{
    Q_OBJECT

public:
    SavedQueriesWindow(QueryBuilder& builder, const QueryFieldList& fields, MessageService& messages,
                       const QString& editedFilter, QWidget* parent);
    void start();

    QListWidget* queryList() const { return m_list; }
    QPushButton* selectButton() const { return m_select; }
    QPushButton* insertButton() const { return m_insert; }
    QPushButton* changeButton() const { return m_change; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* closeButton() const { return m_close; }

signals:
    void querySaved(const zendrel::SavedQuery& query);
    void queryDeleted(qint64 id);
    void savedQueriesFinished(zendrel::SavedQueriesResult result, const zendrel::SavedQuery& query);

public slots:
    void reject() override;

private:
    void reload(qint64 selectId);
    std::optional<SavedQuery> chosen() const;
    void updateButtons();
    void askDescription(DescriptionRequest request);
    void onDescription(DescriptionRequest request, DescriptionResult result, const QString& description);
    void selectChosen();
    void end(SavedQueriesResult result, const SavedQuery& query);
    void reportStoreFailure();

    QueryBuilder& m_builder;
    QueryFieldList m_fields;
    MessageService& m_messages;
    QString m_editedFilter;
    bool m_canSave = false; // the query being edited is valid and not empty

    QListWidget* m_list = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_insert = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace zendrel
