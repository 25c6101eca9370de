/*
 * Builds the three pages on which one query condition is put together and turns their widgets back
 * into a QueryCondition. A pass starts with begin(), which sets m_condition and the field row.
 * prepareOperations() then needs a chosen field, and prepareValue() needs the operation list
 * filled for that field. Each step copies the earlier choice into m_condition and uses what is
 * stored there to preselect its own widgets. condition() reads the widgets on demand, and the
 * changed signal tells the owner to check again what is possible.
 */
#include "gui/query/QueryConditionPages.h"

#include "engine/query/QueryFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zendrel {

QueryConditionPages::QueryConditionPages(const QueryDisplayTexts& texts, const QueryFieldList& fields,
                                         QWidget* parent)
    : QObject(parent), m_texts(texts), m_fields(fields)
{
    // The rows are added in the order of fields.fields(), and begin() relies on this when it turns
    // a field's position into a row. The name stored under Qt::UserRole is what chosenField()
    // looks up, so the displayed text plays no part in finding the field.
    auto* fieldGroup = new QGroupBox(texts.text(QueryText::FieldsToEvaluate), parent);
    m_fieldList = new QListWidget(fieldGroup);
    for (const QueryField& f : fields.fields()) {
        auto* item = new QListWidgetItem(f.displayName, m_fieldList);
        item->setData(Qt::UserRole, f.name);
    }
    (new QVBoxLayout(fieldGroup))->addWidget(m_fieldList);
    m_fieldPage = fieldGroup;

    auto* operationGroup = new QGroupBox(texts.text(QueryText::QueryOperations), parent);
    m_operationList = new QListWidget(operationGroup);
    (new QVBoxLayout(operationGroup))->addWidget(m_operationList);
    m_operationPage = operationGroup;

    m_valuePage = new QWidget(parent);
    auto* valueGroup = new QGroupBox(texts.text(QueryText::SelectOption), m_valuePage);
    // Both radio buttons have valueGroup as their parent, which makes them exclusive: checking one
    // unchecks the other. condition() and valueFocus() therefore need to ask only m_fieldChoice.
    m_constantChoice = new QRadioButton(texts.text(QueryText::ConstantValue), valueGroup);
    m_constant = new QLineEdit(valueGroup);
    m_fieldChoice = new QRadioButton(texts.text(QueryText::AnotherField), valueGroup);
    m_otherField = new QComboBox(valueGroup);
    m_caseSensitive = new QCheckBox(texts.text(QueryText::CaseSensitive), m_valuePage);
    m_absolute = new QCheckBox(texts.text(QueryText::AbsoluteValues), m_valuePage);
    auto* grid = new QGridLayout(valueGroup);
    grid->addWidget(m_constantChoice, 0, 0);
    grid->addWidget(m_constant, 0, 1);
    grid->addWidget(m_fieldChoice, 1, 0);
    grid->addWidget(m_otherField, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(m_valuePage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(valueGroup);
    layout->addWidget(m_caseSensitive);
    layout->addWidget(m_absolute);
    layout->addStretch();

    connect(m_fieldList, &QListWidget::currentRowChanged, this, &QueryConditionPages::changed);
    connect(m_fieldList, &QListWidget::itemDoubleClicked, this, &QueryConditionPages::activated);
    connect(m_operationList, &QListWidget::currentRowChanged, this, &QueryConditionPages::changed);
    connect(m_operationList, &QListWidget::itemDoubleClicked, this, &QueryConditionPages::activated);
    connect(m_constantChoice, &QRadioButton::toggled, this, &QueryConditionPages::changed);
    connect(m_fieldChoice, &QRadioButton::toggled, this, &QueryConditionPages::changed);
    // textEdited fires for typing but not for setText(), so typing a constant selects the constant
    // choice, while prepareValue() can fill the box without touching the radio buttons.
    // textChanged fires in both cases and keeps listeners up to date.
    connect(m_constant, &QLineEdit::textEdited, this, [this] { m_constantChoice->setChecked(true); });
    connect(m_constant, &QLineEdit::textChanged, this, &QueryConditionPages::changed);
    // activated reports only a pick made by the user, so the clear() and setCurrentIndex() calls
    // in prepareValue() do not switch the choice to the other field.
    connect(m_otherField, &QComboBox::activated, this, [this] { m_fieldChoice->setChecked(true); });
}

void QueryConditionPages::begin(const QueryCondition& condition)
{
    m_condition = condition;
    const QueryField* field = m_fields.find(condition.field);
    // The subtraction needs find() to return a pointer into the array behind fields(); the third
    // field, for example, gives row 2. A condition whose field is not found starts on row 0.
    m_fieldList->setCurrentRow(field ? int(field - m_fields.fields().data()) : 0);
}

// Refills the operation list with the operators that apply to the kind of the chosen field. A
// field must be chosen, because the result of chosenField() is used without a test; goNext() of
// the wizard checks this first.
void QueryConditionPages::prepareOperations()
{
    m_condition.field = chosenField()->name;
    m_operationList->clear();
    int row = 0;
    for (const QueryOperator op : QueryOperators::kAll) {
        if (!QueryOperators::appliesTo(op, chosenField()->kind))
            continue;
        // The number of the operator serves both as the index of its display text and as the item
        // data from which chosenOperator() rebuilds it.
        auto* item = new QListWidgetItem(m_texts.text(qint32(op)), m_operationList);
        item->setData(Qt::UserRole, int(op));
        // The item has already joined the list through its constructor, so its row is count() - 1:
        // if the remembered operator is the second one that applies, row becomes 1. If it no
        // longer applies to the field, row stays 0 and the first operator is selected.
        if (op == m_condition.op)
            row = m_operationList->count() - 1;
    }
    m_operationList->setCurrentRow(row);
}

void QueryConditionPages::prepareValue()
{
    const QueryField* field = chosenField();
    // With no current operation the operator already stored is kept.
    m_condition.op = chosenOperator().value_or(m_condition.op);
    const QueryOperand& operand = m_condition.operand;
    m_otherField->clear();
    for (const QueryField& f : m_fields.fields()) {
        // Only other fields of the same kind are offered for comparison. The address test that
        // leaves out the chosen field works because find() points into the same array this loop
        // walks.
        if (f.kind == field->kind && &f != field)
            m_otherField->addItem(f.displayName, f.name);
    }
    // MatchFixedString without the case flag compares names regardless of case, so an operand that
    // spells the field name differently is still found.
    const int other = operand.kind == OperandKind::Field
                          ? m_otherField->findData(operand.text, Qt::UserRole, Qt::MatchFixedString)
                          : -1;
    // If the operand's field is not offered, for instance because the chosen field is now of
    // another kind, other is -1: the box shows its first entry and the constant choice is checked
    // further down.
    m_otherField->setCurrentIndex(other >= 0 ? other : 0);
    m_fieldChoice->setEnabled(m_otherField->count() > 0);
    m_otherField->setEnabled(m_otherField->count() > 0);
    // The limit has to be set before the text. With a limit of 5 left from an earlier text field,
    // setText("1234567") would keep only "12345".
    m_constant->setMaxLength(field->kind == FieldKind::Text ? field->size : 32767);
    m_constant->setText(operand.kind == OperandKind::Constant ? operand.text : QString());
    (other >= 0 ? m_fieldChoice : m_constantChoice)->setChecked(true);

    // Case matching applies only to text fields and absolute values only to the other kinds, so
    // one of the two boxes is always disabled and unchecked.
    const bool text = field->kind == FieldKind::Text;
    m_caseSensitive->setEnabled(text);
    m_caseSensitive->setChecked(text && m_condition.caseMatching == CaseMatching::CaseSensitive);
    m_absolute->setEnabled(!text);
    m_absolute->setChecked(!text && m_condition.numberMatching == NumberMatching::AbsoluteValues);
}

const QueryField* QueryConditionPages::chosenField() const
{
    const QListWidgetItem* item = m_fieldList->currentItem();
    return item ? m_fields.find(item->data(Qt::UserRole).toString()) : nullptr;
}

std::optional<QueryOperator> QueryConditionPages::chosenOperator() const
{
    const QListWidgetItem* item = m_operationList->currentItem();
    if (!item)
        return std::nullopt;
    return QueryOperator(item->data(Qt::UserRole).toInt());
}

// Lays the current widget state over a copy of m_condition, which itself stays unchanged. Without
// a chosen field the stored condition is returned as it is.
QueryCondition QueryConditionPages::condition() const
{
    QueryCondition c = m_condition;
    const QueryField* field = chosenField();
    if (!field)
        return c;
    c.field = field->name;
    if (const std::optional<QueryOperator> op = chosenOperator())
        c.op = *op;
    // An operator without a value gets an empty operand, whatever the value page still holds.
    if (!QueryOperators::takesValue(c.op))
        c.operand = {};
    else if (m_fieldChoice->isChecked())
        c.operand = {OperandKind::Field, m_otherField->currentData().toString()};
    else
        c.operand = {OperandKind::Constant, m_constant->text()};
    const bool text = field->kind == FieldKind::Text;
    c.caseMatching =
        text && m_caseSensitive->isChecked() ? CaseMatching::CaseSensitive : CaseMatching::IgnoreCase;
    c.numberMatching =
        !text && m_absolute->isChecked() ? NumberMatching::AbsoluteValues : NumberMatching::Signed;
    return c;
}

// The field and the operator are tested first, so checkCondition() runs only when both are chosen.
bool QueryConditionPages::isComplete() const
{
    return chosenField() && chosenOperator() &&
           QueryFilter::checkCondition(condition(), m_fields) == FilterError::None;
}

QWidget* QueryConditionPages::valueFocus() const
{
    return m_fieldChoice->isChecked() ? static_cast<QWidget*>(m_otherField) : m_constant;
}

} // namespace zendrel
