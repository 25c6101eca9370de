#pragma once

#include "engine/query/QueryDisplayTexts.h"
#include "engine/query/QueryFieldList.h"
#include "engine/query/QueryNode.h"

#include <QObject>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QWidget;

namespace zendrel {

// The three wizard pages on which one condition is built: Field Selection, Operation Selection and
// Value Entry. The wizard places the pages and moves between them; this class fills each page from
// the choices made on the earlier ones and reads the condition back.
class QueryConditionPages : public QObject
{
    Q_OBJECT

public:
    QueryConditionPages(const QueryDisplayTexts& texts, const QueryFieldList& fields, QWidget* parent);

    QWidget* fieldPage() const { return m_fieldPage; }
    QWidget* operationPage() const { return m_operationPage; }
    QWidget* valuePage() const { return m_valuePage; }

    // Starts on a condition: a new one (its field chosen as the first of the list) or one to change.
    void begin(const QueryCondition& condition);
    // Fills the operation page for the chosen field, and the value page for the chosen operation.
    void prepareOperations();
    void prepareValue();
    // Keeps what the pages show, for when the user comes back to them.
    void remember() { m_condition = condition(); }

    const QueryField* chosenField() const;
    std::optional<QueryOperator> chosenOperator() const;
    QueryCondition condition() const;
    // Whether the condition is complete and valid for the fields.
    bool isComplete() const;
    QWidget* valueFocus() const;

    QListWidget* fieldList() const { return m_fieldList; }
    QListWidget* operationList() const { return m_operationList; }
    QLineEdit* constantEdit() const { return m_constant; }
    QRadioButton* otherFieldChoice() const { return m_fieldChoice; }
    QComboBox* otherFieldBox() const { return m_otherField; }
    QCheckBox* caseSensitiveBox() const { return m_caseSensitive; }
    QCheckBox* absoluteValuesBox() const { return m_absolute; }

signals:
    void changed();   // a choice changed
    void activated(); // a field or an operation was double-clicked: the user means to go on

private:
    const QueryDisplayTexts& m_texts;
    const QueryFieldList& m_fields;
    QueryCondition m_condition;

    QWidget* m_fieldPage = nullptr;
    QWidget* m_operationPage = nullptr;
    QWidget* m_valuePage = nullptr;
    QListWidget* m_fieldList = nullptr;
    QListWidget* m_operationList = nullptr;
    QRadioButton* m_constantChoice = nullptr;
    QLineEdit* m_constant = nullptr;
    QRadioButton* m_fieldChoice = nullptr;
    QComboBox* m_otherField = nullptr;
    QCheckBox* m_caseSensitive = nullptr;
    QCheckBox* m_absolute = nullptr;
};

} // namespace zendrel
