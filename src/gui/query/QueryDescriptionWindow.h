#pragma once

#include "engine/query/QueryDisplayTexts.h"
#include "gui/common/ModalWindow.h"

class QLineEdit;
class QPushButton;

namespace zendrel {

enum class DescriptionRequest
{
    Add,
    Change,
    Delete
};
enum class DescriptionResult
{
    Accepted,
    Cancelled
};

// The query description window: asks the description under which a query is saved (Add, Change) or
// shows the one of the query about to be removed (Delete). Opens modal to its caller; the answer comes
// through descriptionFinished, after finished(), and the window then deletes itself.
class QueryDescriptionWindow : public ModalWindow
{
    Q_OBJECT

public:
    QueryDescriptionWindow(const QueryDisplayTexts& texts, DescriptionRequest request,
                           const QString& description, QWidget* parent);
    void start();

    QLineEdit* descriptionEdit() const { return m_description; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void descriptionFinished(zendrel::DescriptionResult result, const QString& description);

public slots:
    void accept() override;
    void reject() override;

private:
    void updateOk();

    DescriptionRequest m_request;
    QLineEdit* m_description = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace zendrel
